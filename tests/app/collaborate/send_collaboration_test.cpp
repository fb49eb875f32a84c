// The send sheet from the page's add button: kinds, items, receivers, the checks and Send.
#include "tests/app/collaborate/collaborate_fixture.h"
#include "tests/support/markup_texts.h"
#include "views/collaborate/search_email_field.h"
#include "widgets/plain_text.h"
#include "widgets/text_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace brevola::test {
namespace {

// These tests open the send sheet through the page's add button, fill it in and read the outcome
// from the sheet, the snackbar and the store. A receiver counts only after a lookup has confirmed
// the address, so callables->known has to hold it before it is added. Send checks the title and
// the receivers before it creates a document. On success the sheet closes and both lists reload,
// while a failed creation leaves it open and busy.
class SendCollaborationTest : public CollaborateTest {
protected:
    void SetUp() override {
        CollaborateTest::SetUp();
        callables->known = {QStringLiteral("ann@example.com"), QStringLiteral("bob@example.com")};
        page = openPage();
        clickButton(QStringLiteral("Share an item"));
        sheet = window->findChild<SendCollaboration*>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use sheet
        // without checking it.
        ASSERT_NE(sheet, nullptr);
    }
    // The lookup remembers found addresses in the preferences file (on its writer thread).
    void addReceiver(const QString& typed) {
        sheet->receiverField()->field()->setText(typed);
        // Calls the sheet directly and waits for the lookup to finish, so the receivers or the
        // message can be read on return.
        test::waitFor(sheet->addReceiver());
        settle();
    }
    // A control of the sheet by name (the page below has chips of the same names).
    void clickInSheet(const QString& name) {
        for (QWidget* w : sheet->findChildren<QWidget*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            // Hidden controls are passed over, since controls of another kind may stay in the
            // sheet unseen. The first match is clicked.
            if (w->isVisible() && iface && iface->text(QAccessible::Name) == name) {
                click(w);
                return;
            }
        }
        // FAIL returns from the function, which GoogleTest allows only where the return type is
        // void.
        FAIL() << "no control " << name.toStdString();
    }

    CollaboratePage* page = nullptr;
    SendCollaboration* sheet = nullptr;
};

TEST_F(SendCollaborationTest, ReceiversAreConfirmedTrimmedLowerCasedAndAddedOnce) {
    sheet->receiverField()->field()->setText(QStringLiteral(" ANN@Example.com "));
    clickButton(QStringLiteral("Add receiver"));
    // The button only starts the lookup, so the test polls until the address has arrived.
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return !sheet->receivers().isEmpty();
    }));
    EXPECT_EQ(sheet->receivers(), QStringList{"ann@example.com"});
    EXPECT_TRUE(sheet->receiverField()->text().isEmpty());
    // Adding the same address again leaves the list at one entry.
    addReceiver(QStringLiteral("ann@example.com"));
    EXPECT_EQ(sheet->receivers(), QStringList{"ann@example.com"});

    // An address the lookup does not know is reported and cleared from the field. When the lookup
    // itself fails, as with bob below, the address stays there for another try.
    addReceiver(QStringLiteral("nobody@example.com"));
    EXPECT_EQ(snackbarTitle(), currentTexts().emailDoesNotExists());
    EXPECT_TRUE(sheet->receiverField()->text().isEmpty());
    callables->fail = true;
    addReceiver(QStringLiteral("bob@example.com"));
    EXPECT_EQ(snackbarTitle(), currentTexts().somethingWentWrong());
    EXPECT_EQ(sheet->receiverField()->text(), QStringLiteral("bob@example.com"));
    EXPECT_EQ(sheet->receivers(), QStringList{"ann@example.com"});

    // A remembered address is offered while typing; choosing it fills the field only.
    sheet->receiverField()->field()->setText(QStringLiteral("an"));
    settle();
    QListWidget* panel = sheet->receiverField()->panel();
    ASSERT_TRUE(panel->isVisible());
    // Only ann was ever confirmed, so only that address can be offered.
    ASSERT_EQ(panel->count(), 1);
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {},
                      panel->visualItemRect(panel->item(0)).center());
    settle();
    EXPECT_EQ(sheet->receiverField()->text(), QStringLiteral("ann@example.com"));
    EXPECT_EQ(sheet->receivers().size(), 1);

    // The button that removes a receiver carries the address in its name, which tells the entries
    // apart.
    clickButton(QStringLiteral("Remove ann@example.com"));
    EXPECT_TRUE(sheet->receivers().isEmpty());
}

TEST_F(SendCollaborationTest, ItemsAndReceiversAreShownAsTyped) {
    installPlainTextLabels();  // as the program's start does
    sheet->setType(CollaborateType::list);
    settle();
    QStringList addresses;
    for (const QString& text : markupTexts()) {
        // addListItem takes its text from this same field, so the field is set anew in each round.
        sheet->text()->setText(text);
        sheet->addListItem();
        // An address with a blank in it would be turned down by the lookup, so such texts are
        // tried as items only.
        if (!text.contains(QLatin1Char(' ')))
            addresses << text + QStringLiteral("@example.com");
    }
    // Must be set before the first addReceiver, or the addresses would count as unknown.
    callables->known = addresses;
    for (const QString& address : addresses) addReceiver(address);
    ASSERT_EQ(sheet->receivers(), addresses);
    settle();

    const QStringList shown = drawnTexts(sheet);
    const QStringList names = accessibleNames(sheet);
    for (const QString& text : markupTexts()) {
        SCOPED_TRACE(text.toStdString());
        // An item is drawn behind a bullet and two blanks, with its text unchanged. The accessible
        // name must match what is drawn.
        EXPECT_TRUE(shown.contains(QStringLiteral("•  ") + text));
        EXPECT_TRUE(names.contains(QStringLiteral("•  ") + text));
    }
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_TRUE(shown.contains(address));
        EXPECT_TRUE(names.contains(address));
    }
}

TEST_F(SendCollaborationTest, TheChecksComeInOrderAndSendWritesTheWholeDocument) {
    clickButton(currentTexts().send());
    EXPECT_EQ(snackbarTitle(), currentTexts().emptyTaskMessage());
    // A title of blanks counts as empty, and it is refused even though a receiver has been added.
    sheet->title()->setText(QStringLiteral("   "));
    addReceiver(QStringLiteral("bob@example.com"));
    clickButton(currentTexts().send());
    EXPECT_EQ(snackbarTitle(), currentTexts().emptyTaskMessage());
    EXPECT_TRUE(store->created.isEmpty());

    // Items added under Lists are still sent when the kind goes back to Task.
    clickInSheet(currentTexts().lists());
    QLineEdit* add = sheet->addItemField();
    typeInto(add, QStringLiteral(" milk "));
    // Return in the field and the Add item button both add what is typed, and the blanks around
    // milk are cut.
    QTest::keyClick(add, Qt::Key_Return);
    typeInto(add, QStringLiteral("eggs"));
    clickButton(QStringLiteral("Add item"));
    EXPECT_EQ(sheet->items(), (QStringList{"milk", "eggs"}));
    clickInSheet(currentTexts().tasks());
    sheet->title()->setText(QStringLiteral(" Shopping "));
    sheet->text()->setText(QStringLiteral("for the weekend"));
    pressOn(find(currentTexts().receiverCanEdit(), QAccessible::CheckBox), Qt::Key_Space);
    // Opening the page has loaded both lists already, so the count is taken just before sending.
    const int loads = store->loads;
    clickButton(currentTexts().send());
    ASSERT_EQ(store->created.size(), 1);
    const CollaborateModel sentItem = store->created[0];
    EXPECT_EQ(sentItem.type, CollaborateType::task);
    // The title goes out with its blanks; they are ignored only when checking whether it is empty.
    EXPECT_EQ(sentItem.title, QStringLiteral(" Shopping "));
    EXPECT_EQ(sentItem.text, QStringLiteral("for the weekend"));
    EXPECT_EQ(sentItem.receivers, QStringList{"bob@example.com"});
    EXPECT_EQ(sentItem.sender, QStringLiteral("me@example.com"));
    EXPECT_EQ(sentItem.senderUid, QStringLiteral("me"));
    EXPECT_TRUE(sentItem.receiverCanEdit);
    EXPECT_FALSE(sentItem.isDone);
    // The orders are the positions in the sheet, from 0, and the items start unticked.
    EXPECT_EQ(sentItem.items,
              (QList<CollaborateItemModel>{{"milk", false, 0}, {"eggs", false, 1}}));
    // The cast gives null once the sheet is no longer on top, which means it has closed.
    EXPECT_EQ(qobject_cast<SendCollaboration*>(nav->top()), nullptr);
    EXPECT_EQ(store->loads, loads + 2);  // both lists reload
}

TEST_F(SendCollaborationTest, NoReceiversIsRefusedAListSendsNoTextAndAFailedSendStaysBusy) {
    clickInSheet(currentTexts().lists());
    sheet->title()->setText(QStringLiteral("List"));
    sheet->receiverField()->field()->setText(QStringLiteral("bob@example.com"));  // not added
    clickButton(currentTexts().send());
    // An address that is merely typed does not count as a receiver.
    EXPECT_EQ(snackbarTitle(), currentTexts().addReceivers());

    // The texts run from "item 0" to "item 100". The last addition finds the list full and changes
    // nothing, so its text stays in the field.
    for (int i = 0; i < 101; ++i) {
        sheet->text()->setText(QStringLiteral("item %1").arg(i));
        sheet->addListItem();
    }
    EXPECT_EQ(sheet->items().size(), SendCollaboration::kMaxItems);
    EXPECT_EQ(sheet->text()->text(), QStringLiteral("item 100"));  // the 101st stays typed

    addReceiver(QStringLiteral("bob@example.com"));
    store->failCreate = true;
    clickButton(currentTexts().send());
    // After a failed creation the sheet stays open and stays busy, which blocks another send.
    EXPECT_TRUE(sheet->busy());
    EXPECT_EQ(qobject_cast<SendCollaboration*>(nav->top()), sheet);
    // Creation would work again from here, so an empty created list proves that the second send
    // stopped before reaching the store.
    store->failCreate = false;
    test::waitFor(sheet->send());  // ignored while busy
    EXPECT_TRUE(store->created.isEmpty());
    // Being busy does not hold the sheet open: Escape still closes it.
    pressOn(sheet->addItemField(), Qt::Key_Escape);
    EXPECT_EQ(qobject_cast<SendCollaboration*>(nav->top()), nullptr);
}

}  // namespace
}  // namespace brevola::test
