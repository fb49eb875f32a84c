// Faults on the way: the emulator stopped in the middle of a push, a device offline for a day,
// a device killed in the middle of a pull. Afterwards every device converges, nothing lost and
// nothing doubled.
#include "sync_fixture.h"

#include "support/fake_scheduler_fixture.h"
#include "support/wait_until.h"

#include <qcoro/qcorofuture.h>
#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace brevola::test {
namespace {

// Task keys are the prefix plus a five-digit number, such as k-00007, and a step's key adds its
// position, as in k-00007-s0. Keys are therefore predictable and distinct within one call, but a
// second call with the same prefix on the same device would repeat them.
void insertTasks(SyncDevice& d, const QString& prefix, int count, int stepsEach = 0) {
    QList<SqlValues> rows;
    for (int i = 0; i < count; ++i)
        rows.append(taskRow(prefix + QStringLiteral("-%1").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("task %1").arg(i)));
    d.insertMany(QStringLiteral("tasks"), rows);
    if (stepsEach == 0)
        return;
    // Steps refer to their task by its local id, which exists only after the insert, so the tasks
    // are read back by key prefix.
    const SqlRows tasks =
        d.rows(QStringLiteral("SELECT id, firestoreID FROM tasks WHERE firestoreID LIKE ?"),
               SqlArgs{QVariant(prefix + QStringLiteral("-%"))});
    QList<SqlValues> steps;
    for (const SqlRow& task : tasks) {
        for (int s = 0; s < stepsEach; ++s)
            steps.append(stepRow(task.value(QStringLiteral("firestoreID")).toString() +
                                     QStringLiteral("-s%1").arg(s),
                                 task.value(QStringLiteral("id")).toLongLong(),
                                 QStringLiteral("step"), s));
    }
    d.insertMany(QStringLiteral("steps"), steps);
}

// An unset or non-numeric variable yields 0. Callers must reject 0 before signalling, because kill
// with process 0 addresses the caller's own process group, which here would stop the test itself.
qint64 emulatorGroup() {
    return qEnvironmentVariableIntValue("BREVOLA_FIRESTORE_EMULATOR_PGID");
}

using cloud::FirestoreValue;
using cloud::Write;

class SyncFaultTest : public SyncEmulatorTest {};

// The push is cut off by freezing the emulator's whole process group. A stopped process keeps its
// sockets open but answers nothing, so the engine has to give up by itself instead of seeing a
// refused connection.
TEST_F(SyncFaultTest, TheEmulatorStoppedInTheMiddleOfAPushLosesAndDoublesNothing) {
    const qint64 group = emulatorGroup();
    ASSERT_GT(group, 0) << "the script names the emulator's process group";
    // The limit is cut from the default 10 seconds to 3 so that the stalled pass gives up well
    // inside the 60 seconds allowed for it below.
    auto a = device(QStringLiteral("a"), {.cloudLimit = std::chrono::seconds(3)});
    a->syncNow();
    insertTasks(*a, QStringLiteral("p"), 1300);
    // Change capture queues one outbox row per inserted task, which makes the outbox count a
    // measure of how much is still to be sent.
    ASSERT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 1300);

    // The pass is started but not awaited, so the test can watch the outbox shrink while it runs.
    // At 900 rows or fewer, at least 400 of the 1300 have left the queue.
    auto pass = a->sync().requestSync(false, false);
    // Stop the emulator once the first batches have gone.
    ASSERT_TRUE(test::waitUntil(
        [&] { return a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")) <= 900; }, 60000));
    ASSERT_EQ(::kill(-pid_t(group), SIGSTOP), 0);
    // The pass is waited for while the emulator is still stopped, so it can't recover. The group
    // is resumed before the first expectation, so a failed check doesn't leave the emulator frozen
    // for later tests.
    test::waitFor(std::move(pass), std::chrono::seconds(60));
    ::kill(-pid_t(group), SIGCONT);
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::offline);
    EXPECT_EQ(a->sync().failures(), 1);
    const qint64 left = a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox"));
    // A count strictly between 0 and 1300 shows that the stop fell inside the push: some rows were
    // sent, and the others stayed queued.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 1300);

    a->syncNow();  // forced: the back-off is cleared
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 0);
    // The cloud is queried directly, past the engine. Exactly 1300 documents means that the second
    // pass sent what was missing and that a row sent twice did not become two documents.
    const QList<cloud::DocumentSnapshot> docs = test::waitFor(a->firestore().runQuery(
        cloud::Query(QStringLiteral("sync/") + a->uid() + QStringLiteral("/tasks"))));
    EXPECT_EQ(docs.size(), 1300);

    // A device with an empty profile can get the tasks only from the cloud, so its equal dump
    // checks the content as well as the number of rows.
    auto b = device(QStringLiteral("b"));
    b->syncNow();
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 1300);
    EXPECT_EQ(b->dump(), a->dump());
}

TEST_F(SyncFaultTest, ADeviceOfflineForADayBacksOffThenConvergesWhenTheCloudAnswers) {
    auto a = device(QStringLiteral("a"));
    a->syncNow();
    // The first sync is done before the fake scheduler takes over. From here the test moves the
    // time, while network replies still arrive in real time, so each step has to wait for
    // isSyncing to turn false.
    ScopedFakeScheduler time(DateTime::now());
    a->sync().start();
    ASSERT_TRUE(test::waitUntil([&] { return !a->sync().isSyncing(); }, 30000));
    ASSERT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);

    const QString online = config.firestoreUrl;
    a->useFirestoreAt(QStringLiteral("http://127.0.0.1:9/v1"));  // nothing listens there
    insertTasks(*a, QStringLiteral("off"), 3);

    // Every 5-second tick while the outbox holds rows; a failure backs off 10, 20, 40, 60, 60 s.
    QList<qint64> waits;
    int failures = 0;
    // Five failures need about 27 ticks: one for the first, then 10 + 20 + 40 + 60 = 130 seconds
    // of back-off. The limit of 80 ticks leaves room and still ends the loop if the engine stops
    // retrying.
    for (int step = 0; step < 80 && waits.size() < 5; ++step) {
        time.advance(std::chrono::seconds(5));
        ASSERT_TRUE(test::waitUntil([&] { return !a->sync().isSyncing(); }, 30000));
        // A tick may start its pass only once the event loop runs, so isSyncing can still be false
        // right after the advance. Spinning briefly lets the pass begin, and the second wait sees
        // it through.
        test::spinFor(std::chrono::milliseconds(20));
        ASSERT_TRUE(test::waitUntil([&] { return !a->sync().isSyncing(); }, 30000));
        // Ticks that fall inside a back-off leave the counter alone, so each failure adds exactly
        // one wait to the list.
        if (a->sync().failures() != failures) {
            failures = a->sync().failures();
            // The difference is counted in microseconds, so 10000000 becomes 10. The result is
            // exact because the fake time has not moved since the failure.
            waits.append(a->sync().backoffUntil()->difference(DateTime::now()).count() / 1000000);
            EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::offline);
        }
    }
    EXPECT_EQ(waits, (QList<qint64>{10, 20, 40, 60, 60}));

    // A day later the cloud answers again.
    time.clock().advance(std::chrono::hours(24));
    // The longest back-off is 60 seconds, so after a day it has run out and an ordinary tick may
    // try again without a forced request.
    a->useFirestoreAt(online);
    for (int step = 0; step < 20 && a->sync().currentStatus().phase != SyncPhase::synced; ++step) {
        time.advance(std::chrono::seconds(5));
        test::spinFor(std::chrono::milliseconds(20));
        ASSERT_TRUE(test::waitUntil([&] { return !a->sync().isSyncing(); }, 30000));
    }
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(a->sync().failures(), 0);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 0);
    // Pausing and then waiting out a running pass keeps this device's data still while the other
    // one pulls and the dumps are compared.
    a->sync().pause();
    ASSERT_TRUE(test::waitUntil([&] { return !a->sync().isSyncing(); }, 30000));

    auto b = device(QStringLiteral("b"));
    b->syncNow();
    EXPECT_EQ(b->dump(), a->dump());
    // Equal dumps alone would also pass if both devices had lost the offline rows, so they are
    // counted too.
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID LIKE 'off-%'")),
              3);
}

const char* kChildFolder = "BREVOLA_SYNC_KILL_FOLDER";
const char* kChildEmail = "BREVOLA_SYNC_KILL_EMAIL";

// The child: signs in on the given profile and pulls until it is killed.
TEST(SyncKillChild, DISABLED_PullUntilKilled) {
    // The test is disabled so that a normal run skips it. The test below starts it in a second
    // process and passes the profile folder and the account through the environment.
    const QString folder = qEnvironmentVariable(kChildFolder);
    ASSERT_FALSE(folder.isEmpty());
    SyncDevice d(folder, emulatorConfig());
    d.open(qEnvironmentVariable(kChildEmail));
    // The parent waits for this exact line before it opens the same database. Output to a pipe is
    // buffered, so without the flush the line could stay unseen until the process ends.
    std::printf("@ open\n");
    std::fflush(stdout);
    d.syncNow();
    std::printf("@ done\n");
    std::fflush(stdout);
}

// The child has to be a real process, because SIGKILL gives it no chance to roll back, close the
// database or run destructors.
TEST_F(SyncFaultTest, ADeviceKilledInTheMiddleOfAPullConvergesAtItsNextStart) {
    auto a = device(QStringLiteral("a"));
    insertTasks(*a, QStringLiteral("k"), 1500, 1);
    a->syncNow();
    const QString folder = root.filePath(QStringLiteral("killed"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder);
    env.insert(QString::fromLatin1(kChildEmail), email);
    child.setProcessEnvironment(env);
    // The child is this same test program, filtered down to the one disabled test. It inherits the
    // emulator settings because its environment starts as a copy of this one.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=SyncKillChild.DISABLED_PullUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    bool opened = false;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            while (child.canReadLine()) {
                if (child.readLine().trimmed() == QByteArray("@ open"))
                    opened = true;
            }
            // The wait also ends when the child exits early, so the assertion below can show its
            // error output instead of running into the timeout.
            return opened || child.state() != QProcess::Running;
        },
        60000));
    ASSERT_TRUE(opened) << child.readAllStandardError().toStdString();

    // Watch the child's database from here and kill it once some pages are in.
    SqlDatabase watch =
        test::waitFor(openDatabaseAt(QDir(folder).filePath(QStringLiteral("database.db"))));
    auto countIn = [&](const QString& sql) {
        const SqlRows found =
            test::waitFor([](SqlDatabase db, QString text) -> QCoro::Task<SqlRows> {
                // The database and the text are parameters, which a coroutine copies into its own
                // frame, so the reading does not depend on the lambda object.
                auto reading = db.rawQuery(text);
                co_return co_await reading;
            }(watch, sql));
        return found.first().at(0).toLongLong();
    };
    bool midPull = false;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // If the child has already ended, midPull stays false and the assertion after the loop
            // reports that the kill came too late.
            if (child.state() != QProcess::Running)
                return true;
            if (countIn(QStringLiteral("SELECT COUNT(*) FROM tasks")) > 0) {
                // There is one step for each of the 1500 tasks, so fewer than 1500 steps beside at
                // least one task means the pull is unfinished. This is read before the kill.
                midPull = countIn(QStringLiteral("SELECT COUNT(*) FROM steps")) < 1500;
                ::kill(pid_t(child.processId()), SIGKILL);
                return true;
            }
            return false;
        },
        60000));
    child.waitForFinished();
    ASSERT_TRUE(midPull) << "the child finished its pull before it could be killed";
    // QProcess reports CrashExit for a process ended by a signal, which tells the kill apart from
    // a normal finish.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    test::waitFor([](SqlDatabase db) -> QCoro::Task<void> {
        auto closing = db.close();
        co_await closing;
    }(watch));

    // The same folder is opened again with whatever the interrupted pull left in it, and the next
    // pass has to complete that state without losing or repeating rows.
    SyncDevice again(folder, config);
    again.open(email);
    again.syncNow();
    EXPECT_EQ(again.sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(again.dump(), a->dump());
}

// Documents written by another client whose keys cannot name a document, and local rows of
// such keys: they are left out with a line each, and everything else goes on synchronising.
TEST_F(SyncFaultTest, KeysThatCannotNameADocumentAreSkippedAndHoldBackNothing) {
    auto a = device(QStringLiteral("a"));
    a->syncNow();
    const QString tasks = QStringLiteral("sync/") + a->uid() + QStringLiteral("/tasks/");
    // The document's own id is an ordinary word, and the unusable key sits in the field k.
    // Firestore therefore accepts the write, and the puller is what has to refuse the key.
    auto pulled = [&](const QString& id, const QString& key) {
        return Write::set(tasks + id,
                          {{QStringLiteral("k"), key},
                           {QStringLiteral("title"), QString(QStringLiteral("pulled ") + id)},
                           {QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp()},
                           {QStringLiteral("dev"), QStringLiteral("elsewhere")},
                           {QStringLiteral("deletedAt"), FirestoreValue()}});
    };
    // Firestore allows at most 1500 bytes in a document id, so 1600 ASCII characters are too many.
    const QString tooLong(1600, QLatin1Char('x'));
    test::waitFor(a->firestore().commit(
        {pulled(QStringLiteral("dot"), QStringLiteral(".")),
         pulled(QStringLiteral("dots"), QStringLiteral("..")),
         pulled(QStringLiteral("reserved"), QStringLiteral("__x__")),
         pulled(QStringLiteral("slash"), QStringLiteral("one/two")),
         pulled(QStringLiteral("long"), tooLong),
         pulled(QStringLiteral("good"), QStringLiteral("good")),
         Write::merge(QStringLiteral("sync/") + a->uid(),
                      {{QStringLiteral("changedAt"), FirestoreValue::serverTimestamp()},
                       {QStringLiteral("changedBy"), QStringLiteral("elsewhere")}})}));
    a->syncNow();
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 1);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID = 'good'")), 1);

    // Rows of this device with such keys stay on it; every other change still goes up.
    for (const QString& key : {QStringLiteral(".."), QStringLiteral("__x__"), tooLong})
        a->insert(QStringLiteral("tasks"), taskRow(key, QStringLiteral("local")));
    for (int i = 0; i < 5; ++i)
        a->insert(QStringLiteral("tasks"),
                  taskRow(QStringLiteral("ok-%1").arg(i), QStringLiteral("ok")));
    a->exec(QStringLiteral("UPDATE tasks SET title = 'changed here' WHERE firestoreID = 'good'"));
    a->syncNow();
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    // The three rows with unusable keys leave the outbox and are counted as kept local. That is
    // why the outbox is empty below while hasPendingChanges still answers true.
    EXPECT_EQ(a->sync().currentStatus().keptLocal, 3);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 0);
    EXPECT_TRUE(test::waitFor(a->sync().hasPendingChanges()));
    // One more change after the rows were set aside shows that they don't block later passes
    // either.
    a->insert(QStringLiteral("tasks"), taskRow(QStringLiteral("ok-later"), QStringLiteral("ok")));
    a->syncNow();
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);

    auto b = device(QStringLiteral("b"));
    b->syncNow();
    // The seven are good, ok-0 to ok-4 and ok-later. The second device skips the five unusable
    // documents as well, and the first device's three local rows never reached the cloud.
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 7);
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID = 'good' AND "
                                      "title = 'changed here'")),
              1);
}

}  // namespace
}  // namespace brevola::test
