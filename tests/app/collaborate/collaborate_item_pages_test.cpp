// The shared task and list page and the shared note page: rights, items, saves, copies,
// delete and leave, and leaving with unsaved changes.
#include "services/database/list_item_database.h"
#include "services/database/note_database.h"
#include "tests/app/collaborate/collaborate_fixture.h"
#include "tests/support/markup_texts.h"
#include "views/notes/note_delta.h"
#include "widgets/plain_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace brevola::test {
namespace {

// These tests open one shared item as a page and drive it by keys and clicks, as a receiver when
// openItem gets 0 and as the sender when it gets 1. Edits to title, text and items wait in the
// page until Save, while ticks, the edit right, deleting and leaving are written at once. The
// store logs the shared writes as short strings, which the tests compare, and copies are looked
// for in the own database instead. How a page ended is read from closed and pageResult.
class ItemPagesTest : public CollaborateTest {
protected:
    CollaborateModel list(bool receiverCanEdit) {
        CollaborateModel m = record("l1", CollaborateType::list, "Shopping");
        m.receiverCanEdit = receiverCanEdit;
        // One ticked item and one that reads as a web address, with orders 0 and 1, so that a test
        // can untick the first, open the second and expect order 2 for an added one.
        m.items = {{QStringLiteral("milk"), true, 0},
                   {QStringLiteral("www.shop.example"), false, 1}};
        return m;
    }
    // Null when find yields no QCheckBox for the text, so assert the result before using it as a
    // pointer.
    QCheckBox* item(const QString& text) {
        return qobject_cast<QCheckBox*>(find(text, QAccessible::CheckBox));
    }
};

TEST_F(ItemPagesTest, AReceiverWithoutTheRightOnlyTicksAndThePageThenReloadsTheList) {
    auto* page = openItem<CollaborateDetailPage>(list(false), 0);
    EXPECT_TRUE(page->titleField()->isReadOnly());
    EXPECT_FALSE(page->saveButton()->isVisible());
    EXPECT_FALSE(page->addItemField()->isVisible());
    EXPECT_FALSE(page->canEditBox()->isVisible());
    EXPECT_EQ(button(QStringLiteral("Remove")), nullptr);
    ASSERT_NE(button(QStringLiteral("Leave")), nullptr);

    // milk starts ticked, so Space unticks it. The write carries the whole list of 2, not just the
    // changed item, and the other one must go through unchanged.
    pressOn(item(QStringLiteral("milk")), Qt::Key_Space);
    EXPECT_EQ(store->writes, QStringList{"items l1 2"});
    EXPECT_FALSE(store->itemWrites[0][0].isDone);
    EXPECT_EQ(store->itemWrites[0][1], (CollaborateItemModel{"www.shop.example", false, 1}));
    clickButton(QStringLiteral("Open link"));
    ASSERT_EQ(launcher->launches.size(), 1);
    EXPECT_EQ(launcher->launches[0].first, QUrl(QStringLiteral("https://www.shop.example")));

    // The tick is already written, so nothing is unsaved and Escape closes without a question. The
    // result is true all the same, because the shared item did change.
    pressOn(page, Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_EQ(pageResult, QVariant(true));
}

TEST_F(ItemPagesTest, AReceiverWithTheRightAddsAndSavesButRemovesNothing) {
    auto* page = openItem<CollaborateDetailPage>(list(true), 0);
    EXPECT_FALSE(page->titleField()->isReadOnly());
    EXPECT_EQ(button(QStringLiteral("Remove")), nullptr);
    typeInto(page->addItemField(), QStringLiteral("  bread "));
    QTest::keyClick(page->addItemField(), Qt::Key_Return);
    settle();
    ASSERT_EQ(page->items().size(), 3);
    // Blanks around the typed text are cut, and the new item is unticked and takes order 2, after
    // 0 and 1.
    EXPECT_EQ(page->items()[2], (CollaborateItemModel{"bread", false, 2}));
    EXPECT_TRUE(page->addItemField()->text().isEmpty());

    page->titleField()->setText(QStringLiteral("Groceries"));
    clickButton(currentTexts().save());
    // The logged write is the id, then title and text joined by a bar. This list has no text, so
    // nothing follows the bar.
    EXPECT_EQ(store->writes.last(), QStringLiteral("text l1 Groceries|"));
    EXPECT_EQ(snackbarTitle(), currentTexts().saved());
    // Still different from the item as opened: leaving asks again.
    pressOn(page, Qt::Key_Escape);
    EXPECT_EQ(dialogTitle(), currentTexts().unsavedChanges());
    // Cancel answers the question by leaving the page, not by staying on it. The result is true
    // because the earlier Save was written.
    answer(currentTexts().cancel());
    EXPECT_TRUE(closed);
    EXPECT_EQ(pageResult, QVariant(true));
}

TEST_F(ItemPagesTest, SyncedTitlesItemsAndAddressesAreShownAsStored) {
    installPlainTextLabels();  // as the program's start does
    for (const QString& text : markupTexts()) {
        SCOPED_TRACE(text.toStdString());
        // The same text goes into the title, the sender and an item, so each round checks all
        // three places where synced text is drawn.
        CollaborateModel m = record("l1", CollaborateType::list, text);
        m.sender = text;
        m.items = {{text, false, 0}};
        auto* page = openItem<CollaborateDetailPage>(m, 0);
        EXPECT_EQ(page->titleField()->text(), text);
        const QString from = currentTexts().fromLabel() + text;
        const QStringList shown = drawnTexts(page);
        // Only the start is compared, which leaves room for more text after the sender in the same
        // label.
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const QString& t) {
            return t.startsWith(from);
        })) << shown.join(QLatin1Char('|')).toStdString();
        // The lookup goes by accessible name, so a hit shows that the name is the stored text; the
        // drawn text is then compared on its own.
        QCheckBox* box = item(text);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(drawnText(box), text);
        pressOn(page, Qt::Key_Escape);
        ASSERT_TRUE(closed);
    }
}

TEST_F(ItemPagesTest, TheSenderRemovesItemsGrantsTheRightAndDeletes) {
    CollaborateModel m = list(false);
    // The record denies the receiver the right to edit, yet the page opened as the sender still
    // offers Remove.
    auto* page = openItem<CollaborateDetailPage>(m, 1);
    // The item left over has order 1, so this press took out milk, which had order 0.
    click(button(QStringLiteral("Remove")));
    ASSERT_EQ(page->items().size(), 1);
    EXPECT_EQ(page->items()[0].order, 1);  // the others keep their order
    // The right is written as soon as the box changes, without Save, and the page's own record
    // follows.
    pressOn(page->canEditBox(), Qt::Key_Space);
    EXPECT_EQ(store->writes.last(), QStringLiteral("canEdit l1 1"));
    EXPECT_TRUE(page->record().receiverCanEdit);

    clickButton(currentTexts().delete_());
    // The button and the dialog's answer share one text; answer presses the one in the dialog, and
    // only then is the delete expected.
    answer(currentTexts().delete_());
    EXPECT_EQ(store->writes.last(), QStringLiteral("delete l1"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(pageResult, QVariant(true));
}

TEST_F(ItemPagesTest, UnsavedChangesAreOfferedAndCopiesGoToTheOwnData) {
    CollaborateModel task = record("t1", CollaborateType::task, "Task");
    task.text = QStringLiteral("plain");
    task.items = {{QStringLiteral("done one"), true, 0}};
    auto* page = openItem<CollaborateDetailPage>(task, 1);
    page->textField()->setPlainText(QStringLiteral("changed"));
    clickButton(collaborateNames::copy());
    // The copy reaches the database some time after the click, so the count is polled, with settle
    // letting pending work run. It looks for 'changed': the copy takes what is in the field, not
    // the stored 'plain'.
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE text = 'changed'")) == 1;
    }));
    EXPECT_EQ(snackbarTitle(), currentTexts().saved());
    EXPECT_TRUE(store->writes.isEmpty());  // the shared item is not changed

    click(button(collaborateNames::back()));
    answer(currentTexts().save());
    // The log holds exactly this one write, so saving a changed text does not write the untouched
    // items.
    EXPECT_EQ(store->writes, QStringList{"text t1 Task|changed"});
    EXPECT_TRUE(closed);
    EXPECT_EQ(pageResult, QVariant(true));
}

TEST_F(ItemPagesTest, ANoteNeverSavedHereIsOneParagraphAndCountsAsChangedForEditors) {
    CollaborateModel note = record("n1", CollaborateType::note, "Plan");
    note.text = QStringLiteral("just text");
    note.receiverCanEdit = true;
    auto* page = openItem<CollaborateNoteScreen>(note, 0);
    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral("just text"));
    // One block means that the newline closing a note's content did not turn into a second, empty
    // paragraph.
    EXPECT_EQ(page->editor()->document()->blockCount(), 1);
    EXPECT_TRUE(page->toolbar()->isVisible());
    // The stored text is plain, while the editor's content is saved as a JSON array. The two
    // differ before anything is typed, which is why Escape asks and why the write below starts
    // with a bracket.
    EXPECT_TRUE(page->_hasChanges());
    pressOn(page, Qt::Key_Escape);
    EXPECT_EQ(dialogTitle(), currentTexts().unsavedChanges());
    answer(currentTexts().save());
    ASSERT_EQ(store->writes.size(), 1);
    EXPECT_TRUE(store->writes[0].startsWith(QStringLiteral("text n1 Plan|[")));
    EXPECT_EQ(pageResult, QVariant(true));
}

TEST_F(ItemPagesTest, AnEditorLinksTheSelectedWordAndTheLinkIsSaved) {
    CollaborateModel note = record("n3", CollaborateType::note, "Plan");
    note.text = QStringLiteral(R"([{"insert":"see site\n"}])");
    note.receiverCanEdit = true;
    auto* page = openItem<CollaborateNoteScreen>(note, 0);
    QTextCursor cursor = page->editor()->textCursor();
    // In "see site" the word "site" covers positions 4 to 8. The first call puts the anchor at 4,
    // and KeepAnchor stretches the selection to 8.
    cursor.setPosition(4);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    page->editor()->setTextCursor(cursor);
    clickButton(QStringLiteral("Link"));
    auto* field = nav->top()->findChild<QLineEdit*>(QStringLiteral("linkField"));
    ASSERT_NE(field, nullptr);
    typeInto(field, QStringLiteral("https://example.org"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(nav->topPage(), page);
    clickButton(currentTexts().save());
    ASSERT_EQ(store->writes.size(), 1);
    // Only the linked piece is looked for, since "see " and the closing newline stand beside it.
    // QJsonObject writes its keys sorted, hence attributes before insert.
    EXPECT_TRUE(store->writes[0].contains(
        QStringLiteral(R"({"attributes":{"link":"https://example.org"},"insert":"site"})")))
        << store->writes[0].toStdString();
}

TEST_F(ItemPagesTest, AReaderOfANoteGetsNoToolbarNoSaveCannotTypeAndStillCopies) {
    CollaborateModel note = record("n2", CollaborateType::note, "Plan");
    note.text = QStringLiteral(
        R"([{"insert":"Hello "},{"insert":"world","attributes":{"bold":true}},{"insert":"\n"}])");
    auto* page = openItem<CollaborateNoteScreen>(note, 0);
    EXPECT_FALSE(page->toolbar()->isVisible());
    EXPECT_FALSE(page->saveButton()->isVisible());
    EXPECT_TRUE(page->editor()->isReadOnly());
    // The pieces are joined into one line, and the closing newline is not part of the text.
    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral("Hello world"));
    typeInto(page->editor(), QStringLiteral("x"));
    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral("Hello world"));
    clickButton(collaborateNames::copy());
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return count(QStringLiteral("SELECT COUNT(*) FROM notes WHERE title = 'Plan'")) == 1;
    }));
    clickButton(collaborateNames::leave());
    EXPECT_EQ(dialogTitle(), currentTexts().leaveCollaboration());
    answer(currentTexts().yes());
    // The write names the receivers who remain, not the one who leaves.
    EXPECT_EQ(store->writes.last(), QStringLiteral("leave n2 bob@example.com"));
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace brevola::test
