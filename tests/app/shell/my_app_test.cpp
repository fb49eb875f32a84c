/*
 * Runs the root widget MyApp in a real window and checks its pages, language, theme, prompts and
 * lifecycle. A test usually writes a preference file with openPrefs() and then calls start(),
 * which builds a FakeScope, the root and the window, in that order. The scope's overrides and
 * callbacks note their calls in the one list of Fakes, so a test can compare the order of work
 * across them. Tests then act through key events, lifecycle reports, scope signals or
 * Themes::bump(), and wait for the outcome in the event loop or on a fake clock.
 */
#include "shell/my_app.h"
#include "app/services/shell_test_support.h"
#include "app_scope.h"
#include "services/crash_reporter.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "shell/placeholder_page.h"
#include "shell/window_leaving.h"
#include "support/fake_scheduler_fixture.h"
#include "support/picture_folder.h"
#include "tests/app/notifiers/recording_services.h"
#include "themes/themes.h"
#include "widgets/app_snackbar.h"
#include "widgets/delete_dialog.h"
#include "widgets/generic_dialog.h"
#include "widgets/line_clamp_label.h"
#include "widgets/shell_texts.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

using namespace brevola;
using namespace std::chrono_literals;
using brevola::shelltest::await;

namespace {

// What the root's fakes were asked, and how they behave.
struct Fakes {
    // Shared by all the fakes, so that the order between them can be checked, for example that
    // "flushed" comes before "pauseSync".
    QStringList calls;
    // The target whose reload throws; empty when none should.
    std::optional<ReloadTarget> failing;
    // With zero the flush ends without suspending, which tests the case where there is nothing to
    // wait for.
    std::chrono::milliseconds flushTakes{0};
    bool flushFails = false;
    bool signedIn = false;
    bool localOnly = false;
    bool homeFails = false;
    bool widgetFails = false;
};

// A scope whose notifier work and sign-in state are the fakes'.
class FakeScope : public AppScope {
public:
    // Keeps a reference, so the fakes have to outlive the scope. As a member of the fixture they
    // do.
    FakeScope(Options options, Fakes& fakes) : AppScope(std::move(options)), _fakes(fakes) {}

    QCoro::Task<void> flushPendingDeletes() override {
        // Taken into the coroutine's own frame, so that the code after the wait does not go
        // through the scope, which may be gone by then.
        Fakes& fakes = _fakes;
        fakes.calls << QStringLiteral("flush");
        if (fakes.flushTakes.count() > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(fakes.flushTakes);
            co_await timer;
        }
        // Thrown before "flushed" is noted, so a failed flush shows up as a lone "flush".
        if (fakes.flushFails)
            throw std::runtime_error("disk full");
        fakes.calls << QStringLiteral("flushed");
    }
    QCoro::Task<void> reload(ReloadTarget target) override {
        Fakes& fakes = _fakes;
        // Noted before the throw, so a reload that fails still appears in the list.
        fakes.calls << QStringLiteral("reload:%1").arg(static_cast<int>(target));
        // An empty optional is unequal to any target, so nothing throws by default.
        if (fakes.failing == target)
            throw std::runtime_error("no database");
        // Makes the function a coroutine. Without it the exception would hit the caller directly
        // instead of being carried by the task.
        co_return;
    }
    bool isSignedIn() const override { return _fakes.signedIn; }

private:
    Fakes& _fakes;
};

// Gives the same text that FakeScope::reload() notes, for use in the expected lists.
QString reloadOf(ReloadTarget t) {
    return QStringLiteral("reload:%1").arg(static_cast<int>(t));
}

class MyAppTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Fakes fakes;
    std::unique_ptr<ProcessWideInstalls> crashLog;
    std::shared_ptr<SharedPreferencesService> prefs;
    std::unique_ptr<QWidget> window;
    MyApp* app = nullptr;

    // The themes are static and may carry changes from an earlier test, so they are reset before
    // the test as well as after it. The crash log goes into the test's own folder.
    void SetUp() override {
        Themes::resetForTests();
        ErrorLog::Seams logSeams;
        logSeams.folder = [this] {
            return dir.path();
        };
        crashLog = std::make_unique<ProcessWideInstalls>(
            ProcessWide{.crashLog = std::make_shared<ErrorLog>(logSeams)});
    }
    void TearDown() override {
        // The window goes first, since tearing it down still runs the root's pause work, which
        // uses the fakes and may report errors. The crash log is therefore released last.
        window.reset();
        QCoreApplication::processEvents();
        Themes::resetForTests();
        crashLog.reset();
    }

    // Writes the given values to the preference file and opens a new service on it. The old
    // content is replaced, so a test can call this again for its next case. It returns when the
    // service has read the file.
    void openPrefs(const QJsonObject& stored) {
        QFile f(dir.filePath(QLatin1String(SharedPreferencesService::kFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(stored).toJson());
        f.close();
        SharedPreferencesService::Seams seams;
        seams.folder = [this] {
            return dir.path();
        };
        prefs = std::make_shared<SharedPreferencesService>(seams);
        await(prefs->init());
    }
    // The long default delay keeps the sign-in prompt out of tests that are not about it.
    // Preferences set beforehand are kept; without them the root gets a service that was never
    // opened.
    void start(std::chrono::milliseconds promptDelay = 1h) {
        if (!prefs)
            prefs = std::make_shared<SharedPreferencesService>();  // never opened
        window = std::make_unique<QWidget>();
        window->resize(420, 720);
        // The root's scope, built by the test over its own preference store and the fakes.
        Fakes* f = &fakes;
        auto scope = std::make_shared<FakeScope>(
            AppScope::Options{.prefs = prefs,
                              .platform = {},
                              .notifierServices = std::make_shared<test::RecordingServices>(),
                              .recordActiveDay = [f] { f->calls << QStringLiteral("activeDay"); },
                              .installs = {.widgetRefresh =
                                               [f] {
                                                   f->calls << QStringLiteral("widget");
                                                   // Throws after the call has been noted, so a test
                                                   // can see both the call and its failure.
                                                   if (f->widgetFails)
                                                       throw std::runtime_error("widget broke");
                                               }}},
            fakes);
        scope->setPages({.onboarding = {},
                         .home = [f](bool) -> QWidget* {
                             // Stands for a page whose constructor throws, which the root has to
                             // survive.
                             if (f->homeFails)
                                 throw std::runtime_error("home cannot build");
                             return new PlaceholderPage(QStringLiteral("homePage"),
                                                        QStringLiteral("Tasks"));
                         },
                         .signIn = {},
                         .localOnlyChoice =
                             [f](QWidget*) {
                                 f->calls << QStringLiteral("localOnlyChoice");
                             }});
        scope->setSyncEngine({.start = [f] { f->calls << QStringLiteral("startSync"); },
                              .pause = [f] { f->calls << QStringLiteral("pauseSync"); },
                              .localOnlyChoice =
                                  [f] {
                                      return f->localOnly;
                                  }});
        // The flushes in these tests take 80 ms at most, far below the two seconds allowed on
        // quitting.
        app = new MyApp({.scope = scope, .signInPromptDelay = promptDelay, .quitFlushLimit = 2s},
                        window.get());
        // The bare window has no layout, so the root gets its size by hand.
        app->resize(window->size());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Pages are told apart by object name, so a page pushed by a test needs one of its own to be
    // recognised here.
    QString page() const { return app->navigator()->top()->objectName(); }
    // Empty when there is no host and when the host shows nothing, so an empty title means that no
    // snackbar is up.
    QString snackTitle() const {
        auto* host = AppSnackbar::messengerKey().currentState();
        return host && host->current() ? host->current()->titleLabel()->text() : QString();
    }
};

TEST_F(MyAppTest, FirstRunShowsOnboardingAndAThemeChangeFollowsThePreference) {
    openPrefs({});
    start();
    EXPECT_EQ(page(), QStringLiteral("onboardingPage"));
    EXPECT_EQ(app->applicationObject()->objectName(), QStringLiteral("app-0"));

    // Storing the flag does not rebuild the root by itself. The new page comes with the rebuild
    // that the theme change below causes.
    await(prefs->setfirstTimeOpenTheApp());
    EXPECT_EQ(page(), QStringLiteral("onboardingPage")) << "read again only at the next version";
    Themes::primary = QColor(0x22, 0x33, 0x44);
    Themes::bump();
    // The rebuild may come later than the bump, so the test waits for the version to go from 0 to
    // 1. The name of the application object carries the same number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->builtVersion() == 1; }, 1000));
    EXPECT_EQ(page(), QStringLiteral("homePage"));
    EXPECT_EQ(app->applicationObject()->objectName(), QStringLiteral("app-1"));
    EXPECT_EQ(app->applicationObject()->palette().color(QPalette::WindowText), Themes::primary);
    // The global key has to lead to the navigator in use after the rebuild.
    EXPECT_EQ(navigatorKey().currentState(), app->navigator());
}

TEST_F(MyAppTest, EveryScrollBarIsDrawnInTheThemesColourAndFollowsIt) {
    // With this flag stored as false the root starts on the home page instead of onboarding.
    openPrefs({{"first_time_open", false}});
    start();
    auto* page = new QWidget;
    auto* scroll = new QScrollArea(page);
    auto* tall = new QWidget;
    // Far taller than the 400 pixel high scroll area, so that a vertical bar is needed.
    tall->setMinimumSize(200, 3000);
    scroll->setWidget(tall);
    scroll->setGeometry(0, 0, 300, 400);
    app->navigator()->push(page);
    QCoreApplication::processEvents();
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // A thumb 5 wide in a bar 9 wide (2 free on each side) on no track: the primary colour
    // at 0.6 over what is under it.
    EXPECT_EQ(bar->width(), 9);
    const auto thumbIsPrimary = [&] {
        // The bar is grabbed by itself, so its transparency can be read before it is mixed with
        // the page below. In a 9 pixel wide picture the thumb is sampled at column 9 / 2 = 4, the
        // middle of its columns 2 to 6, and the track at column 0. Row 8 is inside the thumb, as
        // the area is scrolled to the top.
        const QImage shot = bar->grab().toImage();
        const QColor thumb = shot.pixelColor(shot.width() / 2, 8);
        const QColor track = shot.pixelColor(0, 8);
        EXPECT_EQ(thumb.rgb(), Themes::primary.rgb());
        EXPECT_NEAR(thumb.alphaF(), 0.6, 0.02);
        EXPECT_EQ(track.alpha(), 0) << "no track";
    };
    thumbIsPrimary();
    window->grab().save(brevola::test::picturePath(QStringLiteral("themed_scroll_bar.png")));

    // The same bar stays open through the rebuild and has to take the new colour without being
    // made again.
    Themes::primary = QColor(0x80, 0x20, 0x20);
    Themes::bump();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->builtVersion() == 1; }, 1000));
    QCoreApplication::processEvents();
    thumbIsPrimary();
}

// A page with state of its own, as the user left it, that styles and words itself.
class EditorPage : public Page {
public:
    QLineEdit* field = new QLineEdit(this);
    QLabel* heading = new QLabel(this);
    // Counts the calls of applyTheme(), so that a test can tell one styling for each rebuild from
    // none or several.
    int themed = 0;
    void applyTheme(const ThemeTokens& t) override {
        ++themed;
        heading->setFont(t.font(TextRole::titleLarge));
    }
    void retranslate() override { heading->setText(S::current().deleteAsk()); }
};

TEST_F(MyAppTest, APushedPageKeepsItsStateThroughLanguageColourAndScaleChanges) {
    openPrefs({{"first_time_open", false}});
    start();
    auto* editor = new EditorPage;
    editor->setObjectName(QStringLiteral("editor"));
    editor->retranslate();
    app->navigator()->push(editor);
    QTest::keyClicks(editor->field, QStringLiteral("half a note"));
    // Becomes null if a rebuild deletes the page, so the test fails at an assertion instead of
    // reading a deleted widget.
    QPointer<EditorPage> alive = editor;
    // Measured before the scale is changed, as the base for the factor of 1.5 checked at the end.
    const double basePt = editor->heading->font().pointSizeF();

    int version = app->builtVersion();
    // Makes one change and waits until the root has been built exactly one version further. The
    // three changes run one at a time, so a lost rebuild shows at the change that caused it.
    const auto changeAndRebuild = [&](const std::function<void()>& change) {
        change();
        ++version;
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->builtVersion() == version; }, 1000));
    };
    // Storing a language is enough to start a rebuild. The colour and scale changes below go with
    // a bump().
    changeAndRebuild([&] { await(prefs->setLocale(QStringLiteral("de"))); });
    ASSERT_TRUE(alive);
    EXPECT_EQ(editor->heading->text(), QStringLiteral("Möchten Sie das wirklich löschen?"));
    changeAndRebuild([&] {
        Themes::primary = QColor(0x80, 0x20, 0x20);
        Themes::bump();
    });
    EXPECT_EQ(app->applicationObject()->palette().color(QPalette::WindowText), Themes::primary);
    EXPECT_EQ(editor->field->palette().color(QPalette::Text), Themes::primary);
    changeAndRebuild([&] {
        await(prefs->setA11yFontScale(1.5));
        Themes::bump();
    });

    ASSERT_TRUE(alive) << "a rebuild closed the open page";
    EXPECT_EQ(page(), QStringLiteral("editor"));
    // The home page and the editor, so the rebuilds have neither dropped a page nor added one.
    EXPECT_EQ(app->navigator()->count(), 2);
    EXPECT_EQ(editor->field->text(), QStringLiteral("half a note"));
    EXPECT_EQ(editor->themed, 4) << "styled when shown and at each of the three rebuilds";
    // The heading is styled by the page itself and the field is not, so these two lines check both
    // ways in which the new scale arrives.
    EXPECT_NEAR(editor->heading->font().pointSizeF(), basePt * 1.5, 0.01);
    EXPECT_NEAR(editor->field->font().pointSizeF(), app->applicationObject()->font().pointSizeF(),
                0.01);
    // The loaded texts are shared by the whole process, so English is put back for the tests that
    // follow.
    S::load(AppLocale::fromName(QStringLiteral("en")));
}

// A page that makes its rows anew at every change of language and deletes the old ones at
// once, while the root's pass still has them in its list of widgets to tell.
class RowsPage : public Page {
public:
    QList<QLabel*> rows;
    // Makes the first rows in the language loaded at that moment. In a constructor the call runs
    // this class's own version.
    RowsPage() { retranslate(); }
    void retranslate() override {
        // Deletes the labels directly instead of with deleteLater(), which is the point of this
        // page: their pointers are dead while the pass is still going on.
        qDeleteAll(rows);
        rows.clear();
        for (int i = 0; i < 3; ++i) rows << new QLabel(S::current().deleteAsk(), this);
    }
};

TEST_F(MyAppTest, APageThatRemakesItsWidgetsWhenTheLanguageChangesSurvivesTheRebuild) {
    openPrefs({{"first_time_open", false}});
    start();
    auto* page = new RowsPage;
    app->navigator()->push(page);
    QPointer<RowsPage> alive = page;
    await(prefs->setLocale(QStringLiteral("de")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->builtVersion() == 1; }, 1000));
    ASSERT_TRUE(alive);
    ASSERT_EQ(page->rows.size(), 3);
    // The text is read from a label made during the rebuild, so it shows that the new language was
    // loaded before the page was told.
    EXPECT_EQ(page->rows.first()->text(), QStringLiteral("Möchten Sie das wirklich löschen?"));
    EXPECT_EQ(app->navigator()->count(), 2);
    S::load(AppLocale::fromName(QStringLiteral("en")));
}

TEST_F(MyAppTest, AReturningProfileShowsHome) {
    openPrefs({{"first_time_open", false}});
    start();
    EXPECT_EQ(page(), QStringLiteral("homePage"));
}

TEST_F(MyAppTest, TheStoredLanguageSetsTheLocaleAndTheTexts) {
    struct Case {
        const char* stored;
        QLocale::Language language;
        QString deleteAsk;
    };
    // The stored "gr" has to select Greek, and a name with a country, such as "en_US", its
    // language. An empty text means that the wording is not checked for that case.
    for (const Case& c :
         {Case{"de", QLocale::German, QStringLiteral("Möchten Sie das wirklich löschen?")},
          Case{"gr", QLocale::Greek, QString()},
          Case{"en_US", QLocale::English, QStringLiteral("Are you sure you want to delete?")}}) {
        openPrefs({{"locale", QString::fromLatin1(c.stored)}});
        start();
        EXPECT_EQ(app->appLocale().language(), c.language) << c.stored;
        if (!c.deleteAsk.isEmpty()) {
            EXPECT_EQ(shellTexts().deleteAsk(), c.deleteAsk) << c.stored;
        }
        // Ends this root before the next case replaces the preference file.
        window.reset();
    }
    S::load(AppLocale::fromName(QStringLiteral("en")));
}

TEST_F(MyAppTest, APageThatFailsToBuildGoesToTheUiErrorHook) {
    openPrefs({{"first_time_open", false}});
    // Set before start(), since the home page is built there. The capture is also in place by
    // then.
    fakes.homeFails = true;
    shelltest::ConsoleCapture console;
    start();
    EXPECT_EQ(page(), QStringLiteral("errorPage"));
    EXPECT_EQ(console.linesStartingWith(QStringLiteral("[error] ")),
              QStringList{QStringLiteral("[error] UI toolkit error hook: home cannot build")});
}

TEST_F(MyAppTest, WithoutAnOpenPreferenceStoreTheRootStillBuilds) {
    SharedPreferencesService::Seams seams;
    // Gives a fixed device language, so the result does not depend on the machine running the
    // test.
    seams.deviceLocale = [] {
        return QLocale(QStringLiteral("de_DE"));
    };
    prefs = std::make_shared<SharedPreferencesService>(seams);  // never opened
    start();  // the "prefs" step failed: every read throws
    EXPECT_EQ(page(), QStringLiteral("onboardingPage"));
    EXPECT_DOUBLE_EQ(app->textScale(), 1.0);
    // No language can be stored: the device's, as on a first run.
    EXPECT_EQ(app->appLocale().language(), QLocale::German);
    EXPECT_EQ(shellTexts().deleteAsk(), QStringLiteral("Möchten Sie das wirklich löschen?"));
    S::load(AppLocale::fromName(QStringLiteral("en")));
    window->grab().save(test::picturePath(QStringLiteral("root_without_prefs.png")));
}

TEST_F(MyAppTest, FontScaleIsClampedAndBoldTextApplies) {
    struct Case {
        double stored;
        double scale;
    };
    // A stored 2.0 is cut to 1.5 and 0.5 is raised to 0.85, while 1.2 lies between these limits
    // and stays as it is.
    for (const Case& c : {Case{2.0, 1.5}, Case{0.5, 0.85}, Case{1.2, 1.2}}) {
        openPrefs({{"a11y_font_scale", c.stored}, {"a11y_bold_text", true}});
        start();
        EXPECT_DOUBLE_EQ(app->textScale(), c.scale) << c.stored;
        EXPECT_TRUE(app->applicationObject()->font().bold());
        window.reset();
    }
}

TEST_F(MyAppTest, EscapeClosesADialogOrAPushedPageAndNothingOnTheBottomPage) {
    openPrefs({{"first_time_open", false}});
    start();
    auto* pushed = new QWidget;
    pushed->setObjectName(QStringLiteral("detail"));
    app->navigator()->push(pushed);
    ASSERT_EQ(page(), QStringLiteral("detail"));

    auto slot = std::make_shared<shelltest::detail::Slot<bool>>();
    shelltest::detail::fill(showDeleteDialog(app->navigator()->top()), slot);
    ASSERT_NE(GenericDialog::openOver(window.get()), nullptr);
    // Sent to the root and not to the dialog, so the root has to find out what is on top and close
    // that first.
    QTest::keyClick(app, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot->done; }, 1000));
    EXPECT_FALSE(*slot->value);
    EXPECT_EQ(page(), QStringLiteral("detail")) << "the dialog went first";

    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_EQ(page(), QStringLiteral("homePage"));
    // Home is the last page left, so this third press must leave it and the count of one alone.
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_EQ(page(), QStringLiteral("homePage"));
    EXPECT_EQ(app->navigator()->count(), 1);
}

TEST_F(MyAppTest, AnUnknownRouteIsGoneAfterOneTurn) {
    openPrefs({{"first_time_open", false}});
    start();
    app->navigator()->pushNamed(QStringLiteral("/nowhere"));
    // The page for the unknown route is there at first and leaves by itself, so it is checked
    // before the event loop runs.
    EXPECT_EQ(page(), QStringLiteral("unknownRoute:/nowhere"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page() == QStringLiteral("homePage"); }, 1000));
}

TEST_F(MyAppTest, ASynchronisationReloadsExactlyTheNamedNotifiersInOrder) {
    openPrefs({});
    start();
    struct Case {
        QSet<QString> tables;
        std::optional<ReloadTarget> failing;
        QStringList expected;
    };
    // Several tables can lead to one target: "tasksStats" and "tasks" together reload the tasks
    // once. A set has no order, so the order expected is the root's own. "syncOutbox" adds no
    // reload. In the last case the failure of the lists ends the pass, so neither the events nor
    // the widget get their turn.
    const std::vector<Case> cases = {
        {{"tasksStats"}, {}, {reloadOf(ReloadTarget::tasks), "widget"}},
        {{"steps", "tasksStats", "tasks"},
         {},
         {reloadOf(ReloadTarget::tasks), reloadOf(ReloadTarget::steps), "widget"}},
        {{"themes", "categories", "syncOutbox", "notes"},
         {},
         {reloadOf(ReloadTarget::categories), reloadOf(ReloadTarget::notes),
          reloadOf(ReloadTarget::themes), "widget"}},
        {{"lists", "listItems", "events"}, ReloadTarget::lists, {reloadOf(ReloadTarget::lists)}},
    };
    for (const Case& c : cases) {
        // Drops what the start or the previous case noted, so the list holds the calls of this
        // change alone.
        fakes.calls.clear();
        fakes.failing = c.failing;
        shelltest::ConsoleCapture console;
        Q_EMIT app->scope().syncChanges(c.tables);
        // Gives the reloads, which run as coroutines, a few turns of the event loop to finish.
        QTest::qWait(10);
        EXPECT_EQ(fakes.calls, c.expected);
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("[sync] reload failed: ")),
                  c.failing ? QStringList{QStringLiteral("[sync] reload failed: no database")}
                            : QStringList{});
    }
}

TEST_F(MyAppTest, AnErrorEscapingTheReloadIsReportedNotLost) {
    openPrefs({});
    start();
    // A failed reload is caught and printed with the "[sync]" prefix. The widget refresh comes
    // after the reloads, and its exception leaves the coroutine, so it has to arrive as an
    // uncaught async error.
    fakes.widgetFails = true;
    shelltest::ConsoleCapture console;
    Q_EMIT app->scope().syncChanges({QStringLiteral("notes")});
    QTest::qWait(10);
    EXPECT_EQ(fakes.calls, (QStringList{reloadOf(ReloadTarget::notes), "widget"}));
    EXPECT_EQ(console.linesStartingWith(QStringLiteral("[error] uncaught async: ")),
              QStringList{QStringLiteral("[error] uncaught async: widget broke")});
}

TEST_F(MyAppTest, PauseCommitsDeletionsThenPausesTheSynchronisation) {
    openPrefs({});
    start();
    struct Case {
        bool fails;
        bool resumeDuringFlush;
        QStringList expected;
    };
    // A failed flush must not keep the synchronisation from being paused. In the third case the
    // app resumes while the flush is still waiting, so "flushed" comes after "startSync" and there
    // is no "pauseSync", which would stop an app that is in use again.
    const std::vector<Case> cases = {
        {false, false, {"flush", "flushed", "pauseSync"}},
        {true, false, {"flush", "pauseSync"}},
        {false, true, {"flush", "activeDay", "startSync", "flushed"}},
    };
    for (const Case& c : cases) {
        fakes.calls.clear();
        fakes.flushFails = c.fails;
        // Long enough for the resume to arrive in the middle of the flush.
        fakes.flushTakes = 40ms;
        shelltest::ConsoleCapture console;
        app->lifecycle().report(AppLifecycleState::paused);
        if (c.resumeDuringFlush)
            app->lifecycle().report(AppLifecycleState::resumed);
        // The pause work runs on after report() has returned, so the calls are compared when it
        // has ended.
        await(app->pauseWorkDone());
        EXPECT_EQ(fakes.calls, c.expected);
        EXPECT_EQ(
            console.linesStartingWith(QStringLiteral("[lifecycle] ")),
            c.fails ? QStringList{QStringLiteral("[lifecycle] flushing deletes failed: disk full")}
                    : QStringList{});
        // Leaves the app resumed, so that the next round's pause is a real change of state. The
        // calls this adds are cleared at the start of that round.
        app->lifecycle().report(AppLifecycleState::resumed);
    }
    // Tearing the window down pauses once more: let that flush finish at once.
    fakes.flushTakes = 0ms;
}

TEST_F(MyAppTest, MinimisingPausesRestoringResumesAndLosingFocusDoesNothing) {
    openPrefs({});
    start();
    // Sets the window state and sends the event directly, so that the lifecycle can be read at
    // once without waiting for the window system.
    auto stateAfter = [&](QEvent::Type type, Qt::WindowStates windowState) {
        window->setWindowState(windowState);
        QEvent event(type);
        QCoreApplication::sendEvent(window.get(), &event);
        return app->lifecycle().state();
    };
    EXPECT_EQ(stateAfter(QEvent::WindowDeactivate, Qt::WindowNoState), AppLifecycleState::resumed);
    EXPECT_EQ(stateAfter(QEvent::WindowStateChange, Qt::WindowMinimized),
              AppLifecycleState::paused);
    EXPECT_EQ(stateAfter(QEvent::WindowStateChange, Qt::WindowNoState), AppLifecycleState::resumed);
    EXPECT_EQ(stateAfter(QEvent::Hide, Qt::WindowNoState), AppLifecycleState::paused);
    EXPECT_EQ(stateAfter(QEvent::Show, Qt::WindowNoState), AppLifecycleState::resumed);
    await(app->pauseWorkDone());
    // The app was paused twice, by minimising and by hiding, and resumed twice. The calls were not
    // cleared after start(), so the totals also show that neither the start nor the loss of focus
    // added one.
    EXPECT_EQ(fakes.calls.count(QStringLiteral("flush")), 2);
    EXPECT_EQ(fakes.calls.count(QStringLiteral("startSync")), 2);
}

TEST_F(MyAppTest, ClosingTheWindowWaitsForTheDeletionsToBeCommitted) {
    // Also when there is nothing to wait for: the close must still go through.
    for (auto takes : {80ms, 0ms}) {
        openPrefs({});
        start();
        fakes.calls.clear();
        fakes.flushTakes = takes;
        // The first close is held back, so the window is still visible right after it, even with a
        // flush that takes no time. The window then closes without a second request.
        window->close();
        EXPECT_TRUE(window->isVisible()) << "held until the deletions are committed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
        // Hiding the closed window would count as a pause too, but the work must appear once.
        EXPECT_EQ(fakes.calls, (QStringList{"flush", "flushed", "pauseSync"}));
        window.reset();
    }
}

// A page with work of its own that takes a moment to write.
class WritingPage : public QWidget, public LeavesWithWindow {
public:
    QStringList* calls = nullptr;
    QCoro::Task<void> leaveWithWindow() override {
        calls->append(QStringLiteral("page leaves"));
        // Copied into the coroutine's frame, so that the code after the timer does not read a
        // member of a page that may be gone.
        QStringList* log = calls;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(50ms);
        co_await timer;
        log->append(QStringLiteral("page written"));
    }
};

TEST_F(MyAppTest, ClosingTheWindowLeavesTheOpenPagesFirst) {
    openPrefs({});
    start();
    fakes.calls.clear();
    auto* writing = new WritingPage;
    writing->calls = &fakes.calls;
    app->navigator()->open(writing);
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
    // The page has to finish writing before the flush starts, so that what it does while leaving
    // is still covered by the flush.
    EXPECT_EQ(fakes.calls,
              (QStringList{"page leaves", "page written", "flush", "flushed", "pauseSync"}));
}

TEST_F(MyAppTest, TheSignInPromptShowsOncePerInstallationAndOnlyOnceTheFlagIsOnDisk) {
    struct Case {
        bool signedIn;
        bool prompted;
        bool shown;
    };
    // The prompt is for a signed-out user who has not seen it: being signed in and having the
    // stored flag are each enough to suppress it.
    for (const Case& c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Made before start(), so that the delay of the prompt runs on the fake clock.
        test::ScopedFakeScheduler time;
        fakes.signedIn = c.signedIn;
        QJsonObject stored;
        if (c.prompted)
            stored.insert(QStringLiteral("sync_signin_prompted"), true);
        openPrefs(stored);
        start(6s);
        // One millisecond short of the six seconds. The single step below then reaches exactly
        // 6000 ms and tests the limit from both sides.
        time.advance(5999ms);
        QCoreApplication::processEvents();
        EXPECT_TRUE(snackTitle().isEmpty()) << "before six seconds";
        // What a kill at the moment the prompt appears would leave on disk.
        bool flagOnDiskWhenShown = false;
        time.advance(1ms);
        // Waits in real time, since storing the flag is not tied to the fake clock. The cases
        // without a prompt use up the full 300 ms.
        const bool shown = QTest::qWaitFor(
            [&] {
                if (snackTitle() != QStringLiteral("Sign in to sync your tasks across devices"))
                    return false;
                // The file is read in the same check that first sees the title. Reading it after
                // the wait would let a late write pass as an early one.
                QFile f(dir.filePath(QLatin1String(SharedPreferencesService::kFileName)));
                f.open(QIODevice::ReadOnly);
                flagOnDiskWhenShown =
                    QJsonDocument::fromJson(f.readAll()).object().value("sync_signin_prompted") ==
                    true;
                return true;
            },
            300);
        EXPECT_EQ(shown, c.shown);
        if (c.shown) {
            EXPECT_TRUE(flagOnDiskWhenShown) << "the prompt showed before its flag was stored";
            auto* host = AppSnackbar::messengerKey().currentState();
            EXPECT_EQ(host->shownDurationMs(), 8000);
            QTest::mouseClick(host->current()->actionButton(), Qt::LeftButton);
            EXPECT_EQ(page(), QStringLiteral("registerPage"));
        }
        window.reset();
        prefs.reset();
    }
}

TEST_F(MyAppTest, TheLocalOnlyNoticeShowsOncePerRun) {
    openPrefs({});
    start();
    // The status changes while localOnly is still false, so the signal alone must not bring up the
    // notice.
    Q_EMIT app->scope().syncStatusChanged();
    EXPECT_EQ(snackTitle(), QString()) << "not in the local-only phase";
    fakes.localOnly = true;
    Q_EMIT app->scope().syncStatusChanged();
    const QString notice =
        QStringLiteral("This device has items that aren't in your account yet. Tap to choose.");
    EXPECT_EQ(snackTitle(), notice);
    auto* host = AppSnackbar::messengerKey().currentState();
    EXPECT_EQ(host->shownDurationMs(), 10000);
    SnackbarCard* card = host->current();
    // Presses the title and not a button, since the notice itself is meant to be tapped.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->titleLabel()->geometry().center());
    EXPECT_EQ(fakes.calls.count(QStringLiteral("localOnlyChoice")), 1);
    // The old notice is removed first, so a title found after the next signal could only come from
    // a second notice. The phase still holds, so what suppresses it is that it was shown before.
    host->clearSnackBars();
    Q_EMIT app->scope().syncStatusChanged();
    EXPECT_EQ(snackTitle(), QString());
}

}  // namespace
