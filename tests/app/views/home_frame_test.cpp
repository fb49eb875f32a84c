// The home frame as a user drives it: the start tab, Ctrl+N, the done box and its per-day
// row, the drawer, and the whole frame from the keyboard through its accessibility tree.

#include "tests/app/views/home_fixture.h"
#include "widgets/line_clamp_label.h"

#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/database/widget_refresh_hook.h"
#include "services/images/image_storage.h"
#include "themes/background_image.h"
#include "view_models/notifiers/steps_notifier.h"
#include "views/common/later_page.h"
#include "views/drawer/drawer_category_grid.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/home_pages/home/home_app_bar.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/quick_add/quick_add_bar.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/selectable_chip.h"
#include "widgets/snackbar_host.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace brevola::test {
namespace {

using HomeFrame = HomeFrameTest;

TEST_F(HomeFrame, StartTabFollowsThePreferenceOnce) {
    struct Case {
        std::optional<qint64> stored;
        int tab;
    };
    for (const Case& k : {Case{2, 2}, Case{7, 0}, Case{std::nullopt, 0}, Case{3, 3}}) {
        if (k.stored)
            test::waitFor(prefs->setInt(QStringLiteral("home_start_screen"), *k.stored));
        else
            test::waitFor(prefs->remove(QStringLiteral("home_start_screen")));
        Home home(scope.get());
        EXPECT_EQ(home.currentTab(), k.tab) << k.stored.value_or(-1);
        EXPECT_TRUE(home.appBar()->chip(k.tab)->selected());
    }
}

TEST_F(HomeFrame, CtrlNOpensTheSheetOnlyOnTheCurrentHomeRoute) {
    Home* home = showHome();
    QTest::keyClick(home, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(sheetRequests.size(), 1u);
    EXPECT_FALSE(sheetRequests[0].task);
    EXPECT_FALSE(sheetRequests[0].initialDate);

    // On the schedule tab the sheet gets the selected day.
    home->setCurrentTab(3);
    const DateTime day(2024, 3, 6);
    home->tab(3)->selectDay(day);
    QTest::keyClick(home, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(sheetRequests.size(), 2u);
    ASSERT_TRUE(sheetRequests[1].initialDate);
    EXPECT_EQ(sheetRequests[1].initialDate->day(), 6);

    // With a page above the home frame, or with Shift, nothing.
    QTest::keyClick(home, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    nav->open(new LaterPage(QStringLiteral("above"), [] { return QStringLiteral("above"); }));
    settle();
    QTest::keyClick(home, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(sheetRequests.size(), 2u);
}

TEST_F(HomeFrame, DoneBoxWritesAfter700msAndMovesThePlainTaskToCompleted) {
    const qint64 id = addTask(task(QStringLiteral("Plain")));
    Home* home = showHome();
    TasksStreamBuilder* all = home->tab(0);
    ASSERT_TRUE(waitUntil([&] { return all->rowsModel()->rowCount() == 1; }));
    all->listView()->activate(0, {RowPart::doneBox});
    EXPECT_TRUE(all->rowStates()->find(id)->done);  // the box shows it at once
    advance(699);
    EXPECT_EQ(scope->tasks().state().first().isdone, QStringLiteral("false"));
    advance(1);
    ASSERT_TRUE(waitUntil([&] { return all->rowsModel()->rowCount() == 0; }));
    ASSERT_TRUE(waitUntil([&] {
        return test::waitFor(TaskDatabase::getTasks()).first().isdone == QStringLiteral("true");
    }));
    home->setCurrentTab(2);
    settle();
    EXPECT_EQ(home->tab(2)->rowsModel()->rowCount(), 1);
}

TEST_F(HomeFrame, RepeatingTaskOnAnotherDayWritesThatDaysRowOnly) {
    TaskModel weekly = task(QStringLiteral("Weekly"));
    weekly.repeatPattern = QStringLiteral("R1;f=W;d=MO,TU,WE,TH,FR,SA,SU");
    weekly.repeatFrom = DateTime(2024, 1, 1);
    const qint64 id = addTask(weekly);
    Home* home = showHome();
    home->setCurrentTab(3);
    TasksStreamBuilder* schedule = home->tab(3);
    const DateTime day = DateTime::now().addDays(2);
    schedule->selectDay(DateTime(day.year(), day.month(), day.day()));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return schedule->rowsModel()->rowCount() == 1 && schedule->rowStates()->find(id) &&
               schedule->rowStates()->find(id)->dayRowLoaded;
    }));
    schedule->listView()->activate(0, {RowPart::doneBox});
    advance(700);
    TaskModel stored;
    stored.id = id;
    ASSERT_TRUE(waitUntil([&] {
        const QList<TaskStatsModel> rows = test::waitFor(TaskStatsDatabase::getTaskStats(stored));
        return rows.size() == 1 && rows.first().isdoneToday == QStringLiteral("true") &&
               rows.first().date.day() == day.day();
    }));
    EXPECT_EQ(test::waitFor(TaskDatabase::getTasks()).first().isdone, QStringLiteral("false"));
}

// Tells whether a widget is inside its paint event: the paint is delivered from within the
// filter, between the two changes of the flag.
class PaintWatch : public QObject {
public:
    bool painting = false;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting)
            return false;
        painting = true;
        QCoreApplication::sendEvent(target, event);
        painting = false;
        return true;
    }
};

// Painting a repeating task's row for the first time starts the read of its day row; work
// started there that changes the tasks at once (an answer already in, a refresh hook) must not
// run inside the paint, which holds the row's record. Found by the monkey test (seeds 17 and
// 33): a use after free in the row delegate's paint.
TEST_F(HomeFrame, APaintedRowStartsItsDayRowReadOutsideThePaint) {
    TaskModel daily = task(QStringLiteral("Daily"));
    daily.repeatPattern = QStringLiteral("R1;f=D");
    daily.repeatFrom = DateTime(2024, 1, 1);
    daily.id = addTask(daily);
    addTask(task(QStringLiteral("Plain"), 1));
    auto* home = new Home(scope.get(), std::nullopt, true);
    PaintWatch watch;
    home->tab(0)->listView()->viewport()->installEventFilter(&watch);
    // The read's refresh request changes the tasks, as a read whose answer is in at once does.
    int changes = 0;
    bool duringPaint = false;
    const auto previous = setWidgetRefreshHook([&] {
        if (scope->tasks().state().size() < 2)
            return;  // the first load's own request
        ++changes;
        duringPaint = duringPaint || watch.painting;
        scope->tasks().updateInMemory(daily.copyWith({.title = QStringLiteral("Daily, again")}));
    });
    nav->open(home, {.name = QStringLiteral("/")});
    window->show();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        const TaskRowState* row = home->tab(0)->rowStates()->find(*daily.id);
        return home->tab(0)->rowsModel()->rowCount() == 2 && row && row->dayRowLoaded;
    }));
    setWidgetRefreshHook(previous);
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(duringPaint) << "the tasks changed while their rows were painted";
    window->grab();  // paints every row again over the changed list
}

TEST_F(HomeFrame, StepTickedTwiceInsertsThenRewritesTheSameDayRow) {
    const qint64 id = addTask(task(QStringLiteral("With a step")));
    TaskModel parent = scope->tasks().state().first();
    TaskStepModel step;
    step.text = QStringLiteral("one");
    test::waitFor(scope->steps().createStep(step, parent));
    Home* home = showHome();
    TasksStreamBuilder* all = home->tab(0);
    ASSERT_TRUE(waitUntil([&] { return all->rowsModel()->rowCount() == 1; }));
    all->listView()->activate(0, {RowPart::expand});
    all->listView()->activate(0, {RowPart::step, 0});
    advance(700);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return count(QStringLiteral("SELECT COUNT(*) FROM tasksStats")) == 1;
    }));
    all->listView()->activate(0, {RowPart::step, 0});
    advance(700);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return query(db(), QStringLiteral("SELECT stepsDoneToday FROM tasksStats"))
            .first()
            .at(0)
            .toString()
            .isEmpty();
    }));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tasksStats")), 1);
    Q_UNUSED(id);
}

TEST_F(HomeFrame, DrawerWidthHeaderCategoriesAndEscape) {
    struct Width {
        int window;
        int drawer;
    };
    for (const Width& w : {Width{1000, 470}, Width{500, 400}})
        EXPECT_EQ(HomeDrawer::widthFor(w.window), w.drawer);

    Home* home = showHome();
    home->openDrawer();
    advance(300);
    HomeDrawer* drawer = home->drawer()->drawer();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->emailLabel()->text(), QStringLiteral("Guest   "));
    EXPECT_TRUE(drawer->categoryGrid()->emptyText()->isVisibleTo(drawer));
    // The date: the full weekday, ", " and the month's name with the day ("MMMM d").
    const QDate today = DateTime::now().toQDateTime().date();
    EXPECT_EQ(drawer->dateLabel()->text(), QLocale().dayName(today.dayOfWeek()) +
                                               QStringLiteral(", ") +
                                               QLocale().monthName(today.month()) +
                                               QLatin1Char(' ') + QString::number(today.day()));
    // A long address is cut to two lines, with an ellipsis, at the label's own width.
    LineClampLabel* email = drawer->emailLabel();
    email->setText(
        QStringLiteral("a.very.long.name.of.someone.who.likes.long.addresses@a-very-"
                       "long-domain-name.example.org.another-part.example.com.and-"
                       "more.example.net.and.yet.more.example.com"));
    settle();
    const QStringList lines = email->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    for (const QString& line : lines)
        EXPECT_LE(QFontMetrics(email->font()).horizontalAdvance(line), email->width());
    EXPECT_GE(email->height(), 2 * QFontMetrics(email->font()).lineSpacing());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return drawer->versionLabel()->isVisibleTo(drawer);
    }));
    EXPECT_EQ(drawer->versionLabel()->text(), QStringLiteral("Brevola: Ombrette 9.9.6"));

    // Collaborate without an account pushes nothing.
    drawer->collaborateEntry()->click();
    settle();
    EXPECT_EQ(nav->count(), 1);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : drawer,
                    Qt::Key_Escape);
    advance(300);
    EXPECT_FALSE(home->drawer()->isOpen());
    EXPECT_FALSE(home->drawer()->isVisible());
}

TEST_F(HomeFrame, ADragFromTheLeftEdgeOpensTheDrawer) {
    Home* home = showHome();
    QWidget* under = home->childAt(QPoint(20, home->height() / 2));
    ASSERT_TRUE(under);
    auto drag = [&](int fromX, int byX, int byY) {
        const QPoint from = under->mapFrom(home, QPoint(fromX, home->height() / 2));
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, under->mapToGlobal(at), Qt::LeftButton, buttons, {});
            QApplication::sendEvent(under, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(byX, byY), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(byX, byY), Qt::NoButton);
        advance(300);
    };
    struct Case {
        int fromX, byX, byY;
        bool opens;
    };
    // Inside the 100 px edge and mostly to the right opens it; further in, or mostly
    // downwards (a scroll), does not.
    for (const Case& c :
         {Case{120, 80, 0, false}, Case{20, 60, 50, false}, Case{20, 60, 2, true}}) {
        drag(c.fromX, c.byX, c.byY);
        EXPECT_EQ(home->drawer()->isOpen(), c.opens) << c.fromX << " by " << c.byX << "," << c.byY;
    }
    EXPECT_EQ(nav->count(), 1);  // the release opened no page
}

TEST_F(HomeFrame, LockedTasksNeedTheDevicesAuthentication) {
    Home* home = showHome();
    struct Case {
        bool supported;
        bool answer;
        int routes;
    };
    for (const Case& k : {Case{false, true, 1}, Case{true, false, 1}, Case{true, true, 2}}) {
        auth->supported = k.supported;
        auth->answer = k.answer;
        home->openDrawer();
        advance(300);
        home->drawer()->drawer()->lockedTasksEntry()->click();
        ASSERT_TRUE(waitUntil([&] {
                        settle();
                        return nav->count() == k.routes;
                    }) ||
                    k.routes == 1);
        settle();
        EXPECT_EQ(nav->count(), k.routes);
        if (nav->count() > 1)
            nav->pop();
        home->drawer()->close();
        advance(300);
    }
}

TEST_F(HomeFrame, BackgroundImageFromTheStoredReference) {
    ImageStorage::resetForTests();
    forgetBackgroundImage();
    test::waitFor(ImageStorage::init());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QDir(ImageStorage::folder()).filePath(QStringLiteral("bg_1.png"))));
    test::waitFor(prefs->setString(QStringLiteral("imagePath"), QStringLiteral("bg_1.png")));
    test::waitFor(prefs->setInt(QStringLiteral("imageFit"), 1));
    {
        Home home(scope.get());
        EXPECT_TRUE(home.hasBackgroundImage());
        const std::optional<BackgroundImage> shown = readBackgroundImage(*prefs);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->fit, BackgroundFit::fill);
        // Fill covers the area, keeping the picture's shape.
        EXPECT_EQ(shown->placeIn(QRect(0, 0, 100, 100)).size(), QSize(200, 100));
    }
    // A reference whose file is gone: no image, and the reference is dropped.
    test::waitFor(prefs->setString(QStringLiteral("imagePath"), QStringLiteral("gone.png")));
    Home home(scope.get());
    EXPECT_FALSE(home.hasBackgroundImage());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !prefs->imagePath();
    }));
    forgetBackgroundImage();
    ImageStorage::resetForTests();
}

// Every control of the frame, the rows and the drawer has a name and a role, and the frame
// works from the keyboard: Tab to the list, arrows, Space on the done box, Enter to open.
TEST_F(HomeFrame, KeyboardAndAccessibilityTree) {
    const qint64 first = addTask(task(QStringLiteral("First"), 0));
    addTask(task(QStringLiteral("Second"), 1));
    Home* home = showHome();
    window->activateWindow();
    TasksStreamBuilder* all = home->tab(0);
    ASSERT_TRUE(waitUntil([&] { return all->rowsModel()->rowCount() == 2; }));

    auto checkNamed = [](QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(a) << w->metaObject()->className();
            if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QAbstractItemView*>(w))
                continue;
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
            EXPECT_NE(a->role(), QAccessible::NoRole) << w->metaObject()->className();
        }
    };
    checkNamed(home);

    // The rows: each named by its title, checkable, checked as its done box.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(all->listView());
    ASSERT_TRUE(list);
    QAccessibleInterface* row = list->child(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("First"));
    EXPECT_TRUE(row->state().checkable);
    EXPECT_FALSE(row->state().checked);

    // Tab reaches the list; the arrows move; Space ticks; Enter opens the row.
    bool reached = false;
    for (int i = 0; i < 30 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : home,
                        Qt::Key_Tab);
        reached = QApplication::focusWidget() == all->listView();
    }
    ASSERT_TRUE(reached);
    QTest::keyClick(all->listView(), Qt::Key_Down);
    if (all->listView()->currentIndex().row() != 0)
        QTest::keyClick(all->listView(), Qt::Key_Up);
    ASSERT_EQ(all->listView()->currentIndex().row(), 0);
    QTest::keyClick(all->listView(), Qt::Key_Space);
    EXPECT_TRUE(all->rowStates()->find(first)->done);
    EXPECT_TRUE(list->child(0)->state().checked);
    QTest::keyClick(all->listView(), Qt::Key_Space);  // unticked again before the report
    QTest::keyClick(all->listView(), Qt::Key_Return);
    EXPECT_TRUE(all->rowStates()->find(first)->expanded);
    advance(700);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return all->rowsModel()->rowCount() == 2 && all->rowsModel()->idAt(0) == first;
    }));
    all->listView()->setCurrentIndex(all->rowsModel()->index(0));

    // Left and Right walk the open row's parts, the reader hears each after the title, and
    // Enter runs the part: the heart, then Edit.
    auto rowName = [&] {
        // A fresh tree each time: without an accessibility bridge Qt keeps the cells it made
        // before the rows moved.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(all->listView())));
        QAccessibleInterface* r = QAccessible::queryAccessibleInterface(all->listView())->child(0);
        return r ? r->text(QAccessible::Name) : QString();
    };
    auto walkTo = [&](const QString& part) {
        for (int i = 0; i < 12; ++i) {
            if (rowName() == QStringLiteral("First, ") + part)
                return true;
            QTest::keyClick(all->listView(), Qt::Key_Right);
        }
        return false;
    };
    ASSERT_TRUE(walkTo(currentTexts().tooltipFavorite()));
    QTest::keyClick(all->listView(), Qt::Key_Return);
    advance(700);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return scope->tasks().state().first().favorite == 1;
    }));
    ASSERT_TRUE(walkTo(currentTexts().tooltipEdit()));
    QTest::keyClick(all->listView(), Qt::Key_Return);
    ASSERT_EQ(sheetRequests.size(), 1u);
    ASSERT_TRUE(sheetRequests[0].task);
    EXPECT_EQ(sheetRequests[0].task->id, first);
    QTest::keyClick(all->listView(), Qt::Key_Escape);  // back on the row itself
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(all->listView())->child(0)->text(QAccessible::Name),
        QStringLiteral("First"));

    // The bottom bar: Tab reaches it, the arrows walk it, every destination is named.
    MyBottomNavigationBar* bar = home->bottomBar();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(bar->destination(i)->accessibleName().isEmpty());

    // The drawer from the menu button with Enter; Escape closes it and the focus comes back.
    home->appBar()->menuButton()->setFocus();
    QTest::keyClick(home->appBar()->menuButton(), Qt::Key_Space);
    advance(300);
    ASSERT_TRUE(home->drawer()->isOpen());
    checkNamed(home->drawer()->drawer());
    QWidget* inDrawer = QApplication::focusWidget();
    ASSERT_TRUE(inDrawer && home->drawer()->drawer()->isAncestorOf(inDrawer));
    QTest::keyClick(inDrawer, Qt::Key_Tab);
    EXPECT_TRUE(home->drawer()->drawer()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    advance(300);
    EXPECT_FALSE(home->drawer()->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), home->appBar()->menuButton());
}

TEST_F(HomeFrame, DeletingAnOpenRowFromTheKeyboardLeavesTheListWorkingAndUndoBringsItBack) {
    auto* snackbars = new SnackbarHost(window.get());
    AppSnackbar::messengerKey().attach(snackbars);
    scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
    const qint64 first = addTask(task(QStringLiteral("First"), 0));
    const qint64 second = addTask(task(QStringLiteral("Second"), 1));
    Home* home = showHome();
    TasksStreamBuilder* all = home->tab(0);
    TaskListView* view = all->listView();
    ASSERT_TRUE(waitUntil([&] { return all->rowsModel()->rowCount() == 2; }));
    view->setFocus();
    view->setCurrentIndex(all->rowsModel()->index(all->rowsModel()->rowOfId(second)));

    // The last row: Enter opens it, Left reaches its last part (delete), Enter deletes it.
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(all->rowStates()->find(second)->expanded);
    QTest::keyClick(view, Qt::Key_Left);
    ASSERT_EQ(static_cast<TaskItemDelegate*>(view->itemDelegate())->focusedPart(second),
              std::optional<RowHit>(RowHit{RowPart::remove}));
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    ASSERT_EQ(all->rowsModel()->rowCount(), 1);
    EXPECT_EQ(all->rowsModel()->idAt(0), first);

    // The keyboard goes on with the row left over.
    view->setCurrentIndex(all->rowsModel()->index(0));
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(all->rowStates()->find(first)->expanded);
    EXPECT_EQ(static_cast<TaskItemDelegate*>(view->itemDelegate())->focusedPart(first),
              std::optional<RowHit>(RowHit{RowPart::expand}));

    // The snackbar's Undo brings the row back.
    ASSERT_TRUE(snackbars->current() && snackbars->current()->actionButton());
    snackbars->current()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return all->rowsModel()->rowOfId(second) >= 0;
    }));
    advance(6000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 2);
}

}  // namespace
}  // namespace brevola::test
