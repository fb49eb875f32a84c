// The undo window of deletions, through the task notifier (whose commit also removes steps
// and per-day rows) and the list-item notifier's bulk form.

#include "notifier_fixture.h"

#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Deletes tasks and list items through their notifiers and compares three views: the notifier's
// state, the prompt shown to the user and the database rows. A deletion with undo leaves the state
// at once, while its rows stay until the window ends. The tests then end that window in different
// ways, or load, fail a write or delete again inside it. Setup fills the tables before the
// notifier loads, because the checks address the middle task both by its place in the state and by
// its stored id.
class UndoWindowTest : public test::NotifierTest {
public:
    // Three tasks; the middle one has two steps and a per-day row.
    void SetUp() override {
        NotifierTest::SetUp();
        for (const char* title : {"first", "middle", "last"}) {
            ids.append(test::waitFor(
                TaskDatabase::createTask(TaskModel{.title = QString::fromLatin1(title)})));
        }
        test::waitFor(StepDatabase::createStep(TaskStepModel{.text = QStringLiteral("a")}, ids[1]));
        test::waitFor(StepDatabase::createStep(TaskStepModel{.text = QStringLiteral("b")}, ids[1]));
        test::waitFor(TaskStatsDatabase::createTaskStats(TaskStatsModel{.taskId = ids[1]}));
        // The notifier was constructed before these rows existed, so without this load `middle()`
        // would index an empty state.
        test::waitFor(tasks.loadTasks());
    }
    QStringList titles() const {
        QStringList t;
        for (const TaskModel& task : tasks.state()) t.append(task.title);
        return t;
    }
    // Sums three tables under one bound id: 1 task + 2 steps + 1 per-day row = 4 while untouched,
    // 0 after a full commit. A value in between means that a commit removed only part of the task.
    qint64 rowsOfMiddle() {
        return count(QStringLiteral("SELECT (SELECT count(*) FROM tasks WHERE id = ?1) + "
                                    "(SELECT count(*) FROM steps WHERE taskID = ?1) + "
                                    "(SELECT count(*) FROM tasksStats WHERE taskId = ?1)"),
                     {ids[1]});
    }
    // Goes by position, so it must be called while all three tasks are in the state; once the
    // middle one is deleted, index 1 holds "last". It returns a copy that outlives the deletion.
    TaskModel middle() const { return tasks.state().at(1); }
    // Spends real time, unlike `time.advance`, so that a commit nobody awaits can reach the
    // database.
    void settle() { test::spinFor(std::chrono::milliseconds(50)); }

    QList<qint64> ids;
    TasksNotifier tasks{context};
};

// How the window ends, and whether the rows are deleted then.
struct Ending {
    const char* name;
    // Receives the fixture as an argument because the table's lambdas capture nothing.
    std::function<void(UndoWindowTest&)> end;
    bool deleted;
};

TEST_F(UndoWindowTest, EachEndingCommitsOrRestoresOnce) {
    // Undo stands first because it keeps the task, which lets the following pass start again from
    // three titles.
    const std::vector<Ending> endings = {
        {"undo", [](UndoWindowTest& t) { t.prompt->tapUndo(); }, false},
        {"five seconds", [](UndoWindowTest& t) { t.time.advance(std::chrono::seconds(5)); }, true},
        {"prompt closed", [](UndoWindowTest& t) { t.prompt->closeOpen(); }, true},
        {"pause", [](UndoWindowTest& t) { test::waitFor(t.tasks.flushPendingDeletes()); }, true},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        test::waitFor(tasks.loadTasks());
        ASSERT_EQ(titles(), (QStringList{"first", "middle", "last"}));
        test::waitFor(tasks.deleteTask(middle(), TasksNotifier::Deletion::withUndo));
        EXPECT_EQ(titles(), (QStringList{"first", "last"}));
        EXPECT_EQ(prompt->shown.back().title, QStringLiteral("Task deleted"));
        EXPECT_EQ(prompt->shown.back().message, QStringLiteral("middle"));
        EXPECT_EQ(prompt->shown.back().actionLabel, QStringLiteral("Undo"));
        // The state already lacks the task here, yet all 4 rows must still exist, or an undo would
        // have nothing complete to return to.
        EXPECT_EQ(rowsOfMiddle(), 4) << "nothing is written inside the window";

        e.end(*this);
        settle();
        // Every later ending finds nothing to do.
        time.advance(std::chrono::seconds(10));
        // A deletion still held after its ending would be committed by this close or by the flush
        // below, and an undone task's count would then fall from 4.
        prompt->closeOpen();
        test::waitFor(tasks.flushPendingDeletes());
        settle();

        EXPECT_EQ(rowsOfMiddle(), e.deleted ? 0 : 4);
        EXPECT_EQ(titles(), e.deleted ? (QStringList{"first", "last"})
                                      : (QStringList{"first", "middle", "last"}));
        if (e.deleted)
            break;  // the others need the task
    }
}

// Only one deletion is held at a time. Deleting "first" commits "middle", so the undo brings back
// "first" alone and 2 of the 3 task rows remain.
TEST_F(UndoWindowTest, ASecondDeletionCommitsTheFirstAndOnlyTheLatestIsUndone) {
    // Copied before either deletion, since positions shift once a task leaves the state.
    const TaskModel first = tasks.state().at(0);
    test::waitFor(tasks.deleteTask(middle(), TasksNotifier::Deletion::withUndo));
    test::waitFor(tasks.deleteTask(first, TasksNotifier::Deletion::withUndo));
    settle();
    EXPECT_EQ(rowsOfMiddle(), 0);
    prompt->tapUndo();
    EXPECT_EQ(titles(), (QStringList{"first", "last"}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tasks")), 2);
}

// Inside the window the row is still in the table, so each load reads it and has to leave it out.
// The undo must then insert it once, at its old place between the other two.
TEST_F(UndoWindowTest, ALoadInsideTheWindowDoesNotBringTheRecordBack) {
    test::waitFor(tasks.deleteTask(middle(), TasksNotifier::Deletion::withUndo));
    test::waitFor(tasks.loadTasks());
    EXPECT_EQ(titles(), (QStringList{"first", "last"}));
    test::waitFor(tasks.loadTasks());
    prompt->tapUndo();
    EXPECT_EQ(titles(), (QStringList{"first", "middle", "last"})) << "no duplicate";
}

TEST_F(UndoWindowTest, AFailedCommitLeavesEveryRowAndTheNextLoadShowsTheTask) {
    test::waitFor(tasks.deleteTask(middle(), TasksNotifier::Deletion::withUndo));
    failWrites(true);
    // The flush passes the write error on to its caller instead of swallowing it.
    EXPECT_ANY_THROW(test::waitFor(tasks.flushPendingDeletes()));
    failWrites(false);
    EXPECT_EQ(rowsOfMiddle(), 4) << "steps and per-day rows stay with their task";
    // After the failure the task is no longer held back from loads, so it reappears without an
    // undo.
    test::waitFor(tasks.loadTasks());
    EXPECT_EQ(titles(), (QStringList{"first", "middle", "last"}));
}

TEST_F(UndoWindowTest, AnImmediateDeletionCancelsTheReminderAndItsPreferences) {
    const TaskModel task = middle();
    // Makes `cancelReminder` answer true for this key, which is the condition for removing the
    // formatting preferences.
    services->armed = {task.firestoreID};
    test::waitFor(prefs->setBoolValue(task.firestoreID + QStringLiteral("bold"), true));
    test::waitFor(tasks.deleteTask(task));
    EXPECT_TRUE(prompt->shown.empty());
    EXPECT_EQ(rowsOfMiddle(), 0);
    EXPECT_EQ(services->cancelled, (QStringList{task.firestoreID}));
    EXPECT_EQ(services->forgotten, (QStringList{task.firestoreID}));
    EXPECT_FALSE(prefs->containsKey(task.firestoreID + QStringLiteral("bold")));
}

// With `armed` empty the cancellation is still requested but answers false, and the "bold" key
// survives.
TEST_F(UndoWindowTest, WithoutAKeptReminderTheFormattingPreferencesStay) {
    const TaskModel task = middle();
    test::waitFor(prefs->setBoolValue(task.firestoreID + QStringLiteral("bold"), true));
    test::waitFor(tasks.deleteTask(task));
    EXPECT_EQ(services->cancelled, (QStringList{task.firestoreID}));
    EXPECT_TRUE(prefs->containsKey(task.firestoreID + QStringLiteral("bold")));
}

TEST_F(UndoWindowTest, DisposingTheNotifierCommitsWhatIsPending) {
    {
        // A notifier of its own, because the fixture's one lives until the test is over. Leaving
        // the block destroys it with the window open; the commit this starts cannot be awaited,
        // hence the `settle()` after it.
        TasksNotifier other{context};
        test::waitFor(other.loadTasks());
        test::waitFor(other.deleteTask(other.state().at(1), TasksNotifier::Deletion::withUndo));
    }
    settle();
    EXPECT_EQ(rowsOfMiddle(), 0);
}

TEST_F(UndoWindowTest, ASelectionOfItemsIsDeletedAndRestoredTogether) {
    const qint64 list =
        test::waitFor(ListDatabase::createList(ListModel{.title = QStringLiteral("l")}));
    for (const char* text : {"a", "b", "c", "d"})
        test::waitFor(ListItemDatabase::createListItem(
            ListItemModel{.text = QString::fromLatin1(text)}, list));
    ListsItemsNotifier items{context};
    test::waitFor(items.loadlistItems());
    const QList<ListItemModel> all = items.state();
    // The selection is out of order and includes an item that was never stored. Four are passed,
    // but the prompt counts 3, and only "b" stays in the state.
    items.deleteListItems(
        {all[3], all[0], all[2], ListItemModel{.text = QStringLiteral("unsaved")}});
    ASSERT_EQ(items.state().size(), 1);
    EXPECT_EQ(prompt->shown.back().title, QStringLiteral("3 items deleted"));
    EXPECT_TRUE(prompt->shown.back().message.isEmpty());
    test::waitFor(items.loadlistItems());
    prompt->tapUndo();
    // Compares with the copy taken before the deletion, so the order a, b, c, d must come back
    // too, even after a load inside the window.
    EXPECT_EQ(items.state(), all);

    // Closing the prompt commits the whole selection: 4 rows less 2 leaves 2.
    items.deleteListItems({all[1], all[2]});
    prompt->closeOpen();
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM listItems")), 2);
}

}  // namespace
}  // namespace brevola
