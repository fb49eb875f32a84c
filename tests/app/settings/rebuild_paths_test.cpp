// Every change that rebuilds the application, made as the user makes it from the settings
// page, its sheets and the pages it opens, inside the running root (the screens' own home
// frame, the root's re-theme and retranslate pass): the program stays up, the pages under the
// change (the home frame, a task page, the settings page) are the same ones afterwards, and
// the page or sheet where the change was made is still open unless its own action closes it.

#include "tests/app/settings/settings_fixture.h"

#include "platform/fakes/fake_local_notifications.h"
#include "services/notifications_service.h"
#include "services/remote_config/remote_config_service.h"
#include "shell/my_app.h"
#include "view_models/notifiers/accessibility_notifier.h"
#include "view_models/notifiers/home_start_screen_notifier.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/common/later_pages.h"
#include "views/customization/accessibility_page.h"
#include "views/onboarding_screen/components/select_language_screen.h"
#include "views/root_pages.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSlider>

namespace brevola::test {
namespace {

S texts() {
    return currentTexts();
}

// The root as the program runs it, with the screens' pages, over the settings fixture's scope.
class RunningFrameTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        savedAlt = useAltAppbar;
        useAltAppbar = false;
        // The root makes its own navigator and snackbar host.
        delete nav;
        nav = nullptr;
        previousServices = SettingsPage::setDefaultServices(services);
        // The task page asks the reminders of its task.
        NotificationsService::Options reminders;
        reminders.platform = [this] {
            return notifications;
        };
        reminders.prefs = [this] {
            return prefs;
        };
        previousReminders = NotificationsService::setInstance(
            std::make_shared<NotificationsService>(std::move(reminders)));
        test::waitFor(NotificationsService::instance().init());
        installRootPages(*scope);
        // The root shares the test's scope; the window (and with it the root) goes first.
        app = new MyApp({.scope = std::shared_ptr<AppScope>(scope.get(), [](AppScope*) {}),
                         .signInPromptDelay = std::chrono::hours(1)},
                        window.get());
        app->resize(window->size());
        window->show();
        settle();
    }
    void TearDown() override {
        window.reset();
        SettingsPage::setDefaultServices(previousServices);
        NotificationsService::setInstance(previousReminders);
        useAltAppbar = savedAlt;
        Themes::resetForTests();
        S::load(AppLocale::fromName(QStringLiteral("en")));
        SettingsTest::TearDown();
    }

public:
    // What the table's changes use of the fixtures.
    using HomeFrameTest::addTask;
    using HomeFrameTest::prefs;
    using HomeFrameTest::scope;
    using HomeFrameTest::settle;
    using SettingsTest::clickButton;
    using SettingsTest::eventually;
    using SettingsTest::picker;
    using SettingsTest::press;

    Navigator* navigator() const { return app->navigator(); }
    QString top() const {
        Route* r = navigator()->topRoute();
        return r ? r->content()->objectName() : QString();
    }
    // The stack the user has built: the home frame, a task page, the settings page over it
    // (made as every section's settings button makes it).
    void openSettingsOverATask() {
        TaskModel t = task(QStringLiteral("Water the plants"));
        t.id = addTask(t);
        navigator()->open(makeFullScreenTask(t));
        settle();
        navigator()->open(makeSettingsPage());
        ASSERT_TRUE(eventually([&] { return top() == QStringLiteral("settingsPage"); }));
    }
    // The root has built a newer version than `version` and nothing is left to build.
    bool rebuiltSince(int version) const {
        return app->builtVersion() > version &&
               app->builtVersion() == Themes::versionNotifier().value();
    }
    QString pictureFile(const QString& name) {
        const QString path = QDir(folders.applicationSupport()).filePath(name);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(path);
        return path;
    }
    bool showsText(const QString& text) const {
        for (QLabel* l : navigator()->top()->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // Presses the control of that name and role on the route on top (a dialog's button, not
    // the page's control of the same name under it).
    void pressOnTop(const QString& name, QAccessible::Role role = QAccessible::Button) {
        for (QWidget* w : navigator()->top()->findChildren<QWidget*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (w->isVisible() && a && a->role() == role && a->text(QAccessible::Name) == name) {
                w->setFocus(Qt::TabFocusReason);
                QTest::keyClick(w, Qt::Key_Space);
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no " << name.toStdString() << " on top";
    }

    MyApp* app = nullptr;
    std::shared_ptr<FakeLocalNotifications> notifications =
        std::make_shared<FakeLocalNotifications>();
    std::shared_ptr<NotificationsService> previousReminders;
    SettingsPage::Services previousServices;
    std::optional<bool> savedAlt;
    QColor appliedPrimary;
};

struct Path {
    const char* name;
    // Opens the page or sheet from the settings page and makes the change there.
    void (*change)(RunningFrameTest&);
    // The route on top once the change is made.
    const char* top;
    // What the change left behind (the stored value, the look).
    bool (*applied)(RunningFrameTest&);
};

class RebuildPathsTest : public RunningFrameTest, public ::testing::WithParamInterface<Path> {};

TEST_F(RunningFrameTest, TheFirstRunLanguageChoiceRebuildsAndKeepsTheOnboarding) {
    test::waitFor(prefs->remove(QStringLiteral("first_time_open")));
    const int first = app->builtVersion();
    Themes::bump();  // the home choice follows the preference at the next build
    ASSERT_TRUE(eventually([&] { return rebuiltSince(first); }));
    auto* languages = navigator()->top()->findChild<SelectLanguageScreen*>();
    ASSERT_NE(languages, nullptr);
    const QList<Route*> stack = navigator()->routes();
    ASSERT_TRUE(eventually([&] { return !prefs->firstTimeOpenTheApp(); }));

    const int version = app->builtVersion();
    for (QAbstractButton* row : languages->rows())
        if (row->accessibleName().contains(QStringLiteral("Deutsch"))) {
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(row, Qt::Key_Space);
        }
    ASSERT_TRUE(eventually(
        [&] { return prefs->locale() == QStringLiteral("de") && rebuiltSince(version); }));
    EXPECT_EQ(navigator()->routes(), stack) << "the onboarding was replaced";
    EXPECT_EQ(navigator()->top()->objectName(), QStringLiteral("onboardingScreen"));
    EXPECT_TRUE(showsText(texts().languageSelect()));
    EXPECT_NE(texts().languageSelect(), QStringLiteral("Select language"));
}

TEST_P(RebuildPathsTest, TheChangeRebuildsAndKeepsTheStack) {
    const Path& path = GetParam();
    openSettingsOverATask();
    const QList<Route*> below = navigator()->routes();
    ASSERT_EQ(below.size(), 3);
    const int version = app->builtVersion();

    path.change(*this);
    // The stores finish on their workers: the change is in once it is applied and built.
    const QString expectedTop = QString::fromLatin1(path.top);
    EXPECT_TRUE(eventually([&] {
        return path.applied(*this) && rebuiltSince(version) && top() == expectedTop;
    })) << "not applied, not rebuilt or another route on top";
    EXPECT_EQ(top(), expectedTop);
    const QList<Route*> now = navigator()->routes();
    ASSERT_GE(now.size(), below.size());
    EXPECT_EQ(now.mid(0, below.size()), below) << "a page under the change was replaced";
    EXPECT_EQ(below[1]->content()->objectName(), QStringLiteral("fullScreenTask"));

    // A second change from the same place rebuilds again over the same stack.
    const int again = app->builtVersion();
    Themes::bump();
    ASSERT_TRUE(eventually([&] { return rebuiltSince(again); }));
    EXPECT_EQ(navigator()->routes(), now);
}

// Applies the built-in theme "Charcoal" (or the first one when the set has none of that name).
void applyDefaultTheme(RunningFrameTest& t) {
    t.press(texts().defaultThemes());
    ASSERT_EQ(t.top(), QStringLiteral("defaultThemesSheet"));
    const QList<ThemeModel> builtIn = RemoteConfigService::instance().defaultThemeModels();
    ASSERT_FALSE(builtIn.isEmpty());
    ThemeModel chosen = builtIn.first();
    for (const ThemeModel& m : builtIn)
        if (m.name == QStringLiteral("Charcoal"))
            chosen = m;
    t.appliedPrimary = chosen.primaryColor;
    t.clickButton(texts().apply() + QStringLiteral(" ") + chosen.name);
}

void applySavedTheme(RunningFrameTest& t) {
    ThemeModel dusk;
    dusk.name = QStringLiteral("Dusk");
    dusk.primaryColor = QColor::fromRgba(0xFF112233);
    dusk.fontColor = QColor::fromRgba(0xFFEEDDCC);
    dusk.background = QColor::fromRgba(0xFF445566);
    t.appliedPrimary = dusk.primaryColor;
    test::waitFor(t.scope->themes().addTheme(dusk));
    t.press(texts().mytheme());
    t.press(QStringLiteral("Dusk"));  // opens the row
    t.clickButton(texts().apply());
}

// The text size's slider moved two steps from the keyboard.
void stepTextSize(RunningFrameTest& t) {
    t.press(texts().accessibility());
    auto* page = qobject_cast<AccessibilityPage*>(t.navigator()->top());
    ASSERT_NE(page, nullptr);
    page->slider()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->slider(), Qt::Key_Right);
    t.settle();
    QTest::keyClick(page->slider(), Qt::Key_Right);
    t.settle();
}

void switchOn(RunningFrameTest& t, AppSwitchListTile* (AccessibilityPage::*row)() const) {
    t.press(texts().accessibility());
    auto* page = qobject_cast<AccessibilityPage*>(t.navigator()->top());
    ASSERT_NE(page, nullptr);
    QWidget* control = (page->*row)()->switchControl();
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Space);
    t.settle();
}

bool onAccessibilityPage(RunningFrameTest& t) {
    return t.top() == QStringLiteral("accessibilityPage");
}

const Path paths[] = {
    {"language",
     [](RunningFrameTest& t) {
         t.press(texts().languageSelect());
         ASSERT_EQ(t.top(), QStringLiteral("languageSheet"));
         t.clickButton(QStringLiteral("Deutsch"));
     },
     "settingsPage",
     [](RunningFrameTest& t) {
         return t.prefs->locale() == QStringLiteral("de") &&
                texts().settings() != QStringLiteral("Settings") && t.showsText(texts().settings());
     }},
    {"defaultTheme", applyDefaultTheme, "settingsPage",
     [](RunningFrameTest& t) {
         return Themes::primary == t.appliedPrimary;
     }},
    {"savedTheme", applySavedTheme, "settingsPage",
     [](RunningFrameTest& t) {
         return Themes::primary == t.appliedPrimary;
     }},
    {"themeEditor",
     [](RunningFrameTest& t) {
         t.press(texts().createTheme());
         t.pressOnTop(texts().apply());
     },
     "settingsPage",
     [](RunningFrameTest& t) {
         return t.prefs->primaryColor().has_value();
     }},
    {"backgroundImage",
     [](RunningFrameTest& t) {
         t.picker->answers = {t.pictureFile(QStringLiteral("picked.png"))};
         t.press(texts().pickBackgroundImage());
     },
     "settingsPage",
     [](RunningFrameTest& t) {
         return t.prefs->imagePath().has_value();
     }},
    {"imageFit",
     [](RunningFrameTest& t) {
         t.press(texts().changeImageFit());
         t.press(texts().fitWidth(), Qt::Key_Space, Qt::NoModifier, QAccessible::CheckBox);
     },
     "settingsPage",
     [](RunningFrameTest& t) {
         return t.prefs->imageFit() == 2;
     }},
    {"deleteImage",
     [](RunningFrameTest& t) {
         test::waitFor(ImageStorage::save(t.pictureFile(QStringLiteral("old.png")),
                                          QStringLiteral("bg_1.png")));
         test::waitFor(t.prefs->setImagePath(QStringLiteral("bg_1.png")));
         t.press(texts().deleteImage());
         t.clickButton(texts().yes());
     },
     "settingsPage",
     [](RunningFrameTest& t) {
         return !t.prefs->imagePath().has_value();
     }},
    {"textSize", stepTextSize, "accessibilityPage",
     [](RunningFrameTest& t) {
         return onAccessibilityPage(t) &&
                std::abs(t.scope->accessibility().state().fontScale - 1.1) < 1e-9 &&
                std::abs(t.app->textScale() - 1.1) < 1e-9;
     }},
    {"boldText", [](RunningFrameTest& t) { switchOn(t, &AccessibilityPage::boldRow); },
     "accessibilityPage",
     [](RunningFrameTest& t) {
         return t.app->boldText();
     }},
    {"largerTapTargets", [](RunningFrameTest& t) { switchOn(t, &AccessibilityPage::tapRow); },
     "accessibilityPage",
     [](RunningFrameTest& t) {
         return t.scope->accessibility().state().largerTapTargets;
     }},
    {"resetAccessibility",
     [](RunningFrameTest& t) {
         test::waitFor(t.scope->accessibility().setFontScale(1.3));
         t.press(texts().accessibility());
         t.press(texts().resetToDefaults());
         t.pressOnTop(texts().resetToDefaults());
     },
     "accessibilityPage",
     [](RunningFrameTest& t) {
         return std::abs(t.scope->accessibility().state().fontScale - 1.0) < 1e-9;
     }},
    {"startScreen",
     [](RunningFrameTest& t) {
         t.press(texts().startScreen());
         t.pressOnTop(texts().calendar(), QAccessible::CheckBox);
         Themes::bump();  // the start tab rebuilds nothing itself: the next change does
     },
     "settingsPage",
     [](RunningFrameTest& t) {
         return t.scope->homeStartScreen().state() == 3;
     }},
};

void PrintTo(const Path& path, std::ostream* out) {
    *out << path.name;
}

INSTANTIATE_TEST_SUITE_P(FromEveryPlace, RebuildPathsTest, ::testing::ValuesIn(paths),
                         [](const ::testing::TestParamInfo<Path>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace brevola::test
