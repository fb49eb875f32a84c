// The checklist page driven as a user drives it: adding, ticking, editing in place and
// leaving, selecting and deleting, reordering, the picture import, the AI fill, the insights
// chip, sharing and export, and the links of items.
#include "shell/app_lifecycle.h"
#include "shell/window_leaving.h"
#include "tests/app/list_screen/list_screen_fixture.h"

#include "views/ai/ai_sheet_parts.h"
#include "views/common/later_pages.h"
#include "widgets/require_ai_sign_in.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// The page is built here through makeListScreen instead of the fixture's open, so the real entry
// point is covered as well.
TEST_F(ListScreenTest, OpensWithTheTitleAndTheItemsByOrder) {
    ListModel l =
        addList(QStringLiteral("Groceries"),
                {QStringLiteral("Milk"), QStringLiteral("Eggs"), QStringLiteral("Bread")});
    // An item in a second list shows that the page filters by list: "Nails" must not turn up among
    // the shown texts.
    addList(QStringLiteral("Other"), {QStringLiteral("Nails")});
    // The entry point the lists section pushes gives this page.
    QWidget* made = makeListScreen(l);
    // makeListScreen returns a plain QWidget, so the cast is also the check that it is a
    // ListScreen; the ASSERT keeps a null page from being used below.
    auto* page = qobject_cast<ListScreen*>(made);
    ASSERT_NE(page, nullptr);
    nav->open(page, {.name = QStringLiteral("listScreen")});
    settle();
    EXPECT_EQ(page->titleField()->text(), QStringLiteral("Groceries"));
    EXPECT_EQ(page->titleField()->accessibleName(), QStringLiteral("Enter List"));
    EXPECT_EQ(shownTexts(page), (QStringList{QStringLiteral("Milk"), QStringLiteral("Eggs"),
                                             QStringLiteral("Bread")}));
    EXPECT_NE(button(QStringLiteral("Select items")), nullptr);
    EXPECT_NE(button(QStringLiteral("Share")), nullptr);
    EXPECT_NE(button(QStringLiteral("Import")), nullptr);
    EXPECT_NE(button(QStringLiteral("AI Insights")), nullptr);
}

// Return and the add button take the same path: blank text is dropped, other text is stored
// untrimmed, and the field ends up empty in each case.
TEST_F(ListScreenTest, TheAddFieldAddsTheTextAsTypedAndIsAlwaysCleared) {
    ListModel l = addList(QStringLiteral("Groceries"), {});
    ListScreen* page = open(l);
    QLineEdit* field = page->addArea()->field();
    // Field and button share the name "Add item", so the lookup asks for the editable text role to
    // get the field.
    ASSERT_EQ(find(QStringLiteral("Add item"), QAccessible::EditableText), field);

    typeInto(field, QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(field->text(), QString());
    // Three spaces count as blank and store nothing, although the field is still cleared.
    EXPECT_EQ(storedItems(*l.id), QStringList());

    typeInto(field, QStringLiteral("  Eggs  "));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).size() == 1; }));
    // storedItems gives each row as text|order|done. The outer spaces survive, and the first item
    // of an empty list gets order 0.
    EXPECT_EQ(storedItems(*l.id), QStringList{QStringLiteral("  Eggs  |0|false")});
    EXPECT_EQ(field->text(), QString());

    typeInto(field, QStringLiteral("Milk"));
    clickButton(QStringLiteral("Add item"));
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).size() == 2; }));
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(shownTexts(page).size(), 2);
}

// The first phrase lands in an empty field and gets no leading space; the second is joined to it
// with exactly one.
TEST_F(ListScreenTest, SpeechAppendsAfterOneSpaceOrFillsAnEmptyField) {
    ListScreen* page = open(addList(QStringLiteral("L"), {}));
    page->onSpeech(QStringLiteral("buy milk"));
    EXPECT_EQ(page->addArea()->field()->text(), QStringLiteral("buy milk"));
    page->onSpeech(QStringLiteral("and eggs"));
    EXPECT_EQ(page->addArea()->field()->text(), QStringLiteral("buy milk and eggs"));
}

TEST_F(ListScreenTest, TheDoneToggleFlipsTheStoredItemByClickAndBySpace) {
    ListModel l = addList(QStringLiteral("L"), {QStringLiteral("Milk"), QStringLiteral("Eggs")});
    ListScreen* page = open(l);
    clickRow(page, 0, ListRowPart::leading);
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).first().endsWith("|true"); }));
    // The row's own record must follow the store, or the page would go on drawing the old tick.
    EXPECT_TRUE(page->itemsModel()->recordAt(0).isdone);

    page->itemsView()->setFocus();
    // Space acts on the current row, so the view needs the focus and a current index before the
    // key is sent.
    page->itemsView()->setCurrentIndex(page->itemsModel()->index(1));
    QTest::keyClick(page->itemsView(), Qt::Key_Space);
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).at(1).endsWith("|true"); }));
}

// Edits are held by the page and written when it is left. The test follows three of them: a new
// title, a changed item and an item cleared without Enter.
TEST_F(ListScreenTest, LeavingSavesTheTitleAndTheEditedItems) {
    ListModel l =
        addList(QStringLiteral("Groceries"),
                {QStringLiteral("Milk"), QStringLiteral("Eggs"), QStringLiteral("Bread")});
    ListScreen* page = open(l);
    page->titleField()->setText(QStringLiteral("Weekend "));

    ListItemEditor* editor = editRow(page, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Milk"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Oat milk "));
    // Moving the focus ends the row's editing. The text goes to the page, and the store must still
    // hold "Milk", as the check below shows.
    page->titleField()->setFocus();  // the field gives its text to the form
    settle();
    EXPECT_EQ(storedItems(*l.id).first(), QStringLiteral("Milk|0|false"));  // not yet

    editor = editRow(page, 2);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The third row is emptied but Enter is not pressed, so its removal waits until the page is
    // left.
    QTest::keyClick(editor, Qt::Key_Backspace);
    settle();

    // Here the key goes to the page itself; Escape inside an item's field has its own test below.
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    EXPECT_EQ(nav->top(), base);
    ASSERT_TRUE(eventually([&] { return storedTitle(*l.id) == QStringLiteral("Weekend "); }));
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).first().startsWith("Oat milk |"); }));
    // The cleared item goes through the undo window.
    EXPECT_EQ(snackbarTitle().isEmpty(), false);
    // The deletion becomes final once the undo time has run out, so the clock moves on 6000 ms
    // before the count drops from three to two.
    advance(6000);
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).size() == 2; }));
    // The trailing space of "Oat milk " is kept, and the items left over keep orders 0 and 1.
    EXPECT_EQ(storedItems(*l.id),
              (QStringList{QStringLiteral("Oat milk |0|false"), QStringLiteral("Eggs|1|false")}));
}

// Closing the window must store the same edits as leaving the page, with one difference: a cleared
// item is not deleted.
TEST_F(ListScreenTest, ClosingTheWindowLeavesThePageAndStoresItsEdits) {
    ListModel l =
        addList(QStringLiteral("Groceries"), {QStringLiteral("Milk"), QStringLiteral("Eggs")});
    ListScreen* page = open(l);
    page->titleField()->setText(QStringLiteral("Changed"));
    ListItemEditor* editor = editRow(page, 0);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Oat milk"));
    editor = editRow(page, 1);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);  // still being typed in
    settle();
    // Snackbars left from earlier steps are removed, so the check after closing sees just what the
    // closing itself raised.
    snackbars->clearSnackBars();

    AppLifecycle lifecycle;
    lifecycle.watch(window.get());
    // The lifecycle runs this work when the watched window is asked to close; it makes the pages
    // leave and so store their edits.
    lifecycle.setLeaving([this] { return leavePagesWithWindow(nav); });
    window->close();
    ASSERT_TRUE(eventually([&] { return !window->isVisible(); }));
    // The store is read with no further wait: the writes must be finished by the time the window
    // has disappeared.
    EXPECT_EQ(storedTitle(*l.id), QStringLiteral("Changed"));
    // The cleared item keeps its text: its deletion would need the undo snackbar.
    EXPECT_EQ(storedItems(*l.id),
              (QStringList{QStringLiteral("Oat milk|0|false"), QStringLiteral("Eggs|1|false")}));
    EXPECT_TRUE(snackbarTitle().isEmpty());
    // Destroying the window tears down its widgets too; the title is read once more to show that
    // this does not alter what was stored.
    window.reset();
    settle();
    EXPECT_EQ(storedTitle(*l.id), QStringLiteral("Changed"));
}

// One key press does two things: the typed text is kept as an edit, and the page is left, which
// stores it. Escape does not cancel the edit.
TEST_F(ListScreenTest, EscapeInAnItemFieldKeepsTheTextAndLeaves) {
    ListModel l = addList(QStringLiteral("Groceries"), {QStringLiteral("Milk")});
    ListScreen* page = open(l);
    ListItemEditor* editor = editRow(page, 0);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Oat milk"));
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(nav->top(), base);
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).first() == "Oat milk|0|false"; }));
}

// Leaving compares the field with the stored title. The three cases are spaces alone, an empty
// field and the same text; none may cause a write.
TEST_F(ListScreenTest, ABlankOrUnchangedTitleIsNotWritten) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case c :
         {Case{"   ", "Groceries"}, Case{"", "Groceries"}, Case{"Groceries", "Groceries"}}) {
        ListModel l = addList(QStringLiteral("Groceries"), {});
        ListScreen* page = open(l);
        int writes = 0;
        // The guard is the connection's context object. It is destroyed before the counter at the
        // end of each round, so the lambda never touches a dead variable.
        QObject guard;
        // The connection is made after the list is added and the page opened, so the changes of
        // that setup are not counted.
        QObject::connect(&scope->lists(), &Notifier::changed, &guard, [&] { ++writes; });
        page->titleField()->setText(QString::fromLatin1(c.typed));
        nav->pop();
        settle();
        EXPECT_EQ(storedTitle(*l.id), QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(writes, 0) << c.typed;
    }
}

// Enter on a blank row deletes without waiting for the page to be left, unlike a row that is
// cleared and then merely loses the focus.
TEST_F(ListScreenTest, EnterOnAClearedItemDeletesItAtOnce) {
    ListModel l = addList(QStringLiteral("L"), {QStringLiteral("Milk"), QStringLiteral("Eggs")});
    ListScreen* page = open(l);
    ListItemEditor* editor = editRow(page, 1);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Two spaces stand in for an empty text: a row counts as cleared when it is blank, not just
    // when its length is zero.
    QTest::keyClicks(editor, QStringLiteral("  "));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(shownTexts(page), QStringList{QStringLiteral("Milk")});
    EXPECT_FALSE(snackbarTitle().isEmpty());  // with the notifier's undo

    // A non-blank Enter changes nothing until the page is left.
    editor = editRow(page, 0);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Soy"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(storedItems(*l.id).first(), QStringLiteral("Milk|0|false"));
    // fieldValue gives the edit the page is holding, here "Soy", while the store still says
    // "Milk".
    EXPECT_EQ(page->fieldValue(page->itemsModel()->recordAt(0)), QStringLiteral("Soy"));
}

// While selecting, a click on the leading part changes the choice and not the done state. Delete
// and the close button both end the mode and empty the choice.
TEST_F(ListScreenTest, SelectingDeletesTheChosenItemsWithOneUndo) {
    ListModel l = addList(QStringLiteral("L"),
                          {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ListScreen* page = open(l);
    clickButton(QStringLiteral("Select items"));
    EXPECT_TRUE(page->selecting());
    EXPECT_EQ(button(QStringLiteral("Select items")), nullptr);
    clickRow(page, 0, ListRowPart::leading);
    clickRow(page, 2, ListRowPart::leading);
    clickRow(page, 2, ListRowPart::leading);  // off again
    // The third row goes on, off and on again, so with the first row the choice holds two items.
    // If clicks merely added, the off step would go unnoticed.
    clickRow(page, 2, ListRowPart::leading);
    EXPECT_EQ(page->selectedItems().size(), 2);
    EXPECT_EQ(storedItems(*l.id).first(), QStringLiteral("a|0|false"));  // not ticked
    clickButton(QStringLiteral("Delete"));
    EXPECT_FALSE(page->selecting());
    EXPECT_TRUE(page->selectedItems().isEmpty());
    EXPECT_EQ(shownTexts(page), QStringList{QStringLiteral("b")});
    // Both items have left the page by now, while the snackbar still offers to undo it.
    EXPECT_FALSE(snackbarTitle().isEmpty());

    // "Back" leaves selection mode and forgets the choice; "Delete" with nothing chosen too.
    clickButton(QStringLiteral("Select items"));
    clickRow(page, 0, ListRowPart::leading);
    // Two controls are called "Back": the page's arrow and this one.
    EXPECT_EQ(page->appBar()->closeButton()->accessibleName(), QStringLiteral("Back"));
    click(page->appBar()->closeButton());
    // The page must still be on top: this button ends the selection and does not go back.
    EXPECT_EQ(nav->top(), page);
    EXPECT_FALSE(page->selecting());
    EXPECT_TRUE(page->selectedItems().isEmpty());
    clickButton(QStringLiteral("Select items"));
    // Delete with an empty choice ends the mode and leaves "b" in place.
    clickButton(QStringLiteral("Delete"));
    EXPECT_FALSE(page->selecting());
    EXPECT_EQ(shownTexts(page), QStringList{QStringLiteral("b")});
}

// The drag is played as raw mouse events on the viewport: press on the first row, hold, move to
// the end, release. The new order has to reach both the store and the page.
TEST_F(ListScreenTest, DraggingTheFirstOfThreeToTheEndPutsItLast) {
    ListModel l = addList(QStringLiteral("L"),
                          {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ListScreen* page = open(l);
    AppReorderableListView* view = page->itemsView();
    const QRect first = view->visualRect(page->itemsModel()->index(0));
    const QRect last = view->visualRect(page->itemsModel()->index(2));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, first.center());
    // The button is held for 600 ms of test time before the pointer moves.
    advance(600);
    // A move changes no button, so the button argument is NoButton, while LeftButton in the held
    // buttons says that the press goes on.
    QMouseEvent move(QEvent::MouseMove, QPointF(last.center().x(), last.bottom() - 2),
                     view->viewport()->mapToGlobal(QPointF(last.center().x(), last.bottom() - 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // Gaps are counted from 0 before the first row, so with three rows gap 3 lies after the last
    // one.
    EXPECT_EQ(view->dropGap(), 3);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                        QPoint(last.center().x(), last.bottom() - 2));
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).first().startsWith("b|"); }));
    // All three orders are rewritten: b goes from 1 to 0, c from 2 to 1 and a from 0 to 2.
    EXPECT_EQ(storedItems(*l.id),
              (QStringList{QStringLiteral("b|0|false"), QStringLiteral("c|1|false"),
                           QStringLiteral("a|2|false")}));
    EXPECT_EQ(shownTexts(page),
              (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
}

// The recognised text is split at line breaks, so "Milk", an empty line and "Bread" make three
// items. The add field would have dropped the blank one.
TEST_F(ListScreenTest, ScannedTextAddsOneItemPerLineBlankLinesIncluded) {
    ListModel l = addList(QStringLiteral("L"), {});
    ListScreen* page = open(l);
    recognised = QStringLiteral("Milk\n\nBread");
    picker->answers = {pictureFile(QStringLiteral("shot.png"))};
    clickButton(QStringLiteral("Import"));
    triggerMenuEntry(page->addArea()->importMenu(), QStringLiteral("Scan text from image"));
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).size() == 3; }));
    // Stored one after the other, all at order 0.
    const auto rows = query(
        db(), QStringLiteral("SELECT text, listsItemsOrder FROM listItems WHERE listID = %1 ORDER "
                             "BY id")
                  .arg(*l.id));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].at(0).toString(), QStringLiteral("Milk"));
    EXPECT_EQ(rows[1].at(0).toString(), QString());
    EXPECT_EQ(rows[2].at(0).toString(), QStringLiteral("Bread"));
    for (const auto& row : rows) EXPECT_EQ(row.at(1).toLongLong(), 0);

    // A cancelled pick adds nothing and asks no recognition.
    picker->answers = {std::nullopt};
    page->addArea()->importMenu()->actions().first()->trigger();
    settle();
    // The count stays at the one recognition of the first import, so the cancelled pick stopped
    // before that step.
    EXPECT_EQ(recognitions, 1);
    EXPECT_EQ(storedItems(*l.id).size(), 3);
}

// The proposal has two fates: its items are stored at once, while its title goes into the field
// and is written when the page is left.
TEST_F(ListScreenTest, TheAiFillAddsTheCommaPiecesByOrderAndSetsTheTitleForLater) {
    ListModel l = addList(QStringLiteral("Old"), {});
    ListScreen* page = open(l);
    listAi->list = AiListProposal{QStringLiteral("Trip"), QStringLiteral("Tent, Rope")};
    AiSignInGate signedIn;
    signedIn.isSignedIn = [] {
        return true;
    };
    // The gate is shared by the whole process, so the previous one is kept and put back once the
    // request has been started.
    const AiSignInGate previousGate = setAiSignInGate(std::move(signedIn));
    clickButton(QStringLiteral("AI"));
    auto* sheet = window->findChild<AiRequestSheet*>();
    ASSERT_NE(sheet, nullptr);
    auto* prompt = sheet->findChild<QPlainTextEdit*>();
    ASSERT_NE(prompt, nullptr);
    QTest::keyClicks(prompt, QStringLiteral("camping"));
    sheet->generateButton()->click();
    setAiSignInGate(previousGate);
    ASSERT_TRUE(eventually([&] { return storedItems(*l.id).size() == 2; }));
    // The text is split at the comma and not trimmed, which leaves the space in " Rope". In this
    // empty list the orders begin at 1, not 0.
    EXPECT_EQ(storedItems(*l.id),
              (QStringList{QStringLiteral("Tent|1|false"), QStringLiteral(" Rope|2|false")}));
    EXPECT_EQ(page->titleField()->text(), QStringLiteral("Trip"));
    // Until the page is popped, the proposed title lives in the field alone and the store keeps
    // "Old".
    EXPECT_EQ(storedTitle(*l.id), QStringLiteral("Old"));
    nav->pop();
    ASSERT_TRUE(eventually([&] { return storedTitle(*l.id) == QStringLiteral("Trip"); }));
}

// Word and dot are independent: the width decides the word, and non-blank insights decide the dot.
TEST_F(ListScreenTest, TheInsightsChipShowsTheWordFromWidth360AndTheDotForRealInsights) {
    struct Case {
        std::optional<QString> insights;
        int width;
        bool word;
        bool dot;
    };
    const Case cases[] = {{std::nullopt, 700, true, false},
                          {QStringLiteral("  \n "), 360, true, false},
                          {QStringLiteral("Budget: 20"), 359, false, true}};
    for (const Case& c : cases) {
        window->resize(c.width, 900);
        // The navigator is given the window's new size by hand, so the page is laid out at the
        // case's width when it opens.
        nav->setGeometry(window->rect());
        ListModel l = addList(QStringLiteral("L"), {});
        // The insights travel with the model handed to the page; this list's stored row is not
        // updated.
        l.insights = c.insights;
        ListScreen* page = open(l);
        InsightsChip* chip = page->addArea()->insightsChip();
        EXPECT_EQ(chip->showsWord(), c.word) << c.width;
        EXPECT_EQ(chip->text().contains(QStringLiteral("Insights")), c.word) << c.width;
        EXPECT_EQ(chip->hasInsights(), c.dot) << c.width;
        nav->pop();
        settle();
    }
}

TEST_F(ListScreenTest, StoredInsightsCanBeClearedAndTheChipFollows) {
    ListModel l = addList(QStringLiteral("L"), {});
    l.insights = QStringLiteral("Buy in bulk");
    // This time the insights are stored first, so that clearing them has a row to change.
    test::waitFor(scope->lists().updateList(l));
    ListScreen* page = open(l);
    EXPECT_TRUE(page->addArea()->insightsChip()->hasInsights());
    test::waitFor(page->setInsights(std::nullopt));
    settle();
    EXPECT_FALSE(page->addArea()->insightsChip()->hasInsights());
    const auto rows =
        query(db(), QStringLiteral("SELECT insights FROM lists WHERE id = %1").arg(*l.id));
    // Either NULL or an empty string counts as cleared in the column.
    EXPECT_TRUE(rows.first().at(0).isNull() || rows.first().at(0).toString().isEmpty());
    // The request sheet that answers nothing leaves the list as it is.
    clickButton(QStringLiteral("AI Insights"));
    EXPECT_FALSE(page->addArea()->insightsChip()->hasInsights());
}

TEST_F(ListScreenTest, ShareSendsTheLinkAndExportSendsAPdfOrSaysItWentWrong) {
    ListModel l =
        addList(QStringLiteral("Groceries"), {QStringLiteral("Milk"), QStringLiteral("Eggs")});
    ListScreen* page = open(l);
    QMenu* menu = page->appBar()->shareMenu();
    triggerMenuEntry(menu, QStringLiteral("Share"));
    ASSERT_TRUE(eventually([&] { return share->shares.size() == 1; }));
    const QString link = share->shares.first().text;
    EXPECT_TRUE(link.contains(QStringLiteral("/share/list"))) << link.toStdString();
    // The link carries the content itself: both an item's text and the title can be read in it.
    EXPECT_TRUE(link.contains(QStringLiteral("Milk"))) << link.toStdString();
    EXPECT_TRUE(link.contains(QStringLiteral("Groceries"))) << link.toStdString();

    triggerMenuEntry(menu, QStringLiteral("Export as PDF"));
    ASSERT_TRUE(eventually([&] { return share->shares.size() == 2; }));
    // The PDF is shared as a file, so the record holds one path, and success raises no snackbar.
    ASSERT_EQ(share->shares.last().paths.size(), 1);
    EXPECT_TRUE(share->shares.last().paths.first().endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(snackbarTitle().isEmpty());

    share->fail = true;
    triggerMenuEntry(menu, QStringLiteral("Export as PDF"));
    ASSERT_TRUE(
        eventually([&] { return snackbarTitle() == QStringLiteral("Something went wrong"); }));
}

TEST_F(ListScreenTest, ShareToStoryOpensThePreviewOfThePagesPicture) {
    ListScreen* page = open(addList(QStringLiteral("L"), {}));
    triggerMenuEntry(page->appBar()->shareMenu(), QStringLiteral("Share to Story"));
    time.advance(std::chrono::milliseconds(100));
    settle();
    time.advance(std::chrono::milliseconds(300));
    settle();
    // The test stops here if no preview came up; otherwise the pop below would take away the page
    // itself.
    ASSERT_NE(nav->top(), page);
    EXPECT_EQ(nav->top()->objectName(), QStringLiteral("sharePreview"));
    nav->pop();
    settle();
    EXPECT_EQ(nav->top(), page);
}

// The first half checks the two static functions on plain texts, the second half opens a real
// row's link by mouse and by keyboard.
TEST_F(ListScreenTest, LinksAreTestedAndOpenedAsTheirKindSays) {
    struct Case {
        const char* text;
        // No address means that the text is not a link.
        std::optional<const char*> address;
    };
    const Case cases[] = {
        {"https://example.org/a", "https://example.org/a"},
        {"www.example.org", "https://www.example.org"},
        {"me@mail.com", "mailto:me@mail.com?subject=&body="},
        {"http://example.org", std::nullopt},
        {"me@mail.org", std::nullopt},
        {"see www.example.org", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ListScreen::docLinkContition(text), c.address.has_value()) << c.text;
        const std::optional<QString> address = ListScreen::docLinkAddress(text);
        // With no address both sides fall back to an empty string, so one comparison serves links
        // and plain texts alike.
        EXPECT_EQ(address.value_or(QString()), QString::fromLatin1(c.address.value_or("")))
            << c.text;
    }
    ListModel l =
        addList(QStringLiteral("L"), {QStringLiteral("me@mail.com"), QStringLiteral("plain")});
    ListScreen* page = open(l);
    clickRow(page, 0, ListRowPart::link);
    ASSERT_EQ(urls->launches.size(), 1);
    EXPECT_EQ(urls->launches.first().first.toString(),
              QStringLiteral("mailto:me@mail.com?subject=&body="));
    // The link leaves the app for the system's own handler instead of opening inside it.
    EXPECT_EQ(urls->launches.first().second, LaunchMode::externalApplication);
    // From the keyboard: Ctrl+O on the row.
    page->itemsView()->setFocus();
    page->itemsView()->setCurrentIndex(page->itemsModel()->index(0));
    // The shortcut works on the current row, which is why the index is set first; it adds a second
    // launch to the one made by the click.
    QTest::keyClick(page->itemsView(), Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_EQ(urls->launches.size(), 2);
}

}  // namespace
}  // namespace brevola::test
