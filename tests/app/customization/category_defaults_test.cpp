// The per-category defaults: the chip rules as tables, the list page with no categories and
// with categories in every state, and the editor's road from a row to a stored entry and
// back to none; categories without a key neither open nor save.

#include "tests/app/customization/customization_fixture.h"

#include "views/customization/category_defaults_rules.h"
#include "views/customization/customization_app_bar.h"
#include "widgets/app_switch.h"
#include "widgets/empty_state.h"

#include <QComboBox>
#include <QLabel>

namespace brevola::test {
namespace {

// Checks category defaults from the text rules up to the stored entry. The first test feeds fixed
// tables to the label and normalising functions without any window; the others drive the list page
// and its editor through the navigator. A row opens an editor that works on its own values, and
// saving writes them under the category's key. Stored results are read through a second preference
// service, so they show what was written out and not just what is held in memory. Categories must
// be loaded before the list page opens, which the shared helper does.
TEST(CategoryDefaultsRules, ChipLabelsAndTheRepeatTextsTheEditorHolds) {
    S::load(AppLocale::fromName(QStringLiteral("en")));
    // A length outside the listed steps still gets a label: 7 minutes reads "1 day", just as 1440
    // does.
    for (const auto& [minutes, label] :
         {std::pair{0, "At time"}, std::pair{15, "15 minutes"}, std::pair{60, "1 hour"},
          std::pair{1440, "1 day"}, std::pair{7, "1 day"}})
        EXPECT_EQ(reminderShort(minutes), QString::fromUtf8(label)) << minutes;
    EXPECT_EQ(repeatShort(QStringLiteral("R1;f=D")), QStringLiteral("Daily"));
    EXPECT_EQ(repeatShort(QStringLiteral("R1;f=W")), QStringLiteral("Weekly"));
    EXPECT_EQ(repeatShort(QStringLiteral("R1;f=Y")), QStringLiteral("Monthly"));
    EXPECT_EQ(repeatLabel(std::nullopt), QStringLiteral("None"));

    // Normalising gives one of the plain texts the editor can hold, or nothing. A bare word is
    // matched in any letter case, so "WEEKLY" becomes "R1;f=W", and a plain text passes through
    // unchanged. Blank text, an interval, chosen weekdays, a yearly date or an unknown part gives
    // no value; nothing is cut down to the nearest plain repeat.
    const std::optional<QString> none;
    struct Case {
        std::optional<QString> text;
        std::optional<QString> normal;
    };
    for (const Case& c :
         {Case{QStringLiteral("weekly"), QStringLiteral("R1;f=W")},
          Case{QStringLiteral("WEEKLY"), QStringLiteral("R1;f=W")},
          Case{QStringLiteral("daily"), QStringLiteral("R1;f=D")},
          Case{QStringLiteral("R1;f=D"), QStringLiteral("R1;f=D")},
          Case{QStringLiteral("R1;f=M"), QStringLiteral("R1;f=M")}, Case{std::nullopt, none},
          Case{QStringLiteral("   "), none}, Case{QStringLiteral("R1;f=Y;mo=3;md=4"), none},
          Case{QStringLiteral("R1;f=W;d=MO,WE"), none}, Case{QStringLiteral("R1;f=D;i=2"), none},
          Case{QStringLiteral("R1;zz"), none}})
        EXPECT_EQ(normalizeRepeat(c.text), c.normal) << c.text.value_or("(none)").toStdString();

    // Reduces the chips to their labels, so that both the choice of chips and their order are
    // compared.
    const auto labels = [](const std::optional<CategoryDefaultsModel>& d) {
        QStringList out;
        for (const DefaultChip& c : defaultChips(d)) out << c.label;
        return out;
    };
    // No entry at all and an entry that only turns notifications off both give no chips.
    EXPECT_EQ(labels(std::nullopt), QStringList());
    EXPECT_EQ(labels(CategoryDefaultsModel{.notificationsOn = false}), QStringList());
    EXPECT_EQ(labels(CategoryDefaultsModel{.defaultPriority = 1}), QStringList{"Favorite"});
    EXPECT_EQ(labels(CategoryDefaultsModel{.notificationsOn = true}),
              QStringList{"Default Notifications"});
    // Priority 0 gives the same Favorite chip as priority 1: a priority that is set counts,
    // whatever its number here. The order is fixed as priority, notifications, reminder, repeat,
    // which differs from the order of the fields.
    EXPECT_EQ(labels(CategoryDefaultsModel{.defaultReminderMinutes = 60,
                                           .defaultPriority = 0,
                                           .notificationsOn = true,
                                           .defaultRepeatPattern = QStringLiteral("R1;f=M")}),
              (QStringList{"Favorite", "Default Notifications", "1 hour", "Monthly"}));
}

// Adds the steps these tests share: opening the list page, reading a row, picking in a combo box
// and reading a stored entry.
class CategoryDefaultsTest : public CustomizationTest {
protected:
    // Loads the categories before showing the page, so its rows are there once the loop has
    // settled. A failed check here does not stop the test, because a fatal assertion cannot be
    // used in a function that returns a value; the result may be null and callers that need it
    // check again.
    CategoryDefaultsPage* open() {
        test::waitFor(scope->categories().loadCategories());
        showCategoryDefaultsPage(base);
        settle();
        auto* page = top<CategoryDefaultsPage>();
        EXPECT_TRUE(page);
        return page;
    }
    // Reads the text offered to assistive tools, which joins the name and the chip labels with
    // commas, so one comparison covers the whole row.
    static QString rowText(CategoryDefaultsPage* page, int row) {
        return page->rowsModel()->index(row).data(Qt::AccessibleTextRole).toString();
    }
    // Acts as a user picking an entry. Setting the index in code does not emit activated, which Qt
    // keeps for user choices, so the signal is sent by hand after the index has changed. An
    // unknown label gives index -1 and fails before the box is touched.
    static void choose(QComboBox* box, const QString& label) {
        const int i = box->findText(label);
        ASSERT_GE(i, 0) << label.toStdString();
        box->setCurrentIndex(i);
        Q_EMIT box->activated(i);
    }
    // Builds a fresh preference service on every call, so it sees only what has reached the
    // folder. No value means there is no entry for the key, which differs from an entry whose
    // fields are unset.
    std::optional<CategoryDefaultsModel> storedFor(const QString& key) {
        for (const auto& [k, v] : reopenedPrefs()->categoryDefaults())
            if (k == key)
                return v;
        return std::nullopt;
    }
};

TEST_F(CategoryDefaultsTest, WithoutCategoriesOnlyTheEmptyStateShows) {
    CategoryDefaultsPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->showsEmptyState());
    EXPECT_EQ(page->emptyState()->textLabel()->text(),
              QStringLiteral("Select a category to configure defaults"));
    // The hint and the list give way to the empty state; they are not shown empty beside it.
    EXPECT_FALSE(page->hint()->isVisible());
    EXPECT_FALSE(page->listView()->isVisible());
}

TEST_F(CategoryDefaultsTest, FromARowThroughTheEditorToStoredChipsAndBackToNone) {
    addCategory(QStringLiteral("Work"), QStringLiteral("reading"));
    addCategory(QStringLiteral("Home"), QStringLiteral("not-a-key"));
    const QString home = scope->categories().state().at(1).categoryID;
    // An entry that holds nothing but notifications switched off. It is stored, yet its row below
    // still reads "No defaults set", as it yields no chip.
    const CategoryDefaultsModel onlyOff{.categoryId = home, .notificationsOn = false};
    test::waitFor(scope->categoryDefaults().setFor(home, onlyOff));
    CategoryDefaultsPage* page = open();
    EXPECT_FALSE(page->showsEmptyState());
    EXPECT_TRUE(page->hint()->isVisible());
    EXPECT_EQ(page->hint()->text(), QStringLiteral("Auto-fill values when picking a category"));
    ASSERT_EQ(page->rowsModel()->rowCount(), 2);
    EXPECT_EQ(rowText(page, 0), QStringLiteral("Work, No defaults set"));
    EXPECT_EQ(rowText(page, 1), QStringLiteral("Home, No defaults set"));
    EXPECT_EQ(unnamedControlsIn(page), QStringList());

    // Enter on the first row opens its editor with nothing chosen.
    const QString work = scope->categories().state().at(0).categoryID;
    // The key press acts on the list's current row, so focus and current index are set first.
    page->listView()->setFocus();
    page->listView()->setCurrentIndex(page->rowsModel()->index(0));
    key(page->listView(), Qt::Key_Return);
    auto* editor = top<CategoryDefaultsEditor>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<CustomizationAppBar*>()->title(), QStringLiteral("Work"));
    EXPECT_EQ(editor->reminderBox()->currentText(), QStringLiteral("None"));
    EXPECT_EQ(editor->priorityBox()->currentText(), QStringLiteral("None"));
    EXPECT_EQ(editor->repeatBox()->currentText(), QStringLiteral("None"));
    EXPECT_FALSE(editor->notificationsSwitch()->value());
    EXPECT_EQ(unnamedControlsIn(editor), QStringList());

    choose(editor->reminderBox(), QStringLiteral("1 day"));
    choose(editor->priorityBox(), QStringLiteral("Favorite"));
    choose(editor->repeatBox(), QStringLiteral("Weekly"));
    click(editor->notificationsSwitch());
    EXPECT_TRUE(editor->notificationsSwitch()->value());
    EXPECT_FALSE(storedFor(work)) << "nothing is stored before Save";
    click(editor->saveButton());
    // The store finishes on another thread, so the loop runs until the editor has gone. Comparing
    // the pointer shows that the same list page is back, not a new one.
    EXPECT_TRUE(until([&] { return top<CategoryDefaultsPage>() == page; }))
        << "Save closes the editor";
    EXPECT_EQ(storedFor(work),
              (CategoryDefaultsModel{.categoryId = work,
                                     .defaultReminderMinutes = 1440,
                                     .defaultPriority = 1,
                                     .notificationsOn = true,
                                     .defaultRepeatPattern = QStringLiteral("R1;f=W")}));
    // The list row has followed the save without the page being opened again.
    EXPECT_EQ(rowText(page, 0),
              QStringLiteral("Work, Favorite, Default Notifications, 1 day, Weekly"));

    // Opened again it shows what is stored; all None and off removes the entry.
    page->openRow(0);
    settle();
    editor = top<CategoryDefaultsEditor>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->reminderBox()->currentText(), QStringLiteral("1 day"));
    EXPECT_EQ(editor->repeatBox()->currentText(), QStringLiteral("Weekly"));
    EXPECT_TRUE(editor->notificationsSwitch()->value());
    choose(editor->reminderBox(), QStringLiteral("None"));
    choose(editor->priorityBox(), QStringLiteral("None"));
    choose(editor->repeatBox(), QStringLiteral("None"));
    // The switch was stored as on, so one press of Space turns it off; this also covers the
    // keyboard, where the first pass used a click.
    editor->notificationsSwitch()->setFocus();
    key(editor->notificationsSwitch(), Qt::Key_Space);
    click(editor->saveButton());
    EXPECT_TRUE(until([&] { return top<CategoryDefaultsPage>() == page; }));
    // The entry must be gone both from the written preferences and from the live state. An entry
    // left with all fields empty would fail here.
    EXPECT_FALSE(storedFor(work));
    EXPECT_FALSE(scope->categoryDefaults().getFor(work));
    EXPECT_EQ(rowText(page, 0), QStringLiteral("Work, No defaults set"));

    // Back discards the working values.
    page->openRow(1);
    settle();
    editor = top<CategoryDefaultsEditor>();
    ASSERT_TRUE(editor);
    // Changes a working value first, so that leaving without a save has something to discard. The
    // whole stored entry is compared afterwards, so a reminder of 0 written by mistake would show.
    choose(editor->reminderBox(), QStringLiteral("At time"));
    click(editor->findChild<CustomizationAppBar*>()->backButton());
    EXPECT_EQ(top<CategoryDefaultsPage>(), page);
    EXPECT_EQ(storedFor(home), onlyOff);
}

// Covers two stored repeats. The word "monthly" is turned into "R1;f=M" when the editor opens,
// while a weekly repeat tied to Monday has no plain form and shows as None.
TEST_F(CategoryDefaultsTest, AStoredRepeatTheEditorCannotHoldShowsNone) {
    addCategory(QStringLiteral("Gym"));
    // This local name hides the fixture's key() helper for the rest of the test.
    const QString key = scope->categories().state().first().categoryID;
    test::waitFor(scope->categoryDefaults().setFor(
        key, CategoryDefaultsModel{.categoryId = key,
                                   .defaultRepeatPattern = QStringLiteral("monthly")}));
    CategoryDefaultsPage* page = open();
    EXPECT_EQ(rowText(page, 0), QStringLiteral("Gym, Monthly"));
    page->openRow(0);
    settle();
    auto* editor = top<CategoryDefaultsEditor>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->repeatBox()->currentText(), QStringLiteral("Monthly"));
    EXPECT_EQ(editor->working().defaultRepeatPattern, QStringLiteral("R1;f=M"));
    // Leaves the editor without saving, so the stored text is still the bare word.
    nav->pop();
    settle();

    // Replaces the entry while the list page stays open; the editor opened next must show the new
    // text and not the earlier Monthly.
    test::waitFor(scope->categoryDefaults().setFor(
        key, CategoryDefaultsModel{.categoryId = key,
                                   .defaultRepeatPattern = QStringLiteral("R1;f=W;d=MO")}));
    page->openRow(0);
    settle();
    editor = top<CategoryDefaultsEditor>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->repeatBox()->currentText(), QStringLiteral("None"));
}

TEST_F(CategoryDefaultsTest, ACategoryWithoutAKeyNeitherOpensNorSaves) {
    CategoriesModel keyless;
    keyless.id = 99;
    keyless.categoryID.clear();
    keyless.name = QStringLiteral("Loose");
    // The editor is built directly, because the list page refuses to open a category without a
    // key, as the last part of this test checks.
    auto* editor = new CategoryDefaultsEditor(scope.get(), keyless);
    nav->open(editor);
    settle();
    choose(editor->priorityBox(), QStringLiteral("Favorite"));
    click(editor->saveButton());
    // A real choice was made, so the save is refused for the missing key and not for want of
    // values. The editor stays on top and no entry appears under an empty key.
    EXPECT_EQ(top<CategoryDefaultsEditor>(), editor) << "stays open";
    EXPECT_TRUE(scope->categoryDefaults().state().empty());
    nav->pop();
    settle();

    CategoryDefaultsPage* page = open();
    // Puts the keyless row into the model by hand. No categories exist here, so the page itself
    // would have no row to open.
    page->rowsModel()->setRecords({CategoryDefaultsRow{keyless.id, keyless, std::nullopt}});
    page->openRow(0);
    settle();
    EXPECT_EQ(top<CategoryDefaultsPage>(), page);
}

}  // namespace
}  // namespace brevola::test
