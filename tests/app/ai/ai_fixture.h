/*
 * Puts the AI sheets in a real window that tests drive in fake time, with no real service behind
 * it. SetUp places the fake service and the sign-in gate in program-wide hooks, which TearDown
 * resets. A sheet's request lands in SheetsAi, which records it, waits while held, and only then
 * reads the answer field, so a test may still set the answer during the wait. After a click or a
 * release, settle() has to run before the outcome is looked at. Lookups start from the sheet on
 * top, so they find nothing once it has closed.
 */
#pragma once
// The AI sheets inside a navigator as the root mounts it, with the snackbar host, a fake AI
// service behind the controls (requests recorded, answers set by the test, held until
// released when asked), the sign-in gate, the English texts and a fake scheduler. Controls
// are found as a screen reader finds them (accessible name and role).

#include "generated/current_texts.h"
#include "services/ai/ai_service.h"
#include "shell/navigator.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "widgets/app_snackbar.h"
#include "widgets/control_services.h"
#include "widgets/line_clamp_label.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCoro/QCoroSignal>

#include <memory>

namespace brevola::test {

// Opens once for everything waiting on it.
class AiGate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

class SheetsAi : public AiService {
public:
    // One recorded request. The arguments keep the order of the method's parameters, and tests
    // compare them by position.
    struct Call {
        QString kind;
        QStringList args;
    };
    // An answer left empty is how the fake plays a failed request: the sheet gets no proposal and
    // goes to its error state.
    std::optional<AiTaskProposal> task;
    std::optional<AiNoteProposal> note;
    std::optional<AiListProposal> list;
    std::optional<QString> text;  // insights and plans
    QList<Call> calls;
    bool hold = false;

    void release() {
        // Lowered before the gate opens, so a request made by whatever wakes up does not wait
        // again. Setting hold to false by hand lets later requests through but wakes none that
        // already wait.
        hold = false;
        _gate->open();
    }

    QCoro::Task<std::optional<AiTaskProposal>> createTask(QString prompt) override {
        calls.append({QStringLiteral("task"), {prompt}});
        co_await held();
        const auto answer = task;  // co_return would move the member out
        co_return answer;
    }
    QCoro::Task<std::optional<AiNoteProposal>> createNote(QString prompt) override {
        calls.append({QStringLiteral("note"), {prompt}});
        co_await held();
        const auto answer = note;
        co_return answer;
    }
    QCoro::Task<std::optional<AiListProposal>> createList(QString prompt) override {
        calls.append({QStringLiteral("list"), {prompt}});
        co_await held();
        const auto answer = list;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> listInsights(QString extraContext, QStringList items,
                                                     QString locale, QString mode,
                                                     QString title) override {
        // The items are folded into one string to fit the flat argument list: milk and eggs are
        // recorded as "milk|eggs".
        calls.append({QStringLiteral("insights"),
                      {extraContext, items.join(QLatin1Char('|')), locale, mode, title}});
        co_await held();
        const auto answer = text;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> howToAchieveTask(QString description, QString extraContext,
                                                         QString style, QString title) override {
        calls.append({QStringLiteral("howTo"), {description, extraContext, style, title}});
        co_await held();
        const auto answer = text;
        co_return answer;
    }

private:
    // The signal keeps no memory of earlier openings, so a request waits only if hold is set when
    // it arrives, and then until the next release().
    QCoro::Task<void> held() {
        if (hold) {
            auto released = qCoro(_gate.get(), &AiGate::opened);
            co_await std::move(released);
        }
    }
    std::unique_ptr<AiGate> _gate = std::make_unique<AiGate>();
};

struct LookChoice {
    const char* name;
    QColor primary, fontColor, background;
};

inline LookChoice lightLook() {
    return {"light", Themes::kDefaultPrimary, Themes::kDefaultFontColor,
            Themes::kDefaultBackground};
}
inline LookChoice darkLook() {
    return {"dark", QColor::fromRgba(0xFFE0B04A), QColor::fromRgba(0xFFF1F1F4),
            QColor::fromRgba(0xFF23232E)};
}

// Builds the tokens from a look and hands them to the notifier, so widgets that already exist can
// follow the change too. The font is loaded on the first call only.
inline void publishLook(const LookChoice& look, double textScale = 1.0) {
    static bool fontLoaded = loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
    (void)fontLoaded;
    ThemeInputs in;
    in.primary = look.primary;
    in.fontColor = look.fontColor;
    in.background = look.background;
    in.family = QFont(QStringLiteral("Manrope"));
    in.accessibility.fontScale = textScale;
    // Counts on across all tests of the process, so each publish carries a higher version than the
    // one before; the first is 501.
    static int version = 500;
    Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
}

// Returns the first match, trying root before its descendants. The name has to match exactly, and
// null means no visible widget has both name and role.
inline QWidget* findAccessible(QWidget* root, const QString& name, QAccessible::Role role) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        // Visibility is judged relative to root, so parts hidden inside it are passed over even if
        // they still exist.
        if (!w->isVisibleTo(root))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->role() == role && iface->text(QAccessible::Name) == name)
            return w;
    }
    return nullptr;
}

// Every focusable, visible control under root that a screen reader cannot name.
inline QStringList unnamedControls(QWidget* root) {
    // Collects entries of the form "ClassName:objectName", so a failed check says which control
    // lacks a name. Root itself is not examined, only what lies below it.
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;  // a scroll area's viewport
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                       w->objectName();
    }
    return out;
}

class AiSheetsTest : public FakeSchedulerTest {
protected:
    void SetUp() override {
        S::load(AppLocale::fromName(QStringLiteral("en")));
        publishLook(lightLook());
        controlServices().ai = ai;
        // The gate reads signedIn each time it is asked, so a test can change the flag after
        // SetUp. The old gate is kept for TearDown.
        previousGate = setAiSignInGate({.isSignedIn = [this] { return signedIn; },
                                        .openSignIn =
                                            [this] {
                                                ++signInOpened;
                                            }});
        window = std::make_unique<QWidget>();
        window->resize(600, 900);
        nav = new Navigator(window.get());
        nav->setGeometry(window->rect());
        navigatorKey().attach(nav);
        snackbars = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(snackbars);
        // The page at the bottom of the navigator. With it alone the route count is 1, which is
        // how tests tell that every sheet has closed.
        base = new QWidget;
        nav->open(base, {.name = QStringLiteral("/")});
        window->show();
        settle();
    }
    void TearDown() override {
        // Takes the navigator and the snackbar host with it, as they are its children; nav and
        // snackbars must not be used after this.
        window.reset();
        // The test's gate captures this fixture, so it must not stay installed once the fixture is
        // gone.
        setAiSignInGate(previousGate);
        controlServices() = {};
    }

    // Qt events and scheduler jobs can each queue more of the other, so the two are run in turn
    // for several rounds. The clock is not advanced here; animations need time.advance().
    void settle() {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    // The top route's widget, when it is a sheet.
    QWidget* sheet() const {
        Route* top = nav->topRoute();
        return top && top->kind() == RouteKind::sheet ? top->content() : nullptr;
    }
    QWidget* control(const QString& name, QAccessible::Role role) const {
        QWidget* root = sheet();
        return root ? findAccessible(root, name, role) : nullptr;
    }
    QString snackbarTitle() const {
        SnackbarCard* card = snackbars->current();
        return card ? card->titleLabel()->text() : QString();
    }

    std::shared_ptr<SheetsAi> ai = std::make_shared<SheetsAi>();
    bool signedIn = true;
    int signInOpened = 0;
    AiSignInGate previousGate;
    std::unique_ptr<QWidget> window;
    Navigator* nav = nullptr;
    SnackbarHost* snackbars = nullptr;
    QWidget* base = nullptr;
};

}  // namespace brevola::test
