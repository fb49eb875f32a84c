// Figures of the notifiers on a full database (10,000 tasks, 50,000 steps, 20,000 per-day
// rows, 500 lists with 10,000 items, 2,000 notes, 2,000 events): every record notifier
// loaded from a cold open, adding a task, deleting one and committing it, and the task
// search filter. Run with TZ set (for example TZ=Europe/Berlin).
#include "base/standard_paths.h"
#include "platform/database/sql_batch.h"
#include "services/database/categories_database.h"
#include "services/database/database.h"
#include "services/database/events_database.h"
#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/note_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/shared_preferences_service.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/platform/sql_wait.h"
#include "view_models/notifiers/await_all.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/events_notifier.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "view_models/notifiers/theme_notifier.h"
#include "view_models/task_search.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace brevola {
namespace {

// Measures the notifiers on a real database file in a temporary folder, and the task search on a
// list in memory. For each database benchmark a Fixture creates and fills the store, sets up the
// shared context and closes everything at the end, so adds and deletes in one benchmark do not
// reach the next. The benchmarks wait for each coroutine to finish before going on. The folder
// override and the open database belong to the whole process, so only one Fixture may exist at a
// time.
constexpr int kTasks = 10000;
constexpr int kSteps = 50000;
constexpr int kStats = 20000;
constexpr int kLists = 500;
constexpr int kItems = 10000;
constexpr int kNotes = 2000;
constexpr int kEvents = 2000;

// The result depends on i alone, so the store is the same in each run. BM_AddTask passes numbers
// from kTasks upwards to get titles the store does not hold yet.
TaskModel sampleTask(int i) {
    TaskModel t;
    t.title = QStringLiteral("Task number %1").arg(i);
    t.text =
        QStringLiteral("A description of task %1 that is a little longer than its title").arg(i);
    t.date = DateTime(2024, 1, 1).addDays(i % 365);
    t.category = QStringLiteral("category-%1").arg(i % 12);
    t.order = i;
    if (i % 5 == 0) {
        t.repeatPattern = QStringLiteral("R1;f=W;d=MO,WE,FR");
        t.repeatFrom = t.date;
    }
    return t;
}

QCoro::Task<void> fill() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < kTasks; ++i)
        batch.insert(QStringLiteral("tasks"), TaskDatabase::toValues(sampleTask(i)));
    // Step i goes to task 1 + i % kTasks, so steps 0, 10,000, 20,000, 30,000 and 40,000 belong to
    // task 1 and each task gets five. As with the rows below, the owner ids assume a new database
    // that numbers rows from 1.
    for (int i = 0; i < kSteps; ++i) {
        TaskStepModel s{.text = QStringLiteral("Step %1").arg(i), .stepsOrder = i % 5};
        batch.insert(QStringLiteral("steps"), StepDatabase::toValues(s, 1 + i % kTasks));
    }
    // Gives each of the 2,000 repeating tasks one row on each of ten days. Repeating tasks have an
    // index divisible by 5 and so the ids 1, 6, 11 and on: row 2,001 is for 2 January and task 6.
    for (int i = 0; i < kStats; ++i) {
        TaskStatsModel row{.date = DateTime(2024, 1, 1).addDays(i / (kTasks / 5)),
                           .taskId = 1 + (i % (kTasks / 5)) * 5};
        batch.insert(QStringLiteral("tasksStats"), TaskStatsDatabase::toValues(row));
    }
    for (int i = 0; i < kLists; ++i)
        batch.insert(QStringLiteral("lists"),
                     ListDatabase::toValues(
                         ListModel{.title = QStringLiteral("List %1").arg(i), .order = i}));
    for (int i = 0; i < kItems; ++i) {
        ListItemModel item{.text = QStringLiteral("Item %1").arg(i), .order = i % 20};
        batch.insert(QStringLiteral("listItems"), ListItemDatabase::toValues(item, 1 + i % kLists));
    }
    for (int i = 0; i < kNotes; ++i) {
        // The doubled backslash leaves an escaped newline in the JSON text; a raw line break
        // inside a JSON string would be invalid.
        NoteModel n{.title = QStringLiteral("Note %1").arg(i),
                    .delta = QStringLiteral("[{\"insert\":\"Some text of note %1\\n\"}]").arg(i)};
        batch.insert(QStringLiteral("notes"), NoteDatabase::toValues(n));
    }
    // One-day events from 1 March to 25 December 2024, six or seven on each day.
    for (int i = 0; i < kEvents; ++i) {
        EventsModel e{.title = QStringLiteral("Event %1").arg(i),
                      .startDate = DateTime(2024, 3, 1).addDays(i % 300),
                      .endDate = DateTime(2024, 3, 1).addDays(i % 300)};
        batch.insert(QStringLiteral("events"), EventsDatabase::toValues(e));
    }
    for (int i = 0; i < 12; ++i)
        batch.insert(QStringLiteral("categories"),
                     CategoriesDatabase::toValues(
                         CategoriesModel{.name = QStringLiteral("c%1").arg(i), .order = i}));
    // Comes after the inserts in the batch, so that whatever they queue for synchronisation is
    // gone before the measuring starts.
    batch.execute(QStringLiteral("DELETE FROM syncOutbox"));
    auto committing = batch.commit(true);
    co_await committing;
}

// One set of notifiers over a single shared context. Building a new set gives notifiers that have
// loaded nothing yet, which the cold benchmark needs in each round.
struct Notifiers {
    explicit Notifiers(std::shared_ptr<NotifierContext> c)
        : tasks(c),
          steps(c),
          lists(c),
          items(c),
          notes(c),
          events(c),
          categories(c, {}),
          themes(c) {}
    TasksNotifier tasks;
    StepsNotifier steps;
    ListsNotifier lists;
    ListsItemsNotifier items;
    NotesNotifier notes;
    EventsNotifier events;
    CategoriesNotifier categories;
    ThemeNotifier themes;
};

// A QCoro task runs as soon as it is called, so the loads are started in this order and overlap
// wherever they suspend; awaitAll then waits for them together. The notifiers must outlive the
// returned task.
QCoro::Task<void> loadAll(Notifiers* n) {
    std::vector<QCoro::Task<void>> running;
    running.push_back(n->categories.loadCategories());
    running.push_back(n->tasks.loadTasks());
    running.push_back(n->steps.loadSteps());
    running.push_back(n->lists.loadLists());
    running.push_back(n->items.loadlistItems());
    running.push_back(n->notes.loadNotes());
    running.push_back(n->events.loadEvents());
    running.push_back(n->themes.loadthemes());
    auto all = awaitAll(std::move(running));
    co_await std::move(all);
}

// The constructor's order matters: the folder override comes before the database is opened, and
// the preferences are initialised before a notifier uses the context. dir and context are ready by
// then, because members are initialised before the constructor body runs.
struct Fixture {
    Fixture() {
        StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, dir.path());
        sqltest::wait(initDatabaseFactory());
        sqltest::wait(fill());
        SharedPreferencesService::Seams seams;
        const QString path = dir.path();
        // Captures a copy of the path, so the function does not refer to the fixture.
        seams.folder = [path] {
            return path;
        };
        context->prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        // The notifiers alone: services that only note what they were asked.
        context->services = std::make_shared<test::RecordingServices>();
        sqltest::wait(context->prefs->init());
    }
    // Runs before the members are destroyed, so the database is closed while its folder still
    // exists; dir removes the folder afterwards.
    ~Fixture() {
        sqltest::wait(closeDatabase());
        StandardPaths::clearOverrides();
    }
    QTemporaryDir dir;
    std::shared_ptr<NotifierContext> context = std::make_shared<NotifierContext>();
};

// With the 200 values of the add and delete benchmarks this is the 101st smallest. No values give
// 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Cold: the database is closed before each round, so the figure includes its open.
void BM_LoadEveryNotifierCold(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Closing the database and building empty notifiers stay outside the figure; opening it
        // again falls inside, in loadAll.
        state.PauseTiming();
        sqltest::wait(closeDatabase());
        auto n = std::make_unique<Notifiers>(f.context);
        state.ResumeTiming();
        sqltest::wait(loadAll(n.get()));
        state.PauseTiming();
        // Keeps a load that came back short from being reported as a fast one.
        if (n->tasks.state().size() != kTasks || n->steps.state().size() != kSteps ||
            n->items.state().size() != kItems)
            state.SkipWithError("wrong row count");
        // Frees the loaded rows with the clock stopped. It has to run again before the next round,
        // because the library itself stops it when the loop ends.
        n.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadEveryNotifierCold)->Unit(benchmark::kMillisecond)->Iterations(10);

// What one load of each costs on its own (warm: the database stays open).
void BM_LoadOneNotifier(benchmark::State& state) {
    Fixture f;
    // Declared after the fixture and so destroyed before it, while the database is still open.
    Notifiers n(f.context);
    // Opens the database and fills the notifiers once, outside the measured loop, so each round
    // below is a reload.
    sqltest::wait(loadAll(&n));
    const int which = int(state.range(0));
    for (auto _ : state) {
        switch (which) {
            case 0:
                sqltest::wait(n.tasks.loadTasks());
                break;
            case 1:
                sqltest::wait(n.steps.loadSteps());
                break;
            case 2:
                sqltest::wait(n.items.loadlistItems());
                break;
            case 3:
                sqltest::wait(n.notes.loadNotes());
                break;
            case 4:
                sqltest::wait(n.events.loadEvents());
                break;
            default:
                sqltest::wait(n.lists.loadLists());
                break;
        }
    }
    // Follows the order of the cases above, with lists as the default at 5. A new case needs a
    // name here and a wider DenseRange below, or the index and the label no longer fit.
    static const char* names[] = {"tasks", "steps", "listItems", "notes", "events", "lists"};
    state.SetLabel(names[which]);
}
BENCHMARK(BM_LoadOneNotifier)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each add is stored and in the state when it returns; the counter is the median of 200.
void BM_AddTask(benchmark::State& state) {
    Fixture f;
    Notifiers n(f.context);
    sqltest::wait(loadAll(&n));
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The first task added is number 10,000. The list grows by one each round, from 10,000 to
        // 10,200 tasks over the 200 rounds.
        sqltest::wait(n.tasks.addTask(sampleTask(kTasks + i++)));
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The library reports a mean over the rounds; the median beside it is less moved by a few slow
    // writes.
    state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_AddTask)->Unit(benchmark::kMillisecond)->Iterations(200);

// Deleted through the undo window and committed at once (the pause handling's flush): the
// task, its steps and per-day rows go in one transaction.
void BM_DeleteTaskAndCommit(benchmark::State& state) {
    Fixture f;
    Notifiers n(f.context);
    sqltest::wait(loadAll(&n));
    std::vector<double> ms;
    for (auto _ : state) {
        // A copy, since the deletion changes the list it comes from. It is taken before the timer
        // starts, so median_ms leaves it out, while the library's own time includes it.
        const TaskModel victim = n.tasks.state().at(n.tasks.state().size() / 2);
        QElapsedTimer timer;
        timer.start();
        sqltest::wait(n.tasks.deleteTask(victim, TasksNotifier::Deletion::withUndo));
        // Timed together with the deletion, because withUndo alone leaves it pending.
        sqltest::wait(n.tasks.flushPendingDeletes());
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_DeleteTaskAndCommit)->Unit(benchmark::kMillisecond)->Iterations(200);

// One keystroke of the task search over 10,000 tasks.
void BM_TaskSearchKeystroke(benchmark::State& state) {
    QList<TaskModel> tasks;
    for (int i = 0; i < kTasks; ++i) tasks.append(sampleTask(i));
    // The strings differ in how much they can find: "number 99" occurs in 111 titles (99, 990 to
    // 999 and 9,900 to 9,999), "longer" in each description.
    const QStringList typed = {QStringLiteral("t"),         QStringLiteral("ta"),
                               QStringLiteral("tas"),       QStringLiteral("Task 12"),
                               QStringLiteral("number 99"), QStringLiteral("longer")};
    qsizetype k = 0;
    for (auto _ : state) {
        // Cycles through the six strings, so 60 rounds search each one ten times. DoNotOptimize
        // keeps the unused result from being optimised away.
        benchmark::DoNotOptimize(tasksMatching(tasks, typed.at(k++ % typed.size())));
    }
}
BENCHMARK(BM_TaskSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace brevola

int main(int argc, char** argv) {
    // Created first, because the waits in the benchmarks run on Qt's event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
