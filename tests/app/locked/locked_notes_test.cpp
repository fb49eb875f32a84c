// The locked tasks page as a user drives it: from the drawer behind the device's
// authentication to a new task, its card, the done toggle, the favourite and the tabs, an
// edit and the delete with its question; then the sheet's edge cases, the app bar, the
// privacy note and the keyboard.

#include "tests/app/locked/locked_fixture.h"

#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/task_list/main_body_title.h"
#include "widgets/c_button.h"
#include "widgets/tasks_bottom_sheet_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola::test {
namespace {

QString today() {
    const DateTime now = DateTime::now();
    return QDate(now.year(), now.month(), now.day()).toString(QStringLiteral("dd/MM/yyyy"));
}

TEST_F(LockedTest, FromTheDrawerToANewTaskThroughTheTabsToItsDeletion) {
    auth->supported = true;
    auth->answer = true;
    Home* home = showHome();
    home->openDrawer();
    advance(300);
    home->drawer()->drawer()->lockedTasksEntry()->click();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return top<LockedNotes>() != nullptr;
    }));
    auto* page = top<LockedNotes>();
    settleStore();
    EXPECT_EQ(page->appBar()->titleLabel()->text(), QStringLiteral("Locked Tasks"));
    EXPECT_EQ(page->heading(0)->text(), QStringLiteral("All Tasks"));
    EXPECT_EQ(page->state()->tabIndex(), 0);
    EXPECT_EQ(page->list(0)->rowsModel()->rowCount(), 0);

    // A new task: the sheet says "Create"; its button stores title and text for today.
    clickButton(QStringLiteral("New task"));
    LockedToDoSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->button()->labelWidget()->text(), QStringLiteral("Create"));
    EXPECT_EQ(sheet->titleField()->field()->placeholderText(), QStringLiteral("Enter Task"));
    EXPECT_EQ(QApplication::focusWidget(), sheet->titleField()->field());
    QTest::keyClicks(sheet->titleField()->field(), QStringLiteral("Passport number"));
    sheet->textField()->field()->setFocus();
    QTest::keyClicks(sheet->textField()->field(), QStringLiteral("X1234567"));
    click(sheet->button());
    EXPECT_FALSE(openSheet());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->list(0)->rowsModel()->rowCount() == 1;
    }));
    EXPECT_TRUE(page->titleController()->text().isEmpty());
    EXPECT_TRUE(page->textController()->text().isEmpty());
    ASSERT_EQ(stored().size(), 1);
    const QVariantMap row = stored().first();
    EXPECT_EQ(row.value(QStringLiteral("title")).toString(), QStringLiteral("Passport number"));
    EXPECT_EQ(row.value(QStringLiteral("text")).toString(), QStringLiteral("X1234567"));
    EXPECT_EQ(row.value(QStringLiteral("date")).toString(), today());
    EXPECT_EQ(row.value(QStringLiteral("tobedone")).toString(), today());
    EXPECT_EQ(row.value(QStringLiteral("isdone")).toString(), QStringLiteral("false"));
    EXPECT_EQ(row.value(QStringLiteral("favorite")).toInt(), 0);

    // The card opens on its head and shows the creation day.
    LockedListView* all = page->list(0);
    clickPart(all, 0, LockedPart::expand);
    EXPECT_TRUE(all->delegate()->isExpanded(all->rowsModel()->idAt(0)));
    EXPECT_EQ(LockedItemDelegate::createdText(all->rowsModel()->recordAt(0)),
              QStringLiteral("Created ") + today());

    // Favourite, then done: it leaves tab 0 and is in tabs 1 and 2, ticked in both.
    clickPart(all, 0, LockedPart::favorite);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->list(1)->rowsModel()->rowCount() == 1;
    }));
    clickPart(all, 0, LockedPart::doneBox);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->list(2)->rowsModel()->rowCount() == 1 && all->rowsModel()->rowCount() == 0;
    }));
    for (int tab : {1, 2}) {
        LockedListView* list = page->list(tab);
        EXPECT_EQ(list->rowsModel()->index(0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_TRUE(list->rowsModel()->recordAt(0).isFavorite());
    }

    // The bottom bar's "Favorites" cross-fades to tab 1 over 300 ms.
    click(page->bottomBar()->item(1));
    EXPECT_EQ(page->state()->tabIndex(), 1);
    EXPECT_EQ(page->tabs()->currentIndex(), 1);
    EXPECT_EQ(page->bottomBar()->selectedIndex(), 1);
    EXPECT_TRUE(page->fading());
    advance(320);
    EXPECT_FALSE(page->fading());
    EXPECT_EQ(page->heading(1)->text(), QStringLiteral("Favorites"));

    // Edit: the sheet holds the row's texts and says "Update"; a blank title is stored.
    LockedListView* favourites = page->list(1);
    clickPart(favourites, 0, LockedPart::expand);
    clickPart(favourites, 0, LockedPart::edit);
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->button()->labelWidget()->text(), QStringLiteral("Update"));
    EXPECT_EQ(sheet->titleField()->field()->text(), QStringLiteral("Passport number"));
    EXPECT_EQ(sheet->textField()->field()->toPlainText(), QStringLiteral("X1234567"));
    sheet->titleField()->field()->setFocus();
    QTest::keyClick(sheet->titleField()->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(sheet->titleField()->field(), Qt::Key_Backspace);
    EXPECT_EQ(page->titleController()->text(), QString());
    click(sheet->button());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return titles(favourites) == QStringList{QString()};
    }));
    EXPECT_EQ(stored().first().value(QStringLiteral("title")).toString(), QString());
    EXPECT_EQ(stored().first().value(QStringLiteral("text")).toString(),
              QStringLiteral("X1234567"));

    // Delete asks first: Cancel and Escape keep the row, Yes deletes it.
    clickPart(favourites, 0, LockedPart::remove);
    ASSERT_TRUE(find(QStringLiteral("Are you sure you want to delete?"), QAccessible::StaticText) ||
                find(QStringLiteral("Yes"), QAccessible::Button));
    clickButton(QStringLiteral("Cancel"));
    settleStore();
    EXPECT_EQ(stored().size(), 1);
    clickPart(favourites, 0, LockedPart::remove);
    ASSERT_TRUE(find(QStringLiteral("Yes"), QAccessible::Button));
    nav->maybePop();
    settleStore();
    EXPECT_EQ(stored().size(), 1);
    clickPart(favourites, 0, LockedPart::remove);
    clickButton(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return favourites->rowsModel()->rowCount() == 0 &&
               page->list(2)->rowsModel()->rowCount() == 0;
    }));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(unnamedControlsIn(page), QStringList());
}

TEST_F(LockedTest, ASheetForANewTaskWithABlankTitleStoresNothing) {
    LockedNotes* page = showPage();
    for (const QString& title : {QString(), QStringLiteral("   ")}) {
        page->_showToDos();
        settle();
        LockedToDoSheet* sheet = openSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->titleField()->field(), title);
        sheet->textField()->field()->setPlainText(QStringLiteral("kept nowhere"));
        EXPECT_EQ(page->titleController()->text(), title);
        EXPECT_EQ(page->textController()->text(), QStringLiteral("kept nowhere"));
        // Enter in the sheet presses the button too.
        QTest::keyClick(sheet->titleField()->field(), Qt::Key_Return);
        settle();
        EXPECT_FALSE(openSheet());
        EXPECT_EQ(snackbarTitle(), QStringLiteral("You can't save an empty task"));
        settleStore();
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_TRUE(page->titleController()->text().isEmpty());
        EXPECT_TRUE(page->textController()->text().isEmpty());
    }
    // Dismissed with Escape: nothing stored, the fields empty again.
    page->_showToDos();
    settle();
    ASSERT_TRUE(openSheet());
    QTest::keyClicks(openSheet()->titleField()->field(), QStringLiteral("Half typed"));
    nav->maybePop();
    settleStore();
    EXPECT_FALSE(openSheet());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(page->titleController()->text().isEmpty());
}

TEST_F(LockedTest, ThePrivacyNoteComesAfterTwoSecondsOnlyWhileThePageIsShown) {
    struct Case {
        const char* name;
        int leave;  // 0 stay, 1 pop, 2 the back arrow, 3 the settings button
        bool note;
        QString top;
    };
    for (const Case& k :
         {Case{"stays", 0, true, QStringLiteral("lockedNotes")},
          Case{"popped", 1, false, QString()}, Case{"back arrow", 2, false, QString()},
          Case{"settings", 3, false, QStringLiteral("settingsPage")}}) {
        snackbars->clearSnackBars();
        showHome();
        auto* page = new LockedNotes(scope.get());
        nav->open(page);
        settleStore();
        advance(1900);
        EXPECT_EQ(snackbarTitle(), QString()) << k.name;
        const int routes = nav->count();
        if (k.leave == 1)
            nav->pop();
        if (k.leave == 2) {
            click(page->appBar()->backButton());
            // A new home page on top, and the locked page is gone from below it: Escape
            // does not bring it back.
            EXPECT_EQ(nav->count(), routes) << k.name;
            EXPECT_TRUE(qobject_cast<Home*>(nav->top())) << k.name;
            nav->maybePop();
            settle();
            for (Route* route : nav->routes())
                EXPECT_EQ(qobject_cast<LockedNotes*>(route->content()), nullptr) << k.name;
        }
        if (k.leave == 3)
            click(page->appBar()->settingsButton());
        if (!k.top.isEmpty()) {
            EXPECT_EQ(nav->top()->objectName(), k.top) << k.name;
        }
        advance(200);
        EXPECT_EQ(snackbarTitle(),
                  k.note ? QStringLiteral("Locked tasks are not supported by backup data. For "
                                          "privacy reasons, they're only stored in your mobile "
                                          "device's memory")
                         : QString())
            << k.name;
        nav->popUntil([](const Route&) { return false; });
        settleStore();
    }
}

TEST_F(LockedTest, RowsAndTabsFromTheKeyboard) {
    const qint64 first = create(QStringLiteral("First"), QStringLiteral("a text"));
    create(QStringLiteral("Second"));
    LockedNotes* page = showPage();
    LockedListView* all = page->list(0);
    ASSERT_EQ(titles(all), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    all->setFocus();
    all->setCurrentIndex(all->rowsModel()->index(0));
    // Enter opens the card; Right walks done box, arrow, favourite, edit, delete, and the
    // row's name says where the keyboard is.
    QTest::keyClick(all, Qt::Key_Return);
    EXPECT_TRUE(all->delegate()->isExpanded(first));
    for (const QString& part : {QStringLiteral("Done"), QStringLiteral("Hide details"),
                                QStringLiteral("Add to favorites")}) {
        QTest::keyClick(all, Qt::Key_Right);
        EXPECT_EQ(all->currentIndex().data(Qt::AccessibleTextRole).toString(),
                  QStringLiteral("First, ") + part);
    }
    QTest::keyClick(all, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->list(1)->rowsModel()->rowCount() == 1;
    }));
    EXPECT_EQ(all->currentIndex().data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("First, Add to favorites"));
    QTest::keyClick(all, Qt::Key_Escape);
    EXPECT_EQ(all->currentIndex().data(Qt::AccessibleTextRole).toString(), QStringLiteral("First"));
    // Space ticks the row: it moves to "Completed".
    QTest::keyClick(all, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return titles(page->list(2)) == QStringList{QStringLiteral("First")};
    }));
    EXPECT_EQ(titles(all), QStringList{QStringLiteral("Second")});
    // Ticking it again in "Completed" brings it back.
    page->list(2)->setFocus();
    page->list(2)->setCurrentIndex(page->list(2)->rowsModel()->index(0));
    QTest::keyClick(page->list(2), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->list(2)->rowsModel()->rowCount() == 0 && all->rowsModel()->rowCount() == 2;
    }));

    // The bottom bar: Right moves along it, Enter chooses.
    page->bottomBar()->item(0)->setFocus();
    QTest::keyClick(page->bottomBar()->item(0), Qt::Key_Right);
    QTest::keyClick(page->bottomBar()->item(1), Qt::Key_Right);
    QTest::keyClick(page->bottomBar()->item(2), Qt::Key_Return);
    EXPECT_EQ(page->state()->tabIndex(), 2);
    advance(320);
    EXPECT_EQ(page->heading(2)->text(), QStringLiteral("Completed"));
}

}  // namespace
}  // namespace brevola::test
