// The editor-form customisation page as a user drives it: the count lines of the defaults,
// hiding a section by its row and by its switch (stored at once, read again at the next
// start), the reset of one tab with its question, and the chips and swipes.

#include "tests/app/customization/customization_fixture.h"

#include "widgets/app_switch.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola::test {
namespace {

// Each test drives the real page through its widgets, then compares three places a choice must
// agree in: the count line, the live state in the scope and the preferences as a fresh start would
// read them.
class ModalCustomizationTest : public CustomizationTest {
protected:
    // The page is read from the top of the stack only after settling. A missing page is reported
    // with EXPECT because the fatal gtest assertions need a function returning void, so a null
    // pointer can reach the caller.
    ModalCustomizationPage* open() {
        showModalCustomizationPage(base);
        settle();
        auto* page = top<ModalCustomizationPage>();
        EXPECT_TRUE(page);
        return page;
    }
    static QString count(ModalCustomizationPage* page, int tab) {
        return page->entityTab(tab)->countLine()->text();
    }
    static QStringList labels(ModalCustomizationPage* page, int tab) {
        QStringList out;
        for (ModalSectionTile* t : page->entityTab(tab)->tiles()) out << t->label()->text();
        return out;
    }
    // Matches the whole label text, so the lookup depends on the displayed wording. It returns
    // null when no tile carries that label, which the caller has to rule out before using it.
    static ModalSectionTile* tile(ModalCustomizationPage* page, int tab, const QString& label) {
        for (ModalSectionTile* t : page->entityTab(tab)->tiles())
            if (t->label()->text() == label)
                return t;
        return nullptr;
    }
    // Reads reopened preferences instead of the scope's live state, so it answers what has reached
    // storage. A write may land a little later than the click, which is why the tests poll this
    // through until().
    bool storedVisible(SectionKey key) {
        return reopenedPrefs()->modalCustomizationConfig().isVisible(key);
    }
};

TEST_F(ModalCustomizationTest, DefaultsCountEveryTabAndTheEventTabStartsWithItsType) {
    ModalCustomizationPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("Customize Creation Forms"));
    EXPECT_EQ(count(page, 0), QStringLiteral("8 / 8 visibility"));
    EXPECT_EQ(count(page, 1), QStringLiteral("3 / 3 visibility"));
    EXPECT_EQ(count(page, 2), QStringLiteral("5 / 5 visibility"));
    EXPECT_EQ(count(page, 3), QStringLiteral("7 / 7 visibility"));
    // The list comparison is sensitive to order, so moving a section fails here even when the
    // counts above still hold.
    EXPECT_EQ(labels(page, 0), (QStringList{"AI banner", "Favorite", "Repeat", "Date", "Reminder",
                                            "Camera", "Gallery", "Category"}));
    EXPECT_EQ(labels(page, 3), (QStringList{"Event type", "Start", "End", "Start time", "End time",
                                            "Reminder", "All day"}));
    EXPECT_EQ(page->currentTab(), 0);
    EXPECT_TRUE(page->chip(0)->selected());
    EXPECT_EQ(unnamedControlsIn(page), QStringList());
}

TEST_F(ModalCustomizationTest, ARowOrItsSwitchHidesASectionAtOnceAndTheChoiceIsStored) {
    ModalCustomizationPage* page = open();
    ModalSectionTile* gallery = tile(page, 0, QStringLiteral("Gallery"));
    ASSERT_TRUE(gallery);
    // A click on the row (not on its switch) flips it.
    QTest::mouseClick(gallery, Qt::LeftButton, {}, QPoint(gallery->width() / 2, 10));
    settle();
    // One of the eight sections is now hidden. The count line, the switch and the state are
    // checked separately, since each could lag behind the others.
    EXPECT_EQ(count(page, 0), QStringLiteral("7 / 8 visibility"));
    EXPECT_FALSE(gallery->switchControl()->value());
    EXPECT_FALSE(scope->modalCustomization().state().isVisible(SectionKey::taskGallery));
    EXPECT_TRUE(until([&] { return !storedVisible(SectionKey::taskGallery); }))
        << "read again at the next start";

    // The switch from the keyboard: Space shows it again; the row keeps its widget.
    AppSwitch* control = gallery->switchControl();
    control->setFocus();
    key(control, Qt::Key_Space);
    // Comparing pointers shows that the tile was updated in place. If the rows were rebuilt on
    // each change, the tile and switch pointers taken earlier would dangle and the keyboard focus
    // would be lost.
    EXPECT_EQ(tile(page, 0, QStringLiteral("Gallery")), gallery);
    EXPECT_TRUE(control->value());
    EXPECT_EQ(count(page, 0), QStringLiteral("8 / 8 visibility"));
    EXPECT_TRUE(until([&] { return storedVisible(SectionKey::taskGallery); }));
}

TEST_F(ModalCustomizationTest, ResetAsksAndRestoresOnlyTheCurrentTab) {
    ModalCustomizationPage* page = open();
    // The sections are hidden through the scope while the page is already open, so the page has to
    // follow changes it did not make itself. Two of three note sections go, giving 1 / 3, and one
    // of five list sections, giving 4 / 5.
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::note, SectionKey::noteFavorite, false));
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::note, SectionKey::noteCategory, false));
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::list, SectionKey::listAi, false));
    settle();
    click(page->chip(1));
    // The reset acts on the current tab, so everything below would test the wrong tab if the chip
    // had not switched; hence the fatal assertion.
    ASSERT_EQ(page->currentTab(), 1);
    EXPECT_EQ(count(page, 1), QStringLiteral("1 / 3 visibility"));

    // Cancel, then Escape: nothing changes.
    for (const QString& answer : {QStringLiteral("Cancel"), QString()}) {
        click(page->resetButton());
        EXPECT_EQ(GenericDialog::openOver(window.get())->titleLabel()->text(),
                  QStringLiteral("Reset to defaults"));
        answerDialog(answer);
        EXPECT_FALSE(GenericDialog::openOver(window.get()));
        EXPECT_EQ(count(page, 1), QStringLiteral("1 / 3 visibility"));
    }
    click(page->resetButton());
    answerDialog(QStringLiteral("Reset to defaults"));
    EXPECT_TRUE(until([&] { return count(page, 1) == QStringLiteral("3 / 3 visibility"); }));
    // Waits for the reset to be stored, not merely shown. The single snapshot taken below would
    // otherwise be able to catch the preferences before the write.
    EXPECT_TRUE(until([&] {
        return reopenedPrefs()->modalCustomizationConfig().isVisible(SectionKey::noteFavorite);
    }));
    EXPECT_EQ(count(page, 2), QStringLiteral("4 / 5 visibility")) << "the list tab is left";
    const ModalCustomizationConfig stored = reopenedPrefs()->modalCustomizationConfig();
    EXPECT_TRUE(stored.isVisible(SectionKey::noteFavorite));
    EXPECT_FALSE(stored.isVisible(SectionKey::listAi));
    // Confirming the reset closes the dialog but leaves the page open.
    EXPECT_EQ(top<ModalCustomizationPage>(), page);
}

TEST_F(ModalCustomizationTest, ChipsAndSwipesMoveBetweenTabsAndBackLeaves) {
    ModalCustomizationPage* page = open();
    // A swipe to the left over the rows goes one tab on; it does not flip the row under it.
    QWidget* row = page->entityTab(0)->tiles().first();
    // The point is measured on the first row of tab 0 and reused for the rows of the later tabs.
    // In a row 400 wide the press lands at x = 380 and the release at x = 260.
    const QPoint from(row->width() - 20, row->height() / 2);
    // Three swipes lead from tab 0 to tab 3. The row under the pointer is looked up again in each
    // round, because the previous swipe changed the current tab.
    for (int step = 0; step < 3; ++step) {
        QWidget* under = page->entityTab(page->currentTab())->tiles().first();
        QTest::mousePress(under, Qt::LeftButton, {}, from);
        // A move has no button of its own, so the held left button is passed in the set of pressed
        // buttons; that is what makes the event part of a drag. The event can live on the stack
        // because sendEvent delivers it before returning.
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(120, 0)),
                         under->mapToGlobal(QPointF(from - QPoint(120, 0))), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(under, &move);
        QTest::mouseRelease(under, Qt::LeftButton, {}, from - QPoint(120, 0));
        settle();
    }
    EXPECT_EQ(page->currentTab(), 3);
    EXPECT_TRUE(page->chip(3)->selected());
    EXPECT_FALSE(page->chip(0)->selected());
    // Tabs 0, 1 and 2 each had one swipe start on their first row, so a swipe mistaken for a click
    // would leave one of these counts one short.
    EXPECT_EQ(count(page, 0), QStringLiteral("8 / 8 visibility"));
    EXPECT_EQ(count(page, 1), QStringLiteral("3 / 3 visibility"));
    EXPECT_EQ(count(page, 2), QStringLiteral("5 / 5 visibility"));

    // The selected chip again does nothing; another chip from the keyboard moves there.
    click(page->chip(3));
    EXPECT_EQ(page->currentTab(), 3);
    EXPECT_TRUE(page->chip(3)->selected());
    page->chip(1)->setFocus();
    key(page->chip(1), Qt::Key_Space);
    EXPECT_EQ(page->currentTab(), 1);

    click(page->appBar()->backButton());
    EXPECT_EQ(nav->top(), base);
}

}  // namespace
}  // namespace brevola::test
