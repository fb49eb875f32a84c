// The list sheet's rules: AI drafts split into trimmed pending items, category defaults and
// their reminder, Enter with a pending text, a blank title, a hidden add-items section, an
// edit that keeps (or loses) its category.
#include "views/lists/list_bottomsheet.h"
#include "models/category_defaults_model.h"
#include "models/modal_section_state.h"
#include "tests/app/lists/lists_fixture.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Opens the sheet over the base page and finds it again through the navigator, since showing it
// hands back no pointer to the widget.
class ListSheetTest : public ListsTest {
protected:
    ListBottomsheet* open(ListBottomsheet::Options options) {
        // The scope is filled in here, so the tests can pass options without one.
        options.scope = scope.get();
        // The task is started and not awaited: the test has to go on while the sheet is open.
        async::fireAndForget(ListBottomsheet::showAndWait(base, std::move(options)));
        settle();
        // findChild looks at descendants only, so the cast covers the case where the top page is
        // the sheet itself. If neither matches, the result is null.
        auto* sheet = nav->top()->findChild<ListBottomsheet*>();
        return sheet ? sheet : qobject_cast<ListBottomsheet*>(nav->top());
    }
    CategoriesModel addCategory(QString name, QString key) {
        CategoriesModel c;
        c.name = std::move(name);
        c.categoryID = std::move(key);
        test::waitFor(scope->categories().addCategory(c));
        settle();
        // This is the local copy as it was passed to the store; anything the store adds to its own
        // row is not in it.
        return c;
    }
    bool sheetShown() {
        return nav->top()->findChild<ListBottomsheet*>() != nullptr ||
               qobject_cast<ListBottomsheet*>(nav->top()) != nullptr;
    }
};

// One item is typed by hand and three come from a draft. The test checks how they are merged, then
// removes one and saves, so the pending rows are followed into the store.
TEST_F(ListSheetTest, AnAiDraftBecomesTrimmedPendingItemsAfterTheEarlierOnes) {
    // The sign-in gate is global to the process. Without a signed-in answer the banner would not
    // switch to AI mode; the old gate is put back at the end.
    AiSignInGate previous = setAiSignInGate({.isSignedIn = [] { return true; }, .openSignIn = {}});
    ListBottomsheet* sheet = open({});
    ASSERT_NE(sheet, nullptr);
    clickButton(QStringLiteral("Add item"));
    typeInto(sheet->findChild<QLineEdit*>(QStringLiteral("pendingItemField")),
             QStringLiteral("typed"));
    click(sheet->findChild<QToolButton*>(QStringLiteral("pendingItemPlus")));
    click(sheet->findChild<QWidget*>(QStringLiteral("aiBanner")));
    ASSERT_TRUE(sheet->aiMode());
    EXPECT_NE(sheet->findChild<TasksBottomSheetAiText*>(), nullptr);

    // The draft is handed to the sheet directly, with no request made. Its content has four comma
    // pieces; the blank one is dropped and the others are trimmed, which leaves towel, sunscreen
    // and hat.
    sheet->onAiGenerated({{QStringLiteral("title"), QStringLiteral("Beach day")},
                          {QStringLiteral("content"), QStringLiteral("towel, ,sunscreen,hat  ")}});
    settle();
    EXPECT_FALSE(sheet->aiMode());
    EXPECT_TRUE(sheet->addItemsOn());
    EXPECT_EQ(sheet->titleController()->text(), QStringLiteral("Beach day"));
    const QList<ListItemModel>& items = sheet->pendingItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].text, QStringLiteral("typed"));
    QList<QString> texts;
    QList<qint64> orders;
    // The loop starts at 1 because the typed item keeps its place at the front.
    for (int i = 1; i < 4; ++i) {
        texts << items[i].text;
        orders << items[i].order;
    }
    EXPECT_EQ(texts, (QList<QString>{"towel", "sunscreen", "hat"}));
    // The orders of a draft start again at 0 and do not continue from the typed item.
    EXPECT_EQ(orders, (QList<qint64>{0, 1, 2}));
    // Each draft item needs an id of its own, although they were made in one go.
    EXPECT_NE(items[1].firestoreID, items[2].firestoreID);

    // Removing a pending row, then saving stores the rest under the new list.
    click(sheet->findChild<QToolButton*>(QStringLiteral("removePending0")));
    // Row 0 was the typed item, so the three left are the draft's.
    ASSERT_EQ(sheet->pendingItems().size(), 3);
    clickButton(QStringLiteral("Create"));
    ASSERT_TRUE(eventually([&] {
        auto l = stored(QStringLiteral("Beach day"));
        // The list is tested before its id is read, since the first polls may come before it has
        // been stored.
        return l && itemTexts(*l->id).size() == 3;
    }));
    EXPECT_FALSE(sheetShown());
    setAiSignInGate(previous);
}

// The banner asks the gate before switching. Signed out, the sheet stays as it was, ready for
// manual entry.
TEST_F(ListSheetTest, WithoutSignInTheBannerStaysInManualMode) {
    AiSignInGate previous = setAiSignInGate({.isSignedIn = [] { return false; }, .openSignIn = {}});
    ListBottomsheet* sheet = open({});
    click(sheet->findChild<QWidget*>(QStringLiteral("aiBanner")));
    EXPECT_FALSE(sheet->aiMode());
    setAiSignInGate(previous);
}

TEST_F(ListSheetTest, CategoryDefaultsArmAReminderThirtyMinutesAfterTheChoice) {
    addCategory(QStringLiteral("Home"), QStringLiteral("home"));
    // The defaults are stored under the category's key, the same string the sheet later reports as
    // its category.
    test::waitFor(scope->categoryDefaults().setFor(
        QStringLiteral("home"), CategoryDefaultsModel{.categoryId = QStringLiteral("home"),
                                                      .defaultReminderMinutes = 30,
                                                      .defaultPriority = 1,
                                                      .notificationsOn = true}));
    ListBottomsheet* sheet = open({});
    // The reminder is off to begin with, so finding it on later is the effect of the choice.
    ASSERT_EQ(sheet->reminderOn(), 0);
    auto* choice = sheet->findChild<QComboBox*>(QStringLiteral("categoryChoice"));
    ASSERT_NE(choice, nullptr);
    // The time is taken before the key press, so the measured delay includes whatever the choice
    // itself takes.
    const DateTime chosenAt = DateTime::now();
    // The user's choice: the drop-down's first entry, from the keyboard.
    choice->setFocus();
    press(choice, Qt::Key_Down);
    EXPECT_EQ(sheet->category(), QStringLiteral("home"));
    // The default priority of the category ends up in the list's favorite field.
    EXPECT_EQ(sheet->favorite(), 1);
    ASSERT_EQ(sheet->reminderOn(), 1);
    ASSERT_TRUE(sheet->defaultReminderTime());
    const qint64 late = std::chrono::duration_cast<std::chrono::milliseconds>(
                            *sheet->defaultReminderTime() - chosenAt)
                            .count();
    // Thirty minutes are 1,800,000 ms. The check accepts 1,799,000 to 1,805,000, which leaves room
    // for rounding and a slow run.
    EXPECT_GE(late, 30 * 60 * 1000 - 1000);
    EXPECT_LE(late, 30 * 60 * 1000 + 5000);
    typeInto(sheet->findChild<TasksBottomSheetTitle*>()->field(), QStringLiteral("Chores"));
    clickButton(QStringLiteral("Create"));
    // Saving schedules the notification asynchronously, so the test waits for it before reading
    // the payload.
    ASSERT_TRUE(eventually([&] { return !notifications->pending.isEmpty(); }));
    const auto payload =
        QJsonDocument::fromJson(notifications->pending.last().request.payload.toUtf8()).object();
    EXPECT_EQ(payload.value(QStringLiteral("index")).toString(), QStringLiteral("2"));
    EXPECT_EQ(notifications->pending.last().request.title, QStringLiteral("Chores"));
    const std::optional<ListModel> chores = stored(QStringLiteral("Chores"));
    ASSERT_TRUE(chores);
    EXPECT_EQ(chores->favorite, 1);
    EXPECT_EQ(chores->category, QStringLiteral("home"));
}

// Return in the item field has two meanings: with text it adds a pending row and keeps the sheet
// open, with an empty field it saves and closes.
TEST_F(ListSheetTest, EnterAddsAPendingItemWhileTheFieldHoldsTextElseSaves) {
    ListBottomsheet* sheet = open({});
    typeInto(sheet->findChild<TasksBottomSheetTitle*>()->field(), QStringLiteral("Tools"));
    clickButton(QStringLiteral("Add item"));
    QLineEdit* field = sheet->findChild<QLineEdit*>(QStringLiteral("pendingItemField"));
    typeInto(field, QStringLiteral("  "));  // blank: Enter saves
    // typeInto adds to what the field already holds, so the text is now "  hammer". It is kept
    // untrimmed, unlike the pieces of an AI draft.
    typeInto(field, QStringLiteral("hammer"));
    press(field, Qt::Key_Return);
    EXPECT_TRUE(sheetShown());
    ASSERT_EQ(sheet->pendingItems().size(), 1);
    EXPECT_EQ(sheet->pendingItems()[0].text, QStringLiteral("  hammer"));
    EXPECT_EQ(field->text(), QString());
    // The first Return emptied the field, so this one saves the list.
    press(field, Qt::Key_Return);
    EXPECT_FALSE(sheetShown());
    ASSERT_TRUE(eventually([&] {
        auto l = stored(QStringLiteral("Tools"));
        return l && itemTexts(*l->id) == QList<QString>{QStringLiteral("  hammer")};
    }));
}

// Saving with a blank title closes the sheet as well, and the message is the sole trace. This
// holds for a new list and for an edit.
TEST_F(ListSheetTest, ABlankTitleClosesWithAnErrorAndStoresNothing) {
    for (const QString& title : {QString(), QStringLiteral("   ")}) {
        ListBottomsheet* sheet = open({});
        typeInto(sheet->findChild<TasksBottomSheetTitle*>()->field(), title);
        clickButton(QStringLiteral("Create"));
        EXPECT_FALSE(sheetShown());
        EXPECT_EQ(snackbarTitle(), QStringLiteral("You can't save an empty list"));
    }
    ListModel kept = add(list(QStringLiteral("Kept")));
    ListBottomsheet* sheet = open({.list = kept, .initialCategory = std::nullopt});
    sheet->titleController()->setText(QStringLiteral(" "));
    clickButton(QStringLiteral("Update"));
    EXPECT_FALSE(sheetShown());
    EXPECT_EQ(snackbarTitle(), QStringLiteral("You can't save an empty list"));
    // A wrongly started write gets time to land before the rows are counted.
    advance(100);
    // The one row is "Kept": neither blank creation added a list, and the lookup below shows that
    // the edit did not rename it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lists")), 1);
    EXPECT_TRUE(stored(QStringLiteral("Kept")));
}

// The toggle can be missing for two reasons, a setting that hides the section or an edit instead
// of a new list; each is tested alone.
TEST_F(ListSheetTest, HiddenAddItemsLeavesNoToggleAndEditsShowNone) {
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::list, SectionKey::listAddItems, false));
    settle();
    ListBottomsheet* sheet = open({});
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("addItemsToggle")), nullptr);
    nav->maybePop();
    settle();
    // The section is made visible again, so that its absence in the next sheet can come from the
    // edit alone.
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::list, SectionKey::listAddItems, true));
    ListModel l = add(list(QStringLiteral("Edited")));
    sheet = open({.list = l, .initialCategory = std::nullopt});
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("addItemsToggle")), nullptr)
        << "pending items are only for a new list";
}

// The list's own category wins over the initial one as long as that category exists; otherwise the
// initial one takes its place.
TEST_F(ListSheetTest, AnEditKeepsItsOwnCategoryUnlessItIsGone) {
    addCategory(QStringLiteral("Home"), QStringLiteral("home"));
    addCategory(QStringLiteral("Work"), QStringLiteral("work"));
    ListModel own = list(QStringLiteral("Own"));
    own.category = QStringLiteral("home");
    own = add(own);
    // The initial category differs from the list's own on purpose, so the result shows which of
    // the two was used.
    ListBottomsheet* sheet = open({.list = own, .initialCategory = QStringLiteral("work")});
    EXPECT_EQ(sheet->category(), QStringLiteral("home"));
    nav->maybePop();
    settle();

    ListModel orphan = list(QStringLiteral("Orphan"));
    // No category has this key, which is how a list looks after its category was deleted.
    orphan.category = QStringLiteral("deleted-key");
    orphan = add(orphan);
    sheet = open({.list = orphan, .initialCategory = QStringLiteral("work")});
    EXPECT_EQ(sheet->category(), QStringLiteral("work"));
    // The new title lets the lookup by title tell when the update has been stored.
    sheet->titleController()->setText(QStringLiteral("Orphan renamed"));
    clickButton(QStringLiteral("Update"));
    ASSERT_TRUE(eventually([&] { return stored(QStringLiteral("Orphan renamed")).has_value(); }));
    // The replacement category is written with the update, not merely shown in the sheet.
    EXPECT_EQ(stored(QStringLiteral("Orphan renamed"))->category, QStringLiteral("work"));
    // Updating must not create items; this list had none and still has none.
    EXPECT_EQ(itemTexts(*orphan.id), QList<QString>());
}

}  // namespace
}  // namespace brevola::test
