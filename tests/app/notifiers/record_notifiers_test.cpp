// Writes of the record notifiers: what the state shows after a write that fails, the step
// done flag's failure, single-flight loads, and the links of a category deletion.

#include "notifier_fixture.h"
#include "tests/support/wait_until.h"

#include "services/database/list_database.h"
#include "services/database/note_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Gives each test one stored task, step, list and note, created through the notifiers, so that
// both the state and the database hold them.
class RecordNotifiersTest : public test::NotifierTest {
public:
    void SetUp() override {
        NotifierTest::SetUp();
        task = TaskModel{.title = QStringLiteral("t")};
        // The row id has to be known before the step is created, because the step is linked to the
        // task through it.
        task.id = test::waitFor(tasks.addTask(task));
        test::waitFor(steps.createStep(TaskStepModel{.text = QStringLiteral("s")}, task));
        test::waitFor(lists.addList(ListModel{.title = QStringLiteral("l")}));
        test::waitFor(notes.addNote(NoteModel{.title = QStringLiteral("n")}));
    }

    TaskModel task;
    // The notifiers are built with the fixture, before SetUp has filled the shared context, so
    // nothing may be asked of them until NotifierTest::SetUp has run.
    TasksNotifier tasks{context};
    StepsNotifier steps{context};
    ListsNotifier lists{context};
    NotesNotifier notes{context};
};

// A write that fails after the state was changed: the state shows what is stored again and
// the caller gets the failure.
struct FailingWrite {
    const char* name;
    std::function<QCoro::Task<void>(RecordNotifiersTest&)> write;
    // Gives the one field that the write changes as text, so that flags, numbers and titles can be
    // compared in the same way.
    std::function<QString(RecordNotifiersTest&)> shown;
};

TEST_F(RecordNotifiersTest, AFailedWritePutsTheStoredRecordBackAndReachesTheCaller) {
    const std::vector<FailingWrite> writes = {
        {"updateTask",
         [](RecordNotifiersTest& t) {
             return t.tasks.updateTask(
                 t.tasks.state().at(0).copyWith({.title = QStringLiteral("x")}));
         },
         [](RecordNotifiersTest& t) {
             return t.tasks.state().at(0).title;
         }},
        {"updateState of a task",
         [](RecordNotifiersTest& t) {
             return t.tasks.updateState(
                 t.tasks.state().at(0).copyWith({.isdone = QStringLiteral("true")}));
         },
         [](RecordNotifiersTest& t) {
             return t.tasks.state().at(0).isdone;
         }},
        {"reorderTasks",
         [](RecordNotifiersTest& t) {
             TaskModel moved = t.tasks.state().at(0);
             moved.favoriteOrder = 9;
             // Id 999 is not in the state, so the moved task is second in this list but first in
             // the state. Putting back by list position would miss it.
             return t.tasks.reorderTasks({TaskModel{.id = 999}, moved},
                                         QStringLiteral("favoriteOrder"));
         },
         [](RecordNotifiersTest& t) {
             return QString::number(t.tasks.state().at(0).favoriteOrder);
         }},
        {"updateStep",
         [](RecordNotifiersTest& t) {
             return t.steps.updateStep(
                 t.steps.state().at(0).copyWith({.text = QStringLiteral("x")}));
         },
         [](RecordNotifiersTest& t) {
             return t.steps.state().at(0).text;
         }},
        {"step done flag",
         [](RecordNotifiersTest& t) { return t.steps.completeTaskStep(t.steps.state().at(0)); },
         [](RecordNotifiersTest& t) {
             return QString::number(t.steps.state().at(0).isdone);
         }},
        {"updateList",
         [](RecordNotifiersTest& t) { return t.lists.addListToFavorite(t.lists.state().at(0)); },
         [](RecordNotifiersTest& t) {
             // The favourite flag stands for the whole list record here, as marking a favourite
             // goes through the same kind of write.
             return QString::number(t.lists.state().at(0).favorite);
         }},
        {"updateNote",
         [](RecordNotifiersTest& t) {
             return t.notes.updateNote(
                 t.notes.state().at(0).copyWith({.title = QStringLiteral("x")}));
         },
         [](RecordNotifiersTest& t) {
             return t.notes.state().at(0).title;
         }},
    };
    for (const FailingWrite& w : writes) {
        SCOPED_TRACE(w.name);
        const QString before = w.shown(*this);
        // Reads keep working in this mode, so a notifier can still fetch the stored record to put
        // it back.
        failWrites(true);
        EXPECT_ANY_THROW(test::waitFor(w.write(*this)));
        // Switched back before the comparison, so that the next row starts with a database that
        // accepts writes.
        failWrites(false);
        // As the old value is back, the next row finds the same records and needs no new setup.
        EXPECT_EQ(w.shown(*this), before);
    }
    // And what is shown is what a load reads.
    const TaskModel shown = tasks.state().at(0);
    // Loading replaces the state, which is why the shown task was copied first. Equal fields mean
    // that the state had not drifted from the database during the failed writes.
    test::waitFor(tasks.loadTasks());
    EXPECT_EQ(tasks.state().at(0).title, shown.title);
    EXPECT_EQ(tasks.state().at(0).isdone, shown.isdone);
    EXPECT_EQ(tasks.state().at(0).favoriteOrder, shown.favoriteOrder);
}

TEST_F(RecordNotifiersTest, TheStepDoneFlagIsWrittenAndTogglesBack) {
    test::waitFor(steps.completeTaskStep(steps.state().at(0)));
    EXPECT_TRUE(steps.state().at(0).isdone);
    // The state holds a flag, while the column holds the text "true" or "false".
    EXPECT_EQ(query(db(), QStringLiteral("SELECT isdone FROM steps")).first().at(0).toString(),
              QStringLiteral("true"));
    // The step is taken from the state again, so it carries the flag that the first call set.
    test::waitFor(steps.completeTaskStep(steps.state().at(0)));
    EXPECT_EQ(query(db(), QStringLiteral("SELECT isdone FROM steps")).first().at(0).toString(),
              QStringLiteral("false"));
}

TEST_F(RecordNotifiersTest, ARecordNotInTheStateIsNeitherShownNorWritten) {
    // A copy of the real step under an id that the state does not know; both calls have to finish
    // without an error and without adding it.
    TaskStepModel stranger =
        steps.state().at(0).copyWith({.id = 12345, .text = QStringLiteral("x")});
    test::waitFor(steps.updateStep(stranger));
    test::waitFor(steps.updateState(stranger.copyWith({.isdone = true})));
    EXPECT_EQ(steps.state().size(), 1);
    // updateState of a task writes it even when it is not in the state.
    TaskModel stored = tasks.state().at(0);
    // A second notifier that has not loaded has an empty state, although the task is in the
    // database.
    TasksNotifier fresh{context};
    test::waitFor(fresh.updateState(stored.copyWith({.title = QStringLiteral("written")})));
    EXPECT_TRUE(fresh.state().isEmpty());
    // The row was changed through its id alone, while the state of the fresh notifier stayed
    // empty.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tasks WHERE title = 'written'")), 1);
}

// Four loads asked for while the first waits: one follow-up covers the other three. (This
// once freed a read's coroutine frame that a second "finished" of its future then resumed.)
TEST_F(RecordNotifiersTest, LoadsAskedForDuringALoadRunOnceMoreAfterIt) {
    // Cleared because the setup may have raised it; from here on it counts the loads that reach
    // the rearming step.
    services->rearms = 0;
    // The gate holds a load at its rearming step until the promise finishes, which keeps the first
    // load open for as long as the test needs.
    services->gate = std::make_shared<QPromise<void>>();
    services->gate->start();
    auto first = tasks.loadTasks();
    // The other loads must be asked for while the first is under way, so the test waits until it
    // has reached the gate.
    test::waitUntil([&] { return services->rearms == 1; }, 5000);
    auto second = tasks.loadTasks();
    auto third = tasks.loadTasks();
    auto fourth = tasks.loadTasks();
    // The gate stays finished, so the follow-up load passes it without waiting.
    services->gate->finish();
    // The last caller is awaited first: it must be released by the shared follow-up, whatever
    // order the callers wait in.
    test::waitFor(std::move(fourth));
    test::waitFor(std::move(first));
    test::waitFor(std::move(second));
    test::waitFor(std::move(third));
    // One for the first load and one for the follow-up; without sharing, four calls would give 4.
    EXPECT_EQ(services->rearms, 2);
}

TEST_F(RecordNotifiersTest, ALoadThatReadBeforeAnEditDoesNotTakeTheEditBack) {
    // The read is issued, then the task is ticked before its rows arrive: those rows still
    // say "false", and the state must keep the tick (one more load follows and reads it).
    auto loading = tasks.loadTasks();
    // The state takes the tick at once, while the write behind it is not awaited here.
    tasks.completeTask(task.copyWith({.isdone = QStringLiteral("true")}));
    EXPECT_EQ(tasks.state().first().isdone, QStringLiteral("true"));
    test::waitFor(std::move(loading));
    EXPECT_EQ(tasks.state().first().isdone, QStringLiteral("true"));
    // Polls the database because the write runs on its own; a load made before it arrived would
    // not show that the tick was stored.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return test::waitFor(TaskDatabase::getTasks()).first().isdone == QStringLiteral("true");
        },
        5000));
    test::waitFor(tasks.loadTasks());
    EXPECT_EQ(tasks.state().first().isdone, QStringLiteral("true"));
}

// For a repeating task the flag shown comes from the per-day row of today, and the flag in the
// task's own row is put back to "false" by the load.
TEST_F(RecordNotifiersTest, ARepeatingTaskShowsTodaysFlagAndKeepsFalseStored) {
    struct Case {
        const char* name;
        std::optional<QString> today;  // the flag of today's per-day row, none: no row
        QString shown;
    };
    for (const Case& c : {Case{"done today", QStringLiteral("true"), QStringLiteral("true")},
                          Case{"open today", QStringLiteral("false"), QStringLiteral("false")},
                          Case{"no row today", std::nullopt, QStringLiteral("false")}}) {
        SCOPED_TRACE(c.name);
        // Written straight to the database, so the notifier learns of the task through the load
        // below.
        const qint64 id = test::waitFor(TaskDatabase::createTask(TaskModel{
            .title = QString::fromLatin1(c.name), .repeatPattern = QStringLiteral("R1;f=D")}));
        // Plants a wrong "true" in the task's row: the load must neither show it nor leave it
        // there.
        exec(db(), QStringLiteral("UPDATE tasks SET isdone = 'true' WHERE id = ?"), {id});
        // Yesterday's row says done in all three cases. With no row for today the task must still
        // show "false", so an older row may not stand in.
        test::waitFor(
            TaskStatsDatabase::createTaskStats(TaskStatsModel{.date = DateTime::now().addDays(-1),
                                                              .isdoneToday = QStringLiteral("true"),
                                                              .taskId = id}));
        if (c.today) {
            test::waitFor(TaskStatsDatabase::createTaskStats(
                TaskStatsModel{.date = DateTime::now(), .isdoneToday = *c.today, .taskId = id}));
        }
        test::waitFor(tasks.loadTasks());
        EXPECT_EQ(findById(tasks.state(), id)->isdone, c.shown);
        EXPECT_EQ(query(db(), QStringLiteral("SELECT isdone FROM tasks WHERE id = ?"), {id})
                      .first()
                      .at(0)
                      .toString(),
                  QStringLiteral("false"));
    }
}

TEST_F(RecordNotifiersTest, NewRecordsComeLastWithTheirRowIds) {
    EXPECT_EQ(tasks.state().last().id, task.id);
    // The step was created with a text alone; its task id came from the task passed beside it.
    EXPECT_EQ(steps.state().last().taskID, task.id);
    EXPECT_TRUE(steps.state().last().id.has_value());
    EXPECT_TRUE(notes.state().last().id.has_value());
    const qint64 id = test::waitFor(tasks.addTask(TaskModel{.title = QStringLiteral("second")}));
    EXPECT_EQ(tasks.state().last().id, id);
    EXPECT_EQ(tasks.state().last().title, QStringLiteral("second"));
}

TEST_F(RecordNotifiersTest, DeletingTheDefaultCategoryClearsItAndItsDefaults) {
    CategoryDefaultsNotifier defaults{prefs};
    DefaultCategoryNotifier chosen{prefs};
    // Takes functions that return the other two notifiers, which it calls when needed. They refer
    // to local variables, so those are declared first and outlive it.
    CategoriesNotifier categories{context,
                                  {[&] { return &defaults; },
                                   [&] {
                                       return &chosen;
                                   }}};
    CategoriesModel category{.name = QStringLiteral("home")};
    category.id = test::waitFor(categories.addCategory(category));
    test::waitFor(
        defaults.setFor(category.categoryID, CategoryDefaultsModel{.defaultPriority = 1}));
    test::waitFor(chosen.set(category.categoryID));

    // Plays the answer of the user to the confirmation: a refusal returns false and leaves the
    // category in place.
    services->confirm = false;
    EXPECT_FALSE(test::waitFor(categories.deleteCategory(category)));
    EXPECT_EQ(categories.state().size(), 1);

    services->confirm = true;
    EXPECT_TRUE(test::waitFor(categories.deleteCategory(category)));
    EXPECT_TRUE(categories.state().isEmpty());
    // Both links to the deleted category have to go, or new records could still be given a
    // category that no longer exists.
    EXPECT_FALSE(defaults.getFor(category.categoryID));
    EXPECT_FALSE(chosen.state());
    // The key itself is removed, not stored with an empty value.
    EXPECT_FALSE(prefs->containsKey(QStringLiteral("default_category_id")));
}

}  // namespace
}  // namespace brevola
