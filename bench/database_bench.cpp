// Figures of the local database: opening a full database and reading every task and step
// into records, and storing 10,000 tasks in one transaction. Run with TZ set (for example
// TZ=Europe/Berlin): without it every local date conversion re-reads the zone file.
#include "base/standard_paths.h"
#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "tests/platform/sql_wait.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorofuture.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace brevola {
namespace {

constexpr int kTasks = 10000;
constexpr int kSteps = 50000;
constexpr int kStats = 20000;

// The record depends on i alone, so each run stores the same data. Task 370 is dated 370 % 365 = 5
// days after 1 January, falls in category-10, and repeats because 370 divides by 5, as one task in
// five does.
TaskModel sampleTask(int i) {
    TaskModel t;
    t.title = QStringLiteral("Task number %1").arg(i);
    t.text =
        QStringLiteral("A description of task %1 that is a little longer than its title").arg(i);
    t.date = DateTime(2024, 1, 1).addDays(i % 365);
    t.tobedone = QStringLiteral("05/03/2024");
    t.category = QStringLiteral("category-%1").arg(i % 12);
    t.order = i;
    t.favoriteOrder = i;
    t.completedOrder = i;
    t.calendarOrder = i;
    t.categoryOrder = i;
    if (i % 5 == 0) {
        t.repeatPattern = QStringLiteral("R1;f=W;d=MO,WE,FR");
        t.repeatFrom = t.date;
    }
    return t;
}

// Stores tasks, steps and stats in one batch. Steps and stats name their task by number, which
// counts on a new database giving the tasks the row ids 1 to 10,000 in insertion order.
QCoro::Task<void> fill() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < kTasks; ++i) {
        batch.insert(QStringLiteral("tasks"), TaskDatabase::toValues(sampleTask(i)));
    }
    for (int i = 0; i < kSteps; ++i) {
        TaskStepModel s;
        s.text = QStringLiteral("Step %1").arg(i);
        s.time = DateTime(2024, 2, 1);
        s.isdone = i % 3 == 0;
        s.stepsOrder = i % 5;
        // Wraps around the tasks, five steps for each: steps 0, 10,000, 20,000, 30,000 and 40,000
        // go to task id 1.
        batch.insert(QStringLiteral("steps"), StepDatabase::toValues(s, 1 + i % kTasks));
    }
    for (int i = 0; i < kStats; ++i) {
        TaskStatsModel row;
        // There are kTasks / 5 = 2,000 rows a day over ten days: row 2,001 falls on 2 January for
        // task id 1 + 1 * 5 = 6. The ids 1, 6, 11 and so on are those of the tasks that
        // sampleTask() makes repeating.
        row.date = DateTime(2024, 1, 1).addDays(i / (kTasks / 5));
        row.taskId = 1 + (i % (kTasks / 5)) * 5;
        row.stepsDoneToday = QList<qint64>{1, 2};
        batch.insert(QStringLiteral("tasksStats"), TaskStatsDatabase::toValues(row));
    }
    auto committing = batch.commit(true);
    co_await committing;
}

// The records read, handed back so that freeing them happens outside the timed part: the
// figure is opening and reading, not throwing the records away again.
struct Reading {
    QList<TaskModel> tasks;
    QList<TaskStepModel> steps;
    bool complete() const { return tasks.size() == kTasks && steps.size() == kSteps; }
};

// Asks for the steps only once the tasks are back as records, so the two reads follow each other;
// openAndReadTogether() is the overlapping counterpart.
QCoro::Task<Reading> openAndRead() {
    auto readingTasks = TaskDatabase::getTasks();
    QList<TaskModel> tasks = co_await readingTasks;
    auto readingSteps = StepDatabase::getSteps();
    QList<TaskStepModel> steps = co_await readingSteps;
    co_return Reading{std::move(tasks), std::move(steps)};
}

// Times opening plus reading. The folder override is set before the first database call and lifted
// after the last close, so the run works in a temporary folder, which dir removes when the
// function returns.
void BM_OpenAndReadTasksAndSteps(benchmark::State& state) {
    QTemporaryDir dir;
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, dir.path());
    sqltest::wait(initDatabaseFactory());
    sqltest::wait(fill());
    Reading r;
    for (auto _ : state) {
        // The database is still open here, from fill() before the first pass and from the read
        // before later ones; closing it untimed makes each timed part begin with an open.
        state.PauseTiming();
        r = Reading();
        sqltest::wait(closeDatabase());
        state.ResumeTiming();
        r = sqltest::wait(openAndRead());
        if (!r.complete())
            state.SkipWithError("wrong row count");
    }
    r = Reading();
    sqltest::wait(closeDatabase());
    StandardPaths::clearOverrides();
}
// A fixed iteration count keeps the library from calling the function repeatedly to find one,
// which would fill a database anew each time.
BENCHMARK(BM_OpenAndReadTasksAndSteps)->Unit(benchmark::kMillisecond)->Iterations(20);

// Both reads issued at once, as the app's loaders do at start: the steps are read on the
// worker while the tasks are turned into records.
QCoro::Task<Reading> openAndReadTogether() {
    auto readingTasks = TaskDatabase::getTasks();
    auto readingSteps = StepDatabase::getSteps();
    QList<TaskModel> tasks = co_await readingTasks;
    QList<TaskStepModel> steps = co_await readingSteps;
    co_return Reading{std::move(tasks), std::move(steps)};
}

void BM_OpenAndReadTasksAndStepsTogether(benchmark::State& state) {
    QTemporaryDir dir;
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, dir.path());
    sqltest::wait(initDatabaseFactory());
    sqltest::wait(fill());
    Reading r;
    for (auto _ : state) {
        state.PauseTiming();
        r = Reading();
        sqltest::wait(closeDatabase());
        state.ResumeTiming();
        r = sqltest::wait(openAndReadTogether());
        if (!r.complete())
            state.SkipWithError("wrong row count");
    }
    r = Reading();
    sqltest::wait(closeDatabase());
    StandardPaths::clearOverrides();
}
BENCHMARK(BM_OpenAndReadTasksAndStepsTogether)->Unit(benchmark::kMillisecond)->Iterations(20);

// Reads the tables one after the other, as openAndRead() does, but returns only the row count. The
// row lists are local, so letting go of them falls within the timed part.
QCoro::Task<int> openAndReadRows() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    auto tasks = db.query(QStringLiteral("tasks"));
    const SqlRows taskRows = co_await tasks;
    auto steps = db.query(QStringLiteral("steps"));
    const SqlRows stepRows = co_await steps;
    co_return int(taskRows.size() + stepRows.size());
}

// The same rows without turning them into records: what the SQL side costs.
void BM_OpenAndReadRowsOnly(benchmark::State& state) {
    QTemporaryDir dir;
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, dir.path());
    sqltest::wait(initDatabaseFactory());
    sqltest::wait(fill());
    for (auto _ : state) {
        state.PauseTiming();
        sqltest::wait(closeDatabase());
        state.ResumeTiming();
        if (sqltest::wait(openAndReadRows()) != kTasks + kSteps)
            state.SkipWithError("rows");
    }
    sqltest::wait(closeDatabase());
    StandardPaths::clearOverrides();
}
BENCHMARK(BM_OpenAndReadRowsOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

QCoro::Task<int> openOnly() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    co_return 1;
}

void BM_OpenOnly(benchmark::State& state) {
    QTemporaryDir dir;
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, dir.path());
    sqltest::wait(initDatabaseFactory());
    // Filled although nothing is read, so that the database opened has the same contents as in the
    // benchmarks above.
    sqltest::wait(fill());
    for (auto _ : state) {
        state.PauseTiming();
        sqltest::wait(closeDatabase());
        state.ResumeTiming();
        sqltest::wait(openOnly());
    }
    sqltest::wait(closeDatabase());
    StandardPaths::clearOverrides();
}
BENCHMARK(BM_OpenOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs untimed before each insert pass, so that each starts with an empty tasks table. The outbox
// is cleared second, which also removes entries that the deletion itself may have added.
QCoro::Task<void> clearTasks() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    auto removing = db.execute(QStringLiteral("DELETE FROM tasks"));
    co_await removing;
    auto outbox = db.execute(QStringLiteral("DELETE FROM syncOutbox"));
    co_await outbox;
}

// One batch of inserts committed as one transaction (the change capture runs for each row).
QCoro::Task<void> insertAsBatch(QList<TaskModel> tasks) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (const TaskModel& t : tasks) {
        // Turning the record into values is timed here and in insertOneByOne() alike, so the
        // comparison is about how the inserts are sent.
        batch.insert(QStringLiteral("tasks"), TaskDatabase::toValues(t),
                     ConflictAlgorithm::replace);
    }
    auto committing = batch.commit();
    co_await committing;
}

// Each insert awaited on its own, inside one transaction.
QCoro::Task<void> insertOneByOne(QList<TaskModel> tasks) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    auto begin = db.beginTransaction();
    const SqlTransaction txn = co_await begin;
    for (const TaskModel& t : tasks) {
        const SqlValues values = TaskDatabase::toValues(t);
        auto inserting = txn.insert(QStringLiteral("tasks"), values, ConflictAlgorithm::replace);
        // Waits for each of the 10,000 inserts before sending the next, where the batch waits
        // once, for its commit.
        co_await inserting;
    }
    auto committing = txn.commit();
    co_await committing;
}

// The insert routine is a template argument, so both variants share this setup. The records are
// built once, before timing, and the first clearTasks() opens the database untimed; it then stays
// open between passes.
template <QCoro::Task<void> (*Insert)(QList<TaskModel>)>
void BM_InsertTasksInOneTransaction(benchmark::State& state) {
    QTemporaryDir dir;
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, dir.path());
    sqltest::wait(initDatabaseFactory());
    QList<TaskModel> tasks;
    for (int i = 0; i < kTasks; ++i) tasks.append(sampleTask(i));
    for (auto _ : state) {
        state.PauseTiming();
        sqltest::wait(clearTasks());
        state.ResumeTiming();
        sqltest::wait(Insert(tasks));
    }
    sqltest::wait(closeDatabase());
    StandardPaths::clearOverrides();
}
// The 10000 in these names is plain text and has to be changed along with kTasks.
BENCHMARK_TEMPLATE(BM_InsertTasksInOneTransaction, insertAsBatch)
    ->Name("BM_Insert10000TasksInOneTransaction/batch")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_TEMPLATE(BM_InsertTasksInOneTransaction, insertOneByOne)
    ->Name("BM_Insert10000TasksInOneTransaction/awaitedEach")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace brevola

// The application object comes first and outlives the runs, as Qt's event loop needs one.
// Initialize() then takes the benchmark library's own flags out of argv.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
