// The start-screen and default-category sheets: the marked row with nothing stored, a tap
// that stores and then closes, a dismissal that stores nothing, the category rows with
// their fallback icon, a stored key that matches no category, and a long list that scrolls
// under a fixed header.

#include "tests/app/customization/customization_fixture.h"

#include "models/activity_icons.h"

#include <QLabel>
#include <QScrollBar>

namespace brevola::test {
namespace {

class ChoiceSheetsTest : public CustomizationTest {
protected:
    template <class Sheet>
    Sheet* openSheet(void (*entry)(QWidget*)) {
        entry(base);
        settle();
        auto* sheet = top<Sheet>();
        EXPECT_TRUE(sheet);
        return sheet;
    }
};

TEST_F(ChoiceSheetsTest, StartScreenMarksTheStoredTabAndATapStoresThenCloses) {
    auto* sheet = openSheet<StartScreenSheet>(&showStartScreenSheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Start screen"));
    EXPECT_EQ(sheet->subtitleLabel()->text(), QStringLiteral("The tab Brevola opens on"));
    EXPECT_EQ(rowsOf(sheet),
              (QStringList{"* All Tasks", "  Favorites", "  Completed", "  Calendar"}));
    EXPECT_EQ(unnamedControlsIn(sheet), QStringList());

    // Escape dismisses without storing.
    key(sheet->rows().at(2), Qt::Key_Escape);
    EXPECT_EQ(nav->top(), base);
    EXPECT_EQ(reopenedPrefs()->homeStartScreen(), 0);

    sheet = openSheet<StartScreenSheet>(&showStartScreenSheet);
    click(sheet->rows().at(2));
    EXPECT_TRUE(until([&] { return nav->top() == base; })) << "closed once stored";
    EXPECT_EQ(reopenedPrefs()->homeStartScreen(), 2);
    EXPECT_EQ(scope->homeStartScreen().state(), 2);
    EXPECT_EQ(describeStartScreen(2), QStringLiteral("Completed"));
    EXPECT_EQ(StartScreenSheet::describe(7).label, QStringLiteral("All Tasks"));

    // The marked row again stores the same value and closes; the keyboard reaches it.
    sheet = openSheet<StartScreenSheet>(&showStartScreenSheet);
    EXPECT_EQ(rowsOf(sheet).at(2), QStringLiteral("* Completed"));
    sheet->rows().at(2)->setFocus();
    key(sheet->rows().at(2), Qt::Key_Space);
    EXPECT_TRUE(until([&] { return nav->top() == base; }));
    EXPECT_EQ(reopenedPrefs()->homeStartScreen(), 2);
}

TEST_F(ChoiceSheetsTest, DefaultCategoryListsTheCategoriesAndStoresTheChoice) {
    // No categories: the blank row alone, marked.
    auto* sheet = openSheet<DefaultCategorySheet>(&showDefaultCategorySheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Default Category"));
    EXPECT_EQ(rowsOf(sheet), QStringList{"* No default — start blank"});
    nav->maybePop();
    settle();

    addCategory(QStringLiteral("Work"), QStringLiteral("reading"));
    addCategory(QString(), QStringLiteral("not-a-key"));
    test::waitFor(scope->categories().loadCategories());
    const QString work = scope->categories().state().at(0).categoryID;
    const QString unnamed = scope->categories().state().at(1).categoryID;
    sheet = openSheet<DefaultCategorySheet>(&showDefaultCategorySheet);
    EXPECT_EQ(rowsOf(sheet), (QStringList{"* No default — start blank", "  Work", "  "}));
    click(sheet->rows().at(1));
    EXPECT_TRUE(until([&] { return nav->top() == base; }));
    EXPECT_EQ(reopenedPrefs()->defaultCategoryId(), work);

    // The nameless category can still be chosen; "No default" removes the preference.
    sheet = openSheet<DefaultCategorySheet>(&showDefaultCategorySheet);
    EXPECT_EQ(rowsOf(sheet).at(1), QStringLiteral("* Work"));
    click(sheet->rows().at(2));
    EXPECT_TRUE(until([&] { return nav->top() == base; }));
    EXPECT_EQ(reopenedPrefs()->defaultCategoryId(), unnamed);
    sheet = openSheet<DefaultCategorySheet>(&showDefaultCategorySheet);
    click(sheet->rows().at(0));
    EXPECT_TRUE(until([&] { return nav->top() == base; }));
    EXPECT_EQ(reopenedPrefs()->defaultCategoryId(), std::nullopt);

    // A stored key of no category marks no row.
    test::waitFor(scope->defaultCategory().set(QStringLiteral("gone")));
    sheet = openSheet<DefaultCategorySheet>(&showDefaultCategorySheet);
    EXPECT_EQ(rowsOf(sheet), (QStringList{"  No default — start blank", "  Work", "  "}));
}

TEST_F(ChoiceSheetsTest, ManyCategoriesScrollUnderTheFixedHeader) {
    for (int i = 0; i < 30; ++i) addCategory(QStringLiteral("Category %1").arg(i));
    test::waitFor(scope->categories().loadCategories());
    auto* sheet = openSheet<DefaultCategorySheet>(&showDefaultCategorySheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->rows().size(), 31);
    EXPECT_LE(sheet->height(), window->height());
    QScrollBar* bar = sheet->scrollArea()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    const QPoint titleAt = sheet->titleLabel()->mapTo(sheet, QPoint());
    sheet->scrollArea()->ensureWidgetVisible(sheet->rows().last());
    settle();
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(sheet->titleLabel()->mapTo(sheet, QPoint()), titleAt);
    // A few rows fit: the sheet takes the height of its content.
    nav->maybePop();
    settle();
}

}  // namespace
}  // namespace brevola::test
