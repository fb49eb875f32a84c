// The customisation notifiers over real preferences.

#include "notifier_fixture.h"

#include "themes/themes.h"
#include "view_models/notifiers/accessibility_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

using CustomisationNotifiersTest = test::NotifierTest;

TEST_F(CustomisationNotifiersTest, TheFontScaleIsLimitedBeforeItIsStoredAndShown) {
    struct Case {
        double asked;
        double kept;
    };
    AccessibilityNotifier a11y{prefs};
    // Only the difference is compared, since the version is reached through a static function and
    // may already have been raised by other tests.
    const int before = Themes::versionNotifier().value();
    // 2.0 is cut to 1.5 and 0.5 is lifted to 0.85, while 1.2 lies inside the range and stays.
    for (const Case c : {Case{2.0, 1.5}, Case{0.5, 0.85}, Case{1.2, 1.2}}) {
        test::waitFor(a11y.setFontScale(c.asked));
        EXPECT_EQ(a11y.state().fontScale, c.kept);
        EXPECT_EQ(prefs->a11yFontScale(), c.kept);
    }
    // Counted before the reset below; each of the three calls raises the version by one, also
    // those whose value was limited.
    EXPECT_EQ(Themes::versionNotifier().value() - before, 3);
    test::waitFor(a11y.resetToDefaults());
    EXPECT_EQ(a11y.state(), AccessibilityPrefs{});
}

TEST_F(CustomisationNotifiersTest, AFailedStoreLeavesEveryStateAsStored) {
    AccessibilityNotifier a11y{prefs};
    DefaultCategoryNotifier chosen{prefs};
    CategoryDefaultsNotifier defaults{prefs};
    ModalCustomizationNotifier modal{prefs};
    // Comes after the notifiers are built, so they begin with readable preferences and meet the
    // failure when they write.
    breakPreferenceFile();
    EXPECT_ANY_THROW(test::waitFor(a11y.setBoldText(true)));
    EXPECT_ANY_THROW(test::waitFor(chosen.set(QStringLiteral("k"))));
    // These two show the change first; it goes again when the store fails.
    EXPECT_ANY_THROW(test::waitFor(defaults.setFor(QStringLiteral("k"), {.defaultPriority = 1})));
    EXPECT_ANY_THROW(test::waitFor(modal.resetEntityToDefaults(ModalEntity::task)));
    // Taken after the failed reset, so the last comparison tells whether the failed setVisible was
    // undone.
    const ModalCustomizationConfig stored = modal.state();
    EXPECT_ANY_THROW(test::waitFor(modal.setVisible(ModalEntity::task, SectionKey::taskAi, false)));
    EXPECT_FALSE(a11y.state().boldText);
    EXPECT_FALSE(chosen.state());
    EXPECT_TRUE(defaults.state().empty());
    EXPECT_EQ(modal.state(), stored);
}

TEST_F(CustomisationNotifiersTest, CategoryDefaultsKeepTheirPlaceAndAnEmptyModelRemovesItsKey) {
    CategoryDefaultsNotifier defaults{prefs};
    test::waitFor(defaults.setFor(QStringLiteral("a"), {.defaultPriority = 1}));
    test::waitFor(defaults.setFor(QStringLiteral("b"), {.notificationsOn = true}));
    // A second write for a known key replaces the entry where it stands: "a" stays at index 0 and
    // the size stays 2.
    test::waitFor(defaults.setFor(QStringLiteral("a"), {.defaultReminderMinutes = 15}));
    ASSERT_EQ(defaults.state().size(), 2u);
    EXPECT_EQ(defaults.state()[0].first, QStringLiteral("a"));
    EXPECT_EQ(defaults.getFor(QStringLiteral("a"))->defaultReminderMinutes, 15);
    // A model with nothing set is not stored as an empty entry; it takes the key out of the list.
    test::waitFor(defaults.setFor(QStringLiteral("a"), {}));
    EXPECT_FALSE(defaults.getFor(QStringLiteral("a")));
    // Compares the order of the entries as well as their values.
    EXPECT_EQ(prefs->categoryDefaults(), defaults.state());
}

TEST_F(CustomisationNotifiersTest, HidingASectionKeepsItsOrderAndTheOtherSheets) {
    ModalCustomizationNotifier modal{prefs};
    test::waitFor(modal.setVisible(ModalEntity::note, SectionKey::noteCategory, false));
    test::waitFor(modal.setVisible(ModalEntity::task, SectionKey::taskRepeat, false));
    // Resets the task sheet alone: the repeat section is visible again, while the category hidden
    // on the note sheet stays hidden.
    test::waitFor(modal.resetEntityToDefaults(ModalEntity::task));
    EXPECT_TRUE(modal.state().isVisible(SectionKey::taskRepeat));
    EXPECT_FALSE(modal.state().isVisible(SectionKey::noteCategory));
    EXPECT_EQ(prefs->modalCustomizationConfig(), modal.state());
}

}  // namespace
}  // namespace brevola
