// Figures of the synchronisation engine against the emulators (run through
// tests/scripts/cloud_emulators.sh), each beside a plain REST client that writes the same
// number of documents of the same form to the same emulator in transactions of 400:
//   - the first synchronisation of 10,000 tasks with 50,000 steps up from one device,
//   - the drain of an outbox of 60,000 queued changes (every one of those rows changed),
//     pushed back to back,
// printed with the ratio engine / plain client (the figure to hold is at most 2 for both);
// then the same store down to a second device, and the time from one change pushed by device
// A until device B's tasks notifier shows it, with B's metadata watch polling at the engine's
// interval (5 s): the figure to hold is at most that interval + 1 s.
//
//   tests/scripts/cloud_emulators.sh build/bench . build/bench/bench/bench_sync_bench
#include "base/async/fire_and_forget.h"
#include "base/standard_paths.h"
#include "cloud/auth/auth_client.h"
#include "cloud/firestore/firestore_client.h"
#include "cloud/secrets/memory_secret_store.h"
#include "models/task_model.h"
#include "models/task_step_model.h"
#include "platform/database/sql_batch.h"
#include "platform/database/sql_database_factory.h"
#include "services/database/database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "services/synchronization/sync_table.h"
#include "services/synchronization/sync_values.h"
#include "support/wait_for.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/platform/sql_wait.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace brevola {
namespace {

// BREVOLA_SYNC_BENCH_TASKS makes a smaller store for a quick look.
const int kTasks = qEnvironmentVariableIsSet("BREVOLA_SYNC_BENCH_TASKS")
                       ? qEnvironmentVariableIntValue("BREVOLA_SYNC_BENCH_TASKS")
                       : 10000;
constexpr int kStepsPerTask = 5;
const QString kPassword = QStringLiteral("secret-123");

// Waits as long as a first synchronisation of the whole store may take.
template <class T>
T wait(QCoro::Task<T> task) {
    return test::waitFor(std::move(task), std::chrono::minutes(10));
}
template <class T>
T wait(QFuture<T> future) {
    return wait(sqltest::awaitFuture<T>(std::move(future)));
}

cloud::CloudConfig config() {
    cloud::CloudConfig c;
    c.applyEnvironment(QProcessEnvironment::systemEnvironment());
    return c;
}

// One device: its profile folder, its sign-in and its engine. The database is either its own
// file or the app's shared open (for the device whose notifier is watched).
struct Device {
    QString folder;
    QNetworkAccessManager network;
    std::shared_ptr<SharedPreferencesService> prefs;
    SqlDatabase db;
    std::unique_ptr<cloud::AuthClient> auth;
    std::unique_ptr<cloud::FirestoreClient> firestore;
    std::unique_ptr<SyncService> sync;

    Device(QString path, const QString& email, bool registerAccount, bool sharedOpen)
        : folder(path) {
        QDir().mkpath(folder);
        SharedPreferencesService::Seams seams;
        seams.folder = [path] {
            return path;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        wait(prefs->init());
        db = sharedOpen
                 ? wait(database())
                 : wait(openDatabaseAt(QDir(folder).filePath(QStringLiteral("database.db"))));
        const cloud::CloudConfig c = config();
        auth = std::make_unique<cloud::AuthClient>(c, &network,
                                                   std::make_shared<cloud::MemorySecretStore>());
        if (registerAccount)
            wait(auth->createUserWithEmailAndPassword(email, kPassword));
        else
            wait(auth->signInWithEmailAndPassword(email, kPassword));
        cloud::AuthClient* a = auth.get();
        auto token = [a]() {
            return a->getIdToken();
        };
        firestore = std::make_unique<cloud::FirestoreClient>(c, &network, token);
        SyncService::Options options;
        options.currentUid = [a]() -> std::optional<QString> {
            if (auto user = a->currentUser())
                return user->uid;
            return std::nullopt;
        };
        cloud::FirestoreClient* f = firestore.get();
        options.firestore = [f] {
            return f;
        };
        options.prefs = prefs;
        const SqlDatabase d = db;
        options.openDatabase = [d]() -> QCoro::Task<SqlDatabase> {
            co_return d;
        };
        options.effects = [](PullEffects) -> QCoro::Task<void> {
            co_return;
        };
        options.cloudLimit = std::chrono::seconds(120);
        sync = std::make_unique<SyncService>(std::move(options));
    }

    void syncNow() { wait(sync->requestSync(true)); }
    qint64 count(const QString& table) {
        const SqlRows rows = wait(db.rawQuery(QStringLiteral("SELECT COUNT(*) FROM ") + table));
        return rows.first().at(0).toLongLong();
    }
};

void fill(Device& d) {
    SqlBatch tasks = d.db.batch();
    for (int i = 0; i < kTasks; ++i) {
        TaskModel t;
        t.firestoreID = QStringLiteral("task-%1").arg(i, 5, 10, QLatin1Char('0'));
        t.title = QStringLiteral("Task number %1").arg(i);
        t.text = QStringLiteral("A description of task %1 that is a little longer than its title")
                     .arg(i);
        t.isdone = QStringLiteral("false");
        t.date = DateTime(2024, 1, 1).addDays(i % 365);
        t.order = i;
        tasks.insert(QStringLiteral("tasks"), TaskDatabase::toValues(t));
    }
    wait(tasks.commit(true));
    const SqlRows ids = wait(d.db.rawQuery(QStringLiteral("SELECT id, firestoreID FROM tasks")));
    SqlBatch steps = d.db.batch();
    for (const SqlRow& row : ids) {
        for (int s = 0; s < kStepsPerTask; ++s) {
            TaskStepModel step;
            step.firestoreID =
                row.value(QStringLiteral("firestoreID")).toString() + QStringLiteral("-s%1").arg(s);
            step.text = QStringLiteral("Step %1").arg(s);
            step.stepsOrder = s;
            steps.insert(
                QStringLiteral("steps"),
                StepDatabase::toValues(step, row.value(QStringLiteral("id")).toLongLong()));
        }
    }
    wait(steps.commit(true));
}

// The plain client: the REST client alone, documents of the engine's form (the row's fields,
// the server's time, the device and the key) written in transactions of 400.
struct PlainClient {
    QNetworkAccessManager network;
    std::unique_ptr<cloud::AuthClient> auth;
    std::unique_ptr<cloud::FirestoreClient> firestore;
    QString uid;

    explicit PlainClient(const QString& email) {
        const cloud::CloudConfig c = config();
        auth = std::make_unique<cloud::AuthClient>(c, &network,
                                                   std::make_shared<cloud::MemorySecretStore>());
        uid = wait(auth->signInWithEmailAndPassword(email, kPassword)).uid;
        cloud::AuthClient* a = auth.get();
        auto token = [a]() {
            return a->getIdToken();
        };
        firestore = std::make_unique<cloud::FirestoreClient>(c, &network, token);
    }

    static QCoro::Task<void> commitBatch(cloud::FirestoreClient* client,
                                         QList<cloud::Write> writes) {
        auto beginning = client->beginTransaction();
        const QString transaction = co_await beginning;
        auto committing = client->commit(std::move(writes), transaction);
        co_await committing;
    }

    // Writes the rows of `d` (its tasks and steps) as documents under plain collections of
    // the account; `round` goes into every title so that a second run changes every document.
    void writeAll(Device& d, int round) {
        using cloud::FirestoreValue;
        QList<cloud::Write> batch;
        auto flush = [&] {
            if (!batch.isEmpty())
                wait(commitBatch(firestore.get(), std::exchange(batch, {})));
        };
        auto add = [&](const QString& collection, const SqlRow& row, const QStringList& columns) {
            cloud::FirestoreMap fields;
            for (const QString& column : columns)
                fields.insert(column, cloudValue(row.value(column)));
            const QString key = row.value(QStringLiteral("firestoreID")).toString();
            fields.insert(QStringLiteral("title"),
                          FirestoreValue(QStringLiteral("round %1").arg(round)));
            fields.insert(QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp());
            fields.insert(QStringLiteral("dev"), FirestoreValue(QStringLiteral("plain")));
            fields.insert(QStringLiteral("k"), FirestoreValue(key));
            fields.insert(QStringLiteral("deletedAt"), FirestoreValue());
            batch.append(cloud::Write::set(QStringLiteral("sync/") + uid + QLatin1Char('/') +
                                               collection + QLatin1Char('/') + key,
                                           std::move(fields)));
            if (batch.size() == 400)
                flush();
        };
        for (const SyncTable& table : syncTables()) {
            if (table.table != QStringLiteral("tasks") && table.table != QStringLiteral("steps"))
                continue;
            const SqlRows rows =
                wait(d.db.rawQuery(QStringLiteral("SELECT * FROM ") + table.table));
            for (const SqlRow& row : rows)
                add(QStringLiteral("plain_") + table.table, row, table.columns);
        }
        flush();
    }
};

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Fixture {
    QTemporaryDir root;
    QString email = QStringLiteral("bench-") +
                    QString::number(QDateTime::currentMSecsSinceEpoch()) +
                    QStringLiteral("@example.com");
    std::unique_ptr<Device> a;
    std::unique_ptr<Device> b;
    std::unique_ptr<PlainClient> plain;
    double plainFirstMs = 0;
    double engineFirstMs = 0;
    double plainDrainMs = 0;
    double engineDrainMs = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Passes until the outbox is empty: the first a forced one when asked (a first
// synchronisation), the others push only, as the tick asks for them; a push that reached its
// batch limit asks for the next pass at once.
int drain(Device& d, bool forced) {
    int passes = 0;
    do {
        const bool force = forced && passes == 0;
        wait(d.sync->requestSync(force, force));
        ++passes;
    } while (d.count(QStringLiteral("syncOutbox")) > 0 && passes < 10);
    return passes;
}

void BM_FirstSyncUp(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.a = std::make_unique<Device>(f.root.filePath(QStringLiteral("a")), f.email, true, false);
        fill(*f.a);
        f.plain = std::make_unique<PlainClient>(f.email);
        QElapsedTimer plain;
        plain.start();
        f.plain->writeAll(*f.a, 0);
        f.plainFirstMs = msSince(plain);
        state.ResumeTiming();
        QElapsedTimer engine;
        engine.start();
        state.counters["passes"] = drain(*f.a, true);
        f.engineFirstMs = msSince(engine);
    }
    state.counters["documents"] = double(kTasks * (1 + kStepsPerTask));
    state.counters["left_in_outbox"] = double(f.a->count(QStringLiteral("syncOutbox")));
    state.counters["plain_ms"] = f.plainFirstMs;
    state.counters["ratio"] = f.engineFirstMs / f.plainFirstMs;
}
BENCHMARK(BM_FirstSyncUp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Every task and step changed once: 60,000 queued changes pushed back to back, beside the
// plain client writing the same documents once more.
void BM_OutboxDrain(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        wait(f.a->db.execute(QStringLiteral("UPDATE tasks SET title = title || ' (changed)'")));
        wait(f.a->db.execute(QStringLiteral("UPDATE steps SET text = text || ' (changed)'")));
        state.counters["queued"] = double(f.a->count(QStringLiteral("syncOutbox")));
        QElapsedTimer plain;
        plain.start();
        f.plain->writeAll(*f.a, 1);
        f.plainDrainMs = msSince(plain);
        state.ResumeTiming();
        QElapsedTimer engine;
        engine.start();
        state.counters["passes"] = drain(*f.a, false);
        f.engineDrainMs = msSince(engine);
    }
    state.counters["left_in_outbox"] = double(f.a->count(QStringLiteral("syncOutbox")));
    state.counters["plain_ms"] = f.plainDrainMs;
    state.counters["ratio"] = f.engineDrainMs / f.plainDrainMs;
}
BENCHMARK(BM_OutboxDrain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FirstSyncDown(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // B works on the app's own database, so that its tasks notifier reads what it pulls.
        StandardPaths::setOverride(StandardPaths::Folder::applicationSupport,
                                   f.root.filePath(QStringLiteral("b")));
        wait(initDatabaseFactory());
        f.b = std::make_unique<Device>(f.root.filePath(QStringLiteral("b")), f.email, false, true);
        state.ResumeTiming();
        f.b->syncNow();
    }
    state.counters["tasks"] = double(f.b->count(QStringLiteral("tasks")));
    state.counters["steps"] = double(f.b->count(QStringLiteral("steps")));
}
BENCHMARK(BM_FirstSyncDown)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// From the end of A's push of one changed title until B's tasks notifier holds it: B's
// watch notices the stamp, pulls, and the notifier reloads as the shell reloads it.
void BM_ChangeVisibleOnOtherDevice(benchmark::State& state) {
    Fixture& f = fixture();
    auto context = std::make_shared<NotifierContext>();
    context->prefs = f.b->prefs;
    context->services = std::make_shared<test::RecordingServices>();  // the notifier alone
    TasksNotifier tasks{context};
    wait(tasks.loadTasks());
    QObject::connect(f.b->sync.get(), &SyncService::changes, &tasks,
                     [&tasks](const QSet<QString>& tables) {
                         if (tables.contains(QStringLiteral("tasks")))
                             async::fireAndForget(tasks.loadTasks(), QStringLiteral("reload"));
                     });
    f.b->sync->start();  // the tick and, after its pass, the metadata watch
    wait(f.b->sync->requestSync(true));
    int round = 0;
    double worst = 0;
    double worstWithPush = 0;
    for (auto _ : state) {
        const QString title = QStringLiteral("changed %1").arg(++round);
        state.PauseTiming();
        QElapsedTimer fromChange;
        fromChange.start();
        wait(f.a->db.execute(
            QStringLiteral("UPDATE tasks SET title = ? WHERE firestoreID = 'task-00007'"),
            {title}));
        wait(f.a->sync->requestSync(false, false));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        auto shows = [&] {
            for (const TaskModel& t : tasks.state()) {
                if (t.firestoreID == QStringLiteral("task-00007"))
                    return t.title == title;
            }
            return false;
        };
        while (!shows() && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        worst = std::max(worst, double(clock.elapsed()));
        worstWithPush = std::max(worstWithPush, double(fromChange.elapsed()));
        if (!shows()) {
            state.SkipWithError("the change did not arrive within 30 s");
            break;
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_from_edit_ms"] = worstWithPush;
    state.counters["watch_interval_ms"] = 5000;
    f.b->sync->pause();
}
BENCHMARK(BM_ChangeVisibleOnOtherDevice)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
}  // namespace brevola

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariable("FIRESTORE_EMULATOR_HOST").isEmpty()) {
        std::fprintf(stderr,
                     "run through tests/scripts/cloud_emulators.sh: no emulator hosts set\n");
        return 1;
    }
    brevola::SqlDatabaseFactory::loadLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const brevola::Fixture& f = brevola::fixture();
    auto line = [](const char* what, double engine, double plain) {
        std::printf(
            "%s: engine %.0f ms, plain REST client %.0f ms, ratio %.2f (to hold: at most 2)\n",
            what, engine, plain, plain > 0 ? engine / plain : 0.0);
    };
    const QByteArray documents =
        QString::number(brevola::kTasks * (1 + brevola::kStepsPerTask)).toUtf8();
    if (f.plainFirstMs > 0)
        line(QByteArray("first synchronisation up, " + documents + " documents").constData(),
             f.engineFirstMs, f.plainFirstMs);
    if (f.plainDrainMs > 0)
        line(QByteArray("outbox drain, " + documents + " queued changes").constData(),
             f.engineDrainMs, f.plainDrainMs);
    return 0;
}
