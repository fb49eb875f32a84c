// A note card as a screen reader drives it: the card's press opens the note, its edit and
// delete buttons are its children and run as F2 and Delete do, and the snackbar's Undo brings
// the deleted card back.
#include "tests/app/notes/notes_fixture.h"
#include "tests/support/accessibility_tree.h"
#include "views/notes/note_bottomsheet.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using NoteCardsForAScreenReader = NotesTest;

TEST_F(NoteCardsForAScreenReader, OpenEditDeleteAndUndoThroughTheCardsActions) {
    add(note(QStringLiteral("Groceries")));
    NotesScreen* screen = showSection();
    NotesGridView* grid = screen->grid(0)->view();
    const QString press = QAccessibleActionInterface::pressAction();
    auto card = [&] {
        return QAccessible::queryAccessibleInterface(grid)->child(0);
    };
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->text(QAccessible::Name), QStringLiteral("Groceries"));
    ASSERT_EQ(card()->childCount(), 2);
    EXPECT_EQ(accessibilityFaults(window.get()), QStringList());

    ASSERT_TRUE(runAction(card(), press));
    settle();
    ASSERT_NE(qobject_cast<NoteScreen*>(nav->topPage()), nullptr);
    advance(NoteScreen::kLoadingMs);
    nav->pop();
    settle();

    ASSERT_TRUE(runAction(card()->child(0), press));  // edit
    settle();
    EXPECT_TRUE(qobject_cast<NoteBottomsheet*>(nav->top()) ||
                nav->top()->findChild<NoteBottomsheet*>());
    nav->maybePop();
    advance(600);

    ASSERT_TRUE(runAction(card()->child(1), press));  // delete
    settle();
    EXPECT_TRUE(screen->grid(0)->showsEmptyState());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grid)->childCount(), 0);
    ASSERT_TRUE(
        runAction(findAccessible(window.get(), QAccessible::Button, currentTexts().undo()), press));
    ASSERT_TRUE(eventually([&] { return grid->model()->rowCount() == 1; }));
    EXPECT_EQ(card()->text(QAccessible::Name), QStringLiteral("Groceries"));
    advance(6000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notes")), 1);
}

}  // namespace
}  // namespace brevola::test
