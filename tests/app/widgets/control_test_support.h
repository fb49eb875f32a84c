#pragma once
// What the shared-control tests share: the theme at a text scale, the fakes behind the
// controls, and finding a control as a screen reader does (by accessible name and role).

#include "platform/fakes/fake_permission_service.h"
#include "platform/fakes/fake_speech_recognizer.h"
#include "platform/fakes/fake_url_launcher.h"
#include "services/ai/ai_service.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/control_services.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <memory>
#include <optional>

namespace brevola::test {

struct ThemeChoice {
    const char* name;
    QColor primary, fontColor, background;
};

inline ThemeChoice lightTheme() {
    return {"light", Themes::kDefaultPrimary, Themes::kDefaultFontColor,
            Themes::kDefaultBackground};
}
// A dark, high-contrast alternative.
inline ThemeChoice altTheme() {
    return {"alt", QColor::fromRgba(0xFFE0B04A), QColor::fromRgba(0xFF1B1B24),
            QColor::fromRgba(0xFF23232E)};
}

// Publishes tokens for a theme and text scale, as the root does on a rebuild.
inline void publishTheme(const ThemeChoice& theme, double textScale = 1.0, bool bold = false) {
    static bool fontLoaded = loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
    (void)fontLoaded;
    installAccessibleControls();
    Themes::primary = theme.primary;
    Themes::fontColor = theme.fontColor;
    Themes::backGroundprimary = theme.background;
    ThemeInputs in;
    in.primary = theme.primary;
    in.fontColor = theme.fontColor;
    in.background = theme.background;
    in.family = QFont(QStringLiteral("Manrope"));
    in.accessibility.fontScale = textScale;
    in.accessibility.boldText = bold;
    static int version = 100;
    Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
}

// Opens once for everything waiting on it.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

class FakeAi : public AiService {
public:
    std::optional<AiTaskProposal> task;
    std::optional<AiNoteProposal> note;
    std::optional<AiListProposal> list;
    QStringList prompts;
    bool hold = false;  // requests wait until release()

    QCoro::Task<std::optional<AiTaskProposal>> createTask(QString prompt) override;
    QCoro::Task<std::optional<AiNoteProposal>> createNote(QString prompt) override;
    QCoro::Task<std::optional<AiListProposal>> createList(QString prompt) override;
    void release();

private:
    QCoro::Task<void> waitIfHeld();
    std::unique_ptr<Gate> _gate = std::make_unique<Gate>();
};

// Installs fakes behind the controls and takes them away again.
struct ScopedControlServices {
    std::shared_ptr<fakes::FakeSpeechRecognizer> speech =
        std::make_shared<fakes::FakeSpeechRecognizer>();
    std::shared_ptr<fakes::FakePermissionService> permissions =
        std::make_shared<fakes::FakePermissionService>();
    std::shared_ptr<fakes::FakeUrlLauncher> urls = std::make_shared<fakes::FakeUrlLauncher>();
    std::shared_ptr<FakeAi> ai = std::make_shared<FakeAi>();
    int notificationPermissionRequests = 0;

    ScopedControlServices() {
        ControlServices& s = controlServices();
        s.speech = speech;
        s.permissions = permissions;
        s.urlLauncher = urls;
        s.ai = ai;
        s.requestNotificationPermission = [this] {
            return requestNotificationPermission();
        };
    }
    ~ScopedControlServices() { controlServices() = {}; }
    ScopedControlServices(const ScopedControlServices&) = delete;
    ScopedControlServices& operator=(const ScopedControlServices&) = delete;

    QCoro::Task<void> requestNotificationPermission();
};

// The descendant of root that a screen reader finds with that name and role.
inline QWidget* findAccessible(QWidget* root, const QString& name, QAccessible::Role role) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->role() == role && iface->text(QAccessible::Name) == name)
            return w;
    }
    return nullptr;
}

// Every focusable, visible control under root that a screen reader cannot name.
inline QStringList unnamedControls(QWidget* root) {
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

}  // namespace brevola::test
