// The accessibility page: what it shows with nothing stored and with values out of range, the
// slider that follows a drag without storing and stores when let go (or at once from the
// keyboard), the two switches, the reset with its question; and, under the real root, that
// each stored change re-styles the live pages through the re-theme pass while the page stack
// and the page's own state stay.

#include "tests/app/customization/customization_fixture.h"
#include "tests/app/notifiers/recording_services.h"

#include "shell/my_app.h"
#include "shell/placeholder_page.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/app_switch.h"
#include "widgets/app_switch_list_tile.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

using namespace std::chrono_literals;

namespace brevola::test {
namespace {

class AccessibilityPageTest : public CustomizationTest {
protected:
    AccessibilityPage* open() {
        showAccessibilityPage(base);
        settle();
        auto* page = top<AccessibilityPage>();
        EXPECT_TRUE(page);
        return page;
    }
    AccessibilityPrefs stored() { return reopenedPrefs()->accessibilityPrefs(); }
};

TEST_F(AccessibilityPageTest, NothingStoredShowsOneHundredPercentAndBothSwitchesOff) {
    AccessibilityPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("Accessibility"));
    EXPECT_EQ(page->badge()->text(), QStringLiteral("100%"));
    EXPECT_EQ(page->slider()->value(), 100);
    EXPECT_FALSE(page->boldRow()->switchControl()->value());
    EXPECT_FALSE(page->tapRow()->switchControl()->value());
    EXPECT_EQ(page->previewText()->accessibleName(),
              QStringLiteral("Preview: this is how text will look."));
    EXPECT_EQ(page->previewText()->font().weight(), QFont::Medium);
    EXPECT_EQ(page->previewText()->font(), Themes::tokens().text(15, 500));
    EXPECT_EQ(page->resetButton()->accessibleName(), QStringLiteral("Reset to defaults"));
    EXPECT_EQ(unnamedControlsIn(page), QStringList());
}

TEST_F(AccessibilityPageTest, StoredValuesOutOfRangeShowTheNearestLimitUntilChanged) {
    for (const auto& [stored, percent] : {std::pair{2.0, 150}, std::pair{0.5, 85}}) {
        test::waitFor(prefs->setA11yFontScale(stored));
        scope.reset();
        AppScope::Options options;
        options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        options.prefs = prefs;
        scope = std::make_unique<AppScope>(std::move(options));
        AccessibilityPage* page = open();
        EXPECT_EQ(page->badge()->text(), QString::number(percent) + QStringLiteral("%"));
        EXPECT_EQ(page->slider()->value(), percent);
        EXPECT_EQ(prefs->a11yFontScale(), stored) << "left as stored until the next release";
        nav->pop();
        settle();
    }
}

TEST_F(AccessibilityPageTest, ADragFollowsWithoutStoringAndTheReleaseStores) {
    AccessibilityPage* page = open();
    QSlider* slider = page->slider();
    slider->setSliderDown(true);
    slider->setValue(148);  // snaps to the nearest step
    settle();
    EXPECT_EQ(page->badge()->text(), QStringLiteral("150%"));
    ASSERT_TRUE(page->dragScale());
    EXPECT_DOUBLE_EQ(*page->dragScale(), 1.5);
    EXPECT_EQ(prefs->a11yFontScale(), 1.0) << "nothing stored during the drag";
    slider->setSliderDown(false);  // the release
    EXPECT_TRUE(until([&] { return !page->dragScale(); }));
    EXPECT_DOUBLE_EQ(stored().fontScale, 1.5);
    EXPECT_DOUBLE_EQ(scope->accessibility().state().fontScale, 1.5);

    // A release without a change still stores (and bumps the theme).
    const int version = Themes::versionNotifier().value();
    slider->setSliderDown(true);
    slider->setSliderDown(false);
    EXPECT_TRUE(until([&] { return Themes::versionNotifier().value() == version + 1; }));

    // From the keyboard each step is stored at once, down to the lower end.
    slider->setFocus();
    key(slider, Qt::Key_Home);
    EXPECT_EQ(page->badge()->text(), QStringLiteral("85%"));
    EXPECT_TRUE(until([&] { return stored().fontScale == 0.85 && !page->dragScale(); }));
    key(slider, Qt::Key_Right);
    EXPECT_EQ(page->badge()->text(), QStringLiteral("90%"));
    EXPECT_TRUE(until([&] { return stored().fontScale == 0.9 && !page->dragScale(); }));
}

TEST_F(AccessibilityPageTest, SwitchesStoreAtOnceAndTheResetAsksFirst) {
    AccessibilityPage* page = open();
    click(page->boldRow()->switchControl());
    EXPECT_TRUE(until([&] { return page->boldRow()->switchControl()->value(); }));
    EXPECT_EQ(page->previewText()->font().weight(), QFont::Bold);
    // The row itself flips too.
    QTest::mouseClick(page->tapRow(), Qt::LeftButton, {}, QPoint(10, page->tapRow()->height() / 2));
    EXPECT_TRUE(until([&] { return page->tapRow()->switchControl()->value(); }));
    test::waitFor(scope->accessibility().setFontScale(1.2));
    settle();
    EXPECT_EQ(stored(), (AccessibilityPrefs{1.2, true, true}));

    for (const QString& answer : {QStringLiteral("Cancel"), QString()}) {
        click(page->resetButton());
        answerDialog(answer);
        EXPECT_EQ(stored(), (AccessibilityPrefs{1.2, true, true}));
        EXPECT_EQ(page->badge()->text(), QStringLiteral("120%"));
    }
    click(page->resetButton());
    answerDialog(QStringLiteral("Reset to defaults"));
    EXPECT_TRUE(until([&] { return scope->accessibility().state() == AccessibilityPrefs{}; }));
    EXPECT_EQ(stored(), AccessibilityPrefs{});
    EXPECT_EQ(page->badge()->text(), QStringLiteral("100%"));
    EXPECT_FALSE(page->boldRow()->switchControl()->value());
    EXPECT_FALSE(page->tapRow()->switchControl()->value());
}

// Under the real root: each change bumps the theme version; the root's rebuild re-styles the
// open pages (bold, larger tap targets, scaled text) and the stack stays as it was.
TEST_F(AccessibilityPageTest, ChangesReachTheLivePagesAndTheStackSurvives) {
    AppScope::Options options;
    options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
    options.prefs = prefs;
    auto rootScope = std::make_shared<AppScope>(std::move(options));
    rootScope->setPages({.onboarding = {},
                         .home = [](bool) -> QWidget* {
                             return new PlaceholderPage(QStringLiteral("homePage"),
                                                        QStringLiteral("Tasks"));
                         },
                         .signIn = {},
                         .localOnlyChoice = {}});
    auto rootWindow = std::make_unique<QWidget>();
    rootWindow->resize(480, 800);
    auto* app = new MyApp({.scope = rootScope, .signInPromptDelay = 1h}, rootWindow.get());
    app->resize(rootWindow->size());
    rootWindow->show();
    settle();
    Navigator* rootNav = app->navigator();
    ASSERT_EQ(rootNav->count(), 1);

    // The customisation page below, with a tab chosen, then the accessibility page on top.
    showModalCustomizationPage(rootNav->top());
    settle();
    auto* forms = qobject_cast<ModalCustomizationPage*>(rootNav->top());
    ASSERT_TRUE(forms);
    forms->setCurrentTab(2);
    showAccessibilityPage(forms);
    settle();
    QPointer<AccessibilityPage> page = qobject_cast<AccessibilityPage*>(rootNav->top());
    ASSERT_TRUE(page);
    QPointer<ModalCustomizationPage> below = forms;
    const int backBefore = page->appBar()->backButton()->width();
    const double titleBefore = forms->appBar()->titleLabel()->font().pointSizeF();
    EXPECT_FALSE(page->appBar()->titleLabel()->font().bold());

    int version = app->builtVersion();
    const auto rebuiltOnce = [&] {
        ++version;
        return until([&] { return app->builtVersion() == version; });
    };
    click(page->boldRow()->switchControl());
    ASSERT_TRUE(rebuiltOnce());
    EXPECT_TRUE(app->boldText());
    EXPECT_TRUE(page->appBar()->titleLabel()->font().bold());
    EXPECT_TRUE(forms->appBar()->titleLabel()->font().bold()) << "the page below too";

    click(page->tapRow()->switchControl());
    ASSERT_TRUE(rebuiltOnce());
    EXPECT_GT(page->appBar()->backButton()->width(), backBefore);

    page->slider()->setFocus();
    key(page->slider(), Qt::Key_End);
    ASSERT_TRUE(rebuiltOnce());
    EXPECT_DOUBLE_EQ(app->textScale(), 1.5);
    EXPECT_NEAR(forms->appBar()->titleLabel()->font().pointSizeF(), titleBefore * 1.5, 0.05);

    ASSERT_TRUE(page) << "a rebuild closed the page";
    ASSERT_TRUE(below);
    EXPECT_EQ(rootNav->count(), 3);
    EXPECT_EQ(rootNav->top(), page.data());
    EXPECT_EQ(below->currentTab(), 2) << "the page below kept its state";
    EXPECT_EQ(page->badge()->text(), QStringLiteral("150%"));

    // Escape goes back through the stack, one page at a time.
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    EXPECT_EQ(rootNav->top(), below.data());
    rootWindow.reset();
    settle();
}

}  // namespace
}  // namespace brevola::test
