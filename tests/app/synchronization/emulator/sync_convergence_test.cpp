// Devices of one account converge through the Cloud Firestore emulator: concurrent edits,
// deletions and reorders on two devices, a third device that signs in later, documents that
// share one update time across a page boundary, pulled image names.
#include "sync_fixture.h"

#include "cloud/firestore/firestore_query.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using cloud::FirestoreValue;
using cloud::Write;

const QString kDate = QStringLiteral("2024-03-05T10:20:30.000");

// Supplies a data set that touches each kind of reference between rows, and a helper that reads
// one value as text. The tests make changes directly in SQL on a device and then compare dumps.
class SyncConvergenceTest : public SyncEmulatorTest {
protected:
    // Categories, tasks with steps (inserted so that their ids differ on a device that pulls
    // them by key), a per-day row naming one step, a list with items and a note.
    void seed(SyncDevice& d) {
        d.insert(QStringLiteral("categories"),
                 {{QStringLiteral("categoryID"), QStringLiteral("c1")},
                  {QStringLiteral("name"), QStringLiteral("Home")},
                  {QStringLiteral("categoriesOrdering"), 0},
                  {QStringLiteral("date"), kDate},
                  {QStringLiteral("iconKey"), QStringLiteral("home")}});
        // Makes `t1` to `t4` with orders 1 to 4, so `taskIds[0]` is the local id of `t1`. A second
        // call would append behind these ids, and the indexes used below would still name rows of
        // the first device.
        for (int i = 1; i <= 4; ++i) {
            taskIds.append(d.insert(
                QStringLiteral("tasks"),
                taskRow(QStringLiteral("t%1").arg(i), QStringLiteral("task %1").arg(i), i)));
        }
        // The steps go in as `s-z`, `s-a`, `s-m`, while a pull by key stores `s-a`, `s-m`, `s-z`.
        // `s-z` therefore moves from first to last, and its local id changes.
        const qint64 z =
            d.insert(QStringLiteral("steps"), stepRow(QStringLiteral("s-z"), taskIds[0], "z", 0));
        d.insert(QStringLiteral("steps"), stepRow(QStringLiteral("s-a"), taskIds[0], "a", 1));
        d.insert(QStringLiteral("steps"), stepRow(QStringLiteral("s-m"), taskIds[3], "m", 0));
        // `stepsDoneToday` holds the local id of `s-z` as text. Copied unchanged to another
        // device, that number would point at a different step, so the synchronisation has to carry
        // the key.
        d.insert(QStringLiteral("tasksStats"),
                 {{QStringLiteral("date"), QStringLiteral("2024-03-05T00:00:00.000")},
                  {QStringLiteral("isdoneToday"), QStringLiteral("true")},
                  {QStringLiteral("stepsDoneToday"), QString::number(z)},
                  {QStringLiteral("taskId"), taskIds[0]}});
        const qint64 list = d.insert(QStringLiteral("lists"),
                                     {{QStringLiteral("firestoreID"), QStringLiteral("l1")},
                                      {QStringLiteral("title"), QStringLiteral("Groceries")},
                                      {QStringLiteral("date"), kDate},
                                      {QStringLiteral("isdone"), QStringLiteral("false")},
                                      {QStringLiteral("listsOrder"), 0}});
        for (int i = 0; i < 3; ++i) {
            d.insert(QStringLiteral("listItems"),
                     {{QStringLiteral("firestoreID"), QStringLiteral("i%1").arg(i)},
                      {QStringLiteral("text"), QStringLiteral("item %1").arg(i)},
                      {QStringLiteral("isdone"), 0},
                      {QStringLiteral("time"), kDate},
                      {QStringLiteral("listsItemsOrder"), i},
                      {QStringLiteral("listID"), list}});
        }
        d.insert(QStringLiteral("notes"),
                 {{QStringLiteral("firestoreID"), QStringLiteral("n1")},
                  {QStringLiteral("title"), QStringLiteral("Note")},
                  {QStringLiteral("delta"), QStringLiteral(R"([{"insert":"hi\n"}])")},
                  {QStringLiteral("date"), kDate}});
    }

    // Returns the first column of the first row. The marker tells a missing row from a null or
    // empty value, which both come out as empty text.
    QString value(SyncDevice& d, const QString& sql) {
        const SqlRows found = d.rows(sql);
        return found.isEmpty() ? QStringLiteral("<none>") : found.first().at(0).toString();
    }

    // Local ids on the seeded device; they mean nothing in the database of another device.
    QList<qint64> taskIds;
};

TEST_F(SyncConvergenceTest, TwoDevicesConvergeAfterConcurrentChangesAndAThirdGetsEverything) {
    auto a = device(QStringLiteral("a"));
    seed(*a);
    a->syncNow();
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    // The outbox holds changes still to be uploaded, so it must be empty after a completed pass.
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 0);

    auto b = device(QStringLiteral("b"));
    b->syncNow();
    EXPECT_EQ(b->sync().currentStatus().phase, SyncPhase::synced);
    // The concurrent edits below start from equal data, so a difference here would make the later
    // results meaningless.
    ASSERT_EQ(b->dump(), a->dump());
    // The per-day row names its step by key: on B that step has another local id.
    EXPECT_NE(value(*b, QStringLiteral("SELECT id FROM steps WHERE firestoreID = 's-z'")),
              value(*a, QStringLiteral("SELECT id FROM steps WHERE firestoreID = 's-z'")));

    // Concurrent changes on both devices, one task edited on both.
    a->exec(QStringLiteral("UPDATE tasks SET title = 'one (A)' WHERE firestoreID = 't1'"));
    a->exec(QStringLiteral("DELETE FROM tasks WHERE firestoreID = 't2'"));
    // Changes the remaining tasks at once: `t1` goes from 1 to 9, `t3` from 3 to 7 and `t4` from 4
    // to 6. `t3` is thereby changed on both devices, since `b` edits its text below.
    a->exec(QStringLiteral("UPDATE tasks SET allTasksOrder = 10 - allTasksOrder"));
    // `taskIds[2]` is `t3`. The step can be inserted this way on `a` only, because the ids were
    // handed out there.
    a->insert(QStringLiteral("steps"), stepRow(QStringLiteral("s-new"), taskIds[2], "new", 3));
    a->exec(QStringLiteral("UPDATE tasks SET title = 'four (A)' WHERE firestoreID = 't4'"));
    b->exec(QStringLiteral("UPDATE tasks SET text = 'edited on B' WHERE firestoreID = 't3'"));
    b->exec(QStringLiteral("DELETE FROM steps WHERE firestoreID = 's-a'"));
    // Turns the orders 0, 1, 2 into 5, 4, 3, so the items are reversed and each row changes.
    b->exec(QStringLiteral("UPDATE listItems SET listsItemsOrder = 5 - listsItemsOrder"));
    b->exec(QStringLiteral("DELETE FROM notes WHERE firestoreID = 'n1'"));
    b->exec(QStringLiteral("UPDATE tasks SET title = 'four (B)' WHERE firestoreID = 't4'"));

    // Requests during a pass fold into one more pass.
    const int before = a->sync().passes();
    // The four requests are made before any is awaited. The first starts a pass, and the other
    // three, with their different arguments, arrive while it runs and share one follow-up, hence
    // `before + 2` and not `before + 4`.
    auto first = a->sync().requestSync(true);
    auto second = a->sync().requestSync(false, false);
    auto third = a->sync().requestSync(false, true);
    auto fourth = a->sync().requestSync();
    // Each request must complete, including those that were folded together; a task left
    // unanswered would run into its time limit here.
    test::waitFor(std::move(first), std::chrono::seconds(60));
    test::waitFor(std::move(second), std::chrono::seconds(60));
    test::waitFor(std::move(third), std::chrono::seconds(60));
    test::waitFor(std::move(fourth), std::chrono::seconds(60));
    EXPECT_EQ(a->sync().passes(), before + 2);

    b->syncNow();  // B pushes last: its t4 wins as a whole
    // `a` made its passes before `b` pushed, so it needs this one to receive the edits and
    // deletions of `b`.
    a->syncNow();
    const QStringList converged = a->dump();
    EXPECT_EQ(b->dump(), converged);
    // From here on a change is read on the device that did not make it, so each check proves that
    // it travelled. The exact values are needed because equal dumps could also come from both
    // devices losing an edit.
    EXPECT_EQ(value(*b, QStringLiteral("SELECT title FROM tasks WHERE firestoreID = 't1'")),
              "one (A)");
    EXPECT_EQ(value(*b, QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID = 't2'")),
              "0");
    EXPECT_EQ(value(*a, QStringLiteral("SELECT text FROM tasks WHERE firestoreID = 't3'")),
              "edited on B");
    EXPECT_EQ(value(*a, QStringLiteral("SELECT COUNT(*) FROM steps WHERE firestoreID = 's-a'")),
              "0");
    EXPECT_EQ(value(*a, QStringLiteral("SELECT COUNT(*) FROM notes")), "0");
    EXPECT_EQ(value(*a, QStringLiteral("SELECT title FROM tasks WHERE firestoreID = 't4'")),
              "four (B)");
    // The order of `t1` was 1 and became 10 - 1 = 9 on `a`.
    EXPECT_EQ(value(*b, QStringLiteral("SELECT allTasksOrder FROM tasks WHERE firestoreID = 't1'")),
              "9");
    // The order of `i0` was 0 and became 5 - 0 = 5 on `b`.
    EXPECT_EQ(
        value(*a, QStringLiteral("SELECT listsItemsOrder FROM listItems WHERE firestoreID = 'i0'")),
        "5");
    EXPECT_EQ(value(*b, QStringLiteral("SELECT COUNT(*) FROM steps WHERE firestoreID = 's-new'")),
              "1");

    // `c` starts empty after the deletions were uploaded. `t2`, `s-a` and `n1` must not come back
    // on a device that never held them.
    auto c = device(QStringLiteral("c"));
    c->syncNow();
    EXPECT_EQ(c->dump(), converged);
}

TEST_F(SyncConvergenceTest, APulledNoteNamesItsImagesByBareFileNamesOnly) {
    auto a = device(QStringLiteral("a"));
    a->syncNow();
    // A document as another client could write it.
    const QString syncRoot = QStringLiteral("sync/") + a->uid();
    // One path climbs upwards with `../` and the other is absolute, so the two ways of naming a
    // file outside the image folder are both covered.
    const QString delta = QStringLiteral(
        R"([{"insert":{"image":"../../../outside/x.png"}},{"insert":{"image":"/home/u/Documents/y.png"}},{"insert":"\n"}])");
    // The note and the change stamp on the account's document go up in one commit, so a reader
    // cannot see one without the other. `dev` and `changedBy` name a device other than `a`, so the
    // change does not look like an echo of its own push.
    test::waitFor(a->firestore().commit(
        {Write::set(syncRoot + QStringLiteral("/notes/evil"),
                    {{QStringLiteral("k"), QStringLiteral("evil")},
                     {QStringLiteral("title"), QStringLiteral("pictures")},
                     {QStringLiteral("delta"), delta},
                     {QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp()},
                     {QStringLiteral("dev"), QStringLiteral("elsewhere")},
                     {QStringLiteral("deletedAt"), FirestoreValue()}}),
         Write::merge(syncRoot, {{QStringLiteral("changedAt"), FirestoreValue::serverTimestamp()},
                                 {QStringLiteral("changedBy"), QStringLiteral("elsewhere")}})}));
    a->syncNow();
    // Both images shrink to their last path part, and the plain text insert after them stays
    // untouched.
    EXPECT_EQ(
        value(*a, QStringLiteral("SELECT delta FROM notes WHERE firestoreID = 'evil'")),
        QStringLiteral(
            R"([{"insert":{"image":"x.png"}},{"insert":{"image":"y.png"}},{"insert":"\n"}])"));
}

// Documents of one batch share their update time, so a page can end in the middle of a group with
// equal times. A cursor made of the time alone would then skip the rest of the group or read it
// again. The test covers this for a first pull and for a later one.
TEST_F(SyncConvergenceTest, ManyDocumentsOfOnePushArriveAcrossPageBoundariesOnFirstAndLaterPulls) {
    auto a = device(QStringLiteral("a"));
    {
        // The number is padded to four digits, as in `bulk-0007`, so the keys sort in the same
        // order as the numbers.
        QList<SqlValues> rows;
        for (int i = 0; i < 700; ++i)
            rows.append(taskRow(QStringLiteral("bulk-%1").arg(i, 4, 10, QLatin1Char('0')),
                                QStringLiteral("b")));
        a->insertMany(QStringLiteral("tasks"), rows);
    }
    a->syncNow();  // batches of 400 documents, each batch sharing one update time
    auto b = device(QStringLiteral("b"));
    b->syncNow();
    // 700 rows make one batch of 400 and one of 300, so just two update times cover the whole
    // pull.
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 700);

    {
        // 350 rows fit into a single batch, so everything the second pull has to fetch carries the
        // same update time.
        QList<SqlValues> rows;
        for (int i = 0; i < 350; ++i)
            rows.append(taskRow(QStringLiteral("more-%1").arg(i, 4, 10, QLatin1Char('0')),
                                QStringLiteral("m")));
        a->insertMany(QStringLiteral("tasks"), rows);
    }
    a->syncNow();
    b->syncNow();  // by the cursor: only what changed since
    // 700 + 350 = 1050. A skipped remainder of a page would lower the count.
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 1050);
    // Rows read twice and stored twice would show here as fewer distinct keys than rows.
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(DISTINCT firestoreID) FROM tasks")), 1050);
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

// `b` is never asked to synchronise after the change on `a`; its running watch has to notice the
// change and pull it.
TEST_F(SyncConvergenceTest, AChangeOnOneDeviceReachesAWatchingDeviceWithoutBeingAskedFor) {
    SyncDevice::Options watching;
    // A short interval keeps the wait for the watch well inside the 20 s allowed below.
    watching.watchInterval = std::chrono::milliseconds(200);
    auto a = device(QStringLiteral("a"));
    a->insert(QStringLiteral("tasks"), taskRow(QStringLiteral("w1"), QStringLiteral("before")));
    a->syncNow();
    auto b = device(QStringLiteral("b"), watching);
    // Brings the row over before the signal is connected, so that first pull cannot be mistaken
    // for the later change.
    b->syncNow();
    QSet<QString> announced;
    QObject::connect(&b->sync(), &SyncService::changes, &b->sync(),
                     [&](const QSet<QString>& tables) { announced += tables; });
    b->sync().start();
    // Lets any pass begun by `start` finish before `a` makes its edit, so that pass does not pick
    // the edit up.
    ASSERT_TRUE(test::waitUntil([&] { return !b->sync().isSyncing(); }, 30000));

    a->exec(QStringLiteral("UPDATE tasks SET title = 'after' WHERE firestoreID = 'w1'"));
    test::waitFor(a->sync().requestSync(false, false), std::chrono::seconds(30));
    // The app is told once the pull has stored it.
    ASSERT_TRUE(
        test::waitUntil([&] { return announced.contains(QStringLiteral("tasks")); }, 20000));
    // Read once, without polling: after the announcement the new title must already be in the
    // database.
    EXPECT_EQ(value(*b, QStringLiteral("SELECT title FROM tasks WHERE firestoreID = 'w1'")),
              QStringLiteral("after"));
    // A pass may still be under way when the service is paused, so the test waits for it before
    // the device is taken down.
    b->sync().pause();
    ASSERT_TRUE(test::waitUntil([&] { return !b->sync().isSyncing(); }, 30000));
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

// Two running devices (tick and metadata watch) that push inside one watch interval, round
// after round: whichever pushes second, nothing of the other hides behind its own stamp, and
// each round's edits build on the other device's edits of the round before.
TEST_F(SyncConvergenceTest, TwoDevicesPushingInsideOneWatchIntervalKeepEveryEditOfBoth) {
    SyncDevice::Options running;
    running.watchInterval = std::chrono::milliseconds(500);
    auto a = device(QStringLiteral("a"), running);
    // The rounds use `r0` to `r5`, while the loop below creates `r0` to `r6`. The extra `r6` stays
    // untouched until the conflict after the rounds.
    constexpr int kRounds = 6;
    for (int i = 0; i <= kRounds; ++i)
        a->insert(QStringLiteral("tasks"),
                  taskRow(QStringLiteral("r%1").arg(i), QStringLiteral("task %1").arg(i), i));
    a->syncNow();
    auto b = device(QStringLiteral("b"), running);
    b->syncNow();
    a->sync().start();
    b->sync().start();
    // Both devices have to be quiet at the same moment; one being idle says nothing about a pull
    // the other has just begun.
    auto idle = [&] {
        return !a->sync().isSyncing() && !b->sync().isSyncing();
    };
    ASSERT_TRUE(test::waitUntil(idle, 30000));
    // Asks for a pass without a pull, so the edits of the other device have to arrive through the
    // running watch.
    auto pushOnly = [](SyncDevice& d) {
        test::waitFor(d.sync().requestSync(false, false), std::chrono::seconds(60));
    };

    // A round ends only when both devices agree, because the next one edits what this one
    // delivered.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // A titles record `round`; B gives the record A titled in the round before a text, and
        // each device adds a record of its own.
        a->exec(QStringLiteral("UPDATE tasks SET title = ? WHERE firestoreID = ?"),
                {QStringLiteral("title by A %1").arg(round), QStringLiteral("r%1").arg(round)});
        // In round 3 `a` titles `r3` while `b` gives `r2` a text. `b` can keep A's title of `r2`
        // only if it received it in the round before. Round 0 has no earlier record.
        if (round > 0) {
            b->exec(
                QStringLiteral("UPDATE tasks SET text = ? WHERE firestoreID = ?"),
                {QStringLiteral("text by B %1").arg(round), QStringLiteral("r%1").arg(round - 1)});
        }
        a->insert(QStringLiteral("tasks"),
                  taskRow(QStringLiteral("a%1").arg(round), QStringLiteral("from A")));
        b->insert(QStringLiteral("tasks"),
                  taskRow(QStringLiteral("b%1").arg(round), QStringLiteral("from B")));
        // `a` pushes first in even rounds and `b` in odd ones, so each device gets to be the one
        // whose push lands on top of the other's.
        SyncDevice& first = round % 2 == 0 ? *a : *b;
        SyncDevice& second = round % 2 == 0 ? *b : *a;
        pushOnly(first);
        pushOnly(second);
        // Within a few watch intervals both hold everything.
        ASSERT_TRUE(test::waitUntil(
            [&] {
                // `idle` is tested first, so the queries run between passes. The empty outboxes
                // rule out a moment in which the data agree while an upload is still pending.
                return idle() && a->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")) == 0 &&
                       b->count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")) == 0 &&
                       a->dump() == b->dump();
            },
            20000));
    }
    // One record changed on both inside one interval: the later change stands on both, in
    // either order of the pushes.
    a->exec(QStringLiteral("UPDATE tasks SET title = 'earlier (A)' WHERE firestoreID = 'r6'"));
    // Gives the two edits clearly different times, so which one is later is not left to chance.
    test::spinFor(std::chrono::milliseconds(20));
    b->exec(QStringLiteral("UPDATE tasks SET title = 'later (B)' WHERE firestoreID = 'r6'"));
    // For `r6` the later edit is pushed first and the earlier one second. The second push must not
    // replace the newer title merely because it arrives last.
    pushOnly(*b);
    pushOnly(*a);
    b->exec(QStringLiteral("UPDATE tasks SET title = 'earlier (B)' WHERE firestoreID = 'r0'"));
    test::spinFor(std::chrono::milliseconds(20));
    a->exec(QStringLiteral("UPDATE tasks SET title = 'later (A)' WHERE firestoreID = 'r0'"));
    // For `r0` the earlier edit is pushed first and the later one second, so the order of the
    // pushes agrees with the order of the edits.
    pushOnly(*b);
    pushOnly(*a);
    ASSERT_TRUE(test::waitUntil([&] { return idle() && a->dump() == b->dump(); }, 20000));
    a->sync().pause();
    b->sync().pause();
    // The final checks run several queries, so no pass may still be changing rows between them.
    ASSERT_TRUE(test::waitUntil(idle, 30000));

    for (SyncDevice* d : {a.get(), b.get()}) {
        SCOPED_TRACE(d->folder().toStdString());
        // Covers `r1` to `r4`. `r0` got a new title after the rounds, and `r5` never got a text
        // from `b` because there is no round 6.
        for (int round = 1; round + 1 < kRounds; ++round) {
            // For `r3` the expected value is `title by A 3|text by B 4`: two edits by different
            // devices in successive rounds, both still present.
            EXPECT_EQ(value(*d, QStringLiteral("SELECT title || '|' || text FROM tasks WHERE "
                                               "firestoreID = 'r%1'")
                                    .arg(round)),
                      QStringLiteral("title by A %1|text by B %2").arg(round).arg(round + 1));
        }
        EXPECT_EQ(value(*d, QStringLiteral("SELECT title FROM tasks WHERE firestoreID = 'r6'")),
                  QStringLiteral("later (B)"));
        // The title comes from the conflict after the rounds, while the text is the one `b` wrote
        // in round 1. The late edit of the title must not bring back an older text.
        EXPECT_EQ(value(*d, QStringLiteral("SELECT title || '|' || text FROM tasks WHERE "
                                           "firestoreID = 'r0'")),
                  QStringLiteral("later (A)|text by B 1"));
        // Each device added one record in each of the 6 rounds, which makes 12.
        EXPECT_EQ(d->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID LIKE "
                                          "'a%' OR firestoreID LIKE 'b%'")),
                  2 * kRounds);
    }
}

}  // namespace
}  // namespace brevola::test
