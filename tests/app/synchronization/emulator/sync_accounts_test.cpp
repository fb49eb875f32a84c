// How a device's own data meets an account: rows the account lacks wait for the user's
// choice, and an account of the older backup layout is imported into an empty device.
#include "sync_fixture.h"

#include "cloud/firestore/firestore_query.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <csignal>

namespace brevola::test {
namespace {

using cloud::FirestoreValue;
using cloud::Write;

class SyncAccountsTest : public SyncEmulatorTest {
protected:
    // A client with the emulator's owner token, which passes every rule (the older layout is
    // read-only for its user).
    std::unique_ptr<cloud::FirestoreClient> ownerDb() {
        // The client awaits its token, so even this constant comes from a coroutine. The lambda
        // captures nothing, so the coroutine does not depend on the lambda object staying alive.
        auto token = []() -> QCoro::Task<QString> {
            co_return QStringLiteral("owner");
        };
        // The client works through the fixture's network manager by address, so it must not be
        // used after the fixture is gone.
        return std::make_unique<cloud::FirestoreClient>(config, &network, token);
    }

    // As a fixture member it outlives the owner client, which the tests hold in a local variable
    // of the test body.
    QNetworkAccessManager network;
};

// Device `a` gives the account one row; `b` and `c` then arrive with rows of their own, and each
// answers the pending choice differently. `b` keeps its rows, so they must reach `a`; `c` drops
// its row, so nothing of it may show up elsewhere. The devices share the fixture's account but
// each has a folder and database of its own.
TEST_F(SyncAccountsTest, LocalRowsTheAccountLacksWaitForTheChoiceThenGoUpOrAway) {
    auto a = device(QStringLiteral("a"));
    a->insert(QStringLiteral("tasks"),
              taskRow(QStringLiteral("cloud-1"), QStringLiteral("in the account")));
    a->syncNow();

    // A device that already holds its own rows signs in to the account.
    auto b = std::make_unique<SyncDevice>(root.filePath(QStringLiteral("b")), config);
    b->open(email);
    b->insert(QStringLiteral("tasks"),
              taskRow(QStringLiteral("local-1"), QStringLiteral("only here")));
    b->insert(QStringLiteral("tasks"),
              taskRow(QStringLiteral("local-2"), QStringLiteral("only here too")));
    b->syncNow();
    // The pass has already pulled the account's row when it stops to ask: `cloud-1` plus `local-1`
    // and `local-2` makes the 3 counted below. The two local rows have not gone up, which is why
    // `isFullySynced` must still answer false.
    EXPECT_EQ(b->sync().currentStatus().phase, SyncPhase::localOnlyChoice);
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 3);
    EXPECT_FALSE(test::waitFor(b->sync().isFullySynced()));

    // Upload: both reach the account and the other device.
    test::waitFor(b->sync().resolveLocalOnly(true), std::chrono::seconds(60));
    EXPECT_EQ(b->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_TRUE(test::waitFor(b->sync().isFullySynced()));
    // `a` last synchronised before the upload, so it needs another pass before the dumps can
    // match. The dumps compare rows by key, so different local ids on the two devices do not
    // matter.
    a->syncNow();
    EXPECT_EQ(a->dump(), b->dump());

    // A third device with its own row chooses to remove it.
    auto c = std::make_unique<SyncDevice>(root.filePath(QStringLiteral("c")), config);
    c->open(email);
    c->insert(QStringLiteral("tasks"), taskRow(QStringLiteral("stray"), QStringLiteral("stray")));
    c->syncNow();
    // An assertion that ends the test, because the answer given below only has a meaning while the
    // choice is pending.
    ASSERT_EQ(c->sync().currentStatus().phase, SyncPhase::localOnlyChoice);
    // Connected after the first pass, so the tables announced by that pull are not collected.
    // Whatever arrives here stems from the removal.
    QSet<QString> announced;
    QObject::connect(&c->sync(), &SyncService::changes, &c->sync(),
                     [&](const QSet<QString>& tables) { announced += tables; });
    test::waitFor(c->sync().resolveLocalOnly(false), std::chrono::seconds(60));
    // Removing the row changes local data without the app having done it, so the app has to be
    // told which table to reload.
    EXPECT_TRUE(announced.contains(QStringLiteral("tasks")));
    EXPECT_EQ(c->sync().currentStatus().phase, SyncPhase::synced);
    // `stray` is gone and the three rows of the account remain. A removal that also took pulled
    // rows, or that uploaded `stray` first, would make the dumps differ.
    EXPECT_EQ(c->dump(), a->dump());
}

// The owner client writes one record of each kind in the older layout, and a single pass on an
// empty device must import them, upload them in the current layout and mark the account. A second
// device then checks the uploaded result.
TEST_F(SyncAccountsTest, AnAccountOfTheOlderLayoutIsImportedOnceIntoAnEmptyDevice) {
    auto a = device(QStringLiteral("a"));
    const QString uid = a->uid();
    auto owner = ownerDb();
    // The value is 2024-03-05 10:20:30 UTC in milliseconds. The records share it, so the outcome
    // does not depend on the clock.
    const FirestoreValue when(cloud::Timestamp::fromMilliseconds(1709634030000));
    // The older layout keeps children in subcollections: the step is at `allTasks/T1/lists/S1` and
    // the item at `allLists/L1/tasks/I1`. Neither child names its parent in a field, so the
    // importer has to take the parent from the path. `isdone` is text on tasks and lists but a
    // boolean on steps and items, and both forms are written here.
    const QString tasks = QStringLiteral("tasks/") + uid + QStringLiteral("/allTasks");
    const QString lists = QStringLiteral("lists/") + uid + QStringLiteral("/allLists");
    test::waitFor(owner->commit({
        Write::set(tasks + QStringLiteral("/T1"),
                   {{QStringLiteral("title"), QStringLiteral("old task")},
                    {QStringLiteral("text"), QStringLiteral("t")},
                    {QStringLiteral("isdone"), QStringLiteral("false")},
                    {QStringLiteral("tobedone"), QStringLiteral("05/03/2024")},
                    {QStringLiteral("date"), when}}),
        Write::set(tasks + QStringLiteral("/T1/lists/S1"),
                   {{QStringLiteral("text"), QStringLiteral("old step")},
                    {QStringLiteral("isdone"), false},
                    {QStringLiteral("time"), when},
                    {QStringLiteral("order"), 2}}),
        Write::set(lists + QStringLiteral("/L1"),
                   {{QStringLiteral("title"), QStringLiteral("old list")},
                    {QStringLiteral("isdone"), QStringLiteral("false")},
                    {QStringLiteral("date"), when}}),
        Write::set(lists + QStringLiteral("/L1/tasks/I1"),
                   {{QStringLiteral("text"), QStringLiteral("old item")},
                    {QStringLiteral("isdone"), true},
                    {QStringLiteral("time"), when}}),
        Write::set(
            QStringLiteral("notes/") + uid + QStringLiteral("/allNotes/N1"),
            {{QStringLiteral("title"), QStringLiteral("old note")},
             {QStringLiteral("delta"),
              QStringLiteral(R"([{"insert":{"image":"C:\\Users\\u\\p.png"}},{"insert":"\n"}])")},
             {QStringLiteral("date"), when}}),
        // A document the readers refuse is skipped; the rest is imported.
        Write::set(tasks + QStringLiteral("/BAD"), {{QStringLiteral("title"), 5}}),
    }));

    // The device has no rows of its own, so no choice is pending and this one pass goes through to
    // `synced`.
    a->syncNow();
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID = 'T1'")), 1);
    // The join goes through the local `taskID`, so it proves that the step was attached to the
    // imported task and not merely stored. Document ids of the older layout live on as
    // `firestoreID`.
    EXPECT_EQ(
        a->count(QStringLiteral("SELECT COUNT(*) FROM steps s JOIN tasks t ON t.id = s.taskID "
                                "WHERE s.firestoreID = 'S1' AND t.firestoreID = 'T1'")),
        1);
    // The same proof for an item and its list, through `listID`.
    EXPECT_EQ(
        a->count(QStringLiteral("SELECT COUNT(*) FROM listItems i JOIN lists l ON l.id = i.listID "
                                "WHERE i.firestoreID = 'I1' AND l.firestoreID = 'L1'")),
        1);
    const SqlRows note =
        a->rows(QStringLiteral("SELECT delta FROM notes WHERE firestoreID = 'N1'"));
    // Stops the test before `first()` would be called on an empty result.
    ASSERT_EQ(note.size(), 1);
    EXPECT_EQ(note.first().at(0).toString(),
              QStringLiteral(R"([{"insert":{"image":"p.png"}},{"insert":"\n"}])"));

    // The account is marked as migrated and holds what was imported.
    const cloud::DocumentSnapshot meta =
        test::waitFor(a->firestore().getDocument(QStringLiteral("sync/") + uid));
    // The comparison is between typed values, hence the explicit 64-bit integer.
    EXPECT_EQ(meta.get(QStringLiteral("v")), FirestoreValue(std::int64_t{2}));
    // `b` signs in after the import, so what it holds comes from the uploaded records. Its single
    // task also shows that `BAD` was neither stored nor passed on.
    auto b = device(QStringLiteral("b"));
    b->syncNow();
    EXPECT_EQ(b->dump(), a->dump());
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 1);
}

// Unlike rows that were never in an account, the rows of `b` come from another account. Answering
// the mismatch with "add" already settles what happens to them, so the pass must not stop a second
// time at `localOnlyChoice`.
TEST_F(SyncAccountsTest, AddToThisAccountMergesTheOtherAccountsDataWithoutAskingAgain) {
    auto a = device(QStringLiteral("a"));
    a->insert(QStringLiteral("tasks"),
              taskRow(QStringLiteral("in-account"), QStringLiteral("in the account")));
    a->syncNow();

    // B holds the data of another account, signs out keeping it and signs in to this one.
    auto b = std::make_unique<SyncDevice>(root.filePath(QStringLiteral("b")), config);
    // The random part keeps the address from clashing with accounts registered earlier in the same
    // emulator. The second argument registers the account instead of signing in to it.
    b->open(QStringLiteral("o") + Uuid::v4() + QStringLiteral("@example.com"), true);
    b->insert(QStringLiteral("tasks"),
              taskRow(QStringLiteral("other-1"), QStringLiteral("from the other account")));
    b->syncNow();
    ASSERT_EQ(b->sync().currentStatus().phase, SyncPhase::synced);
    // The service is told about the sign-out before the auth client drops the user. Passing false
    // keeps the rows on the device, and those kept rows are what causes the mismatch below.
    test::waitFor(b->sync().signedOut(false));
    test::waitFor(b->auth().signOut());
    test::waitFor(b->auth().signInWithEmailAndPassword(email, kPassword));
    b->syncNow();
    // The pass must stop here, before anything of the other account is mixed in. The answer below
    // needs this phase, so the test ends if it is missing.
    ASSERT_EQ(b->sync().currentStatus().phase, SyncPhase::accountMismatch);

    // `other-1` is a row this account lacks, yet one answer takes the device all the way to
    // `synced`.
    test::waitFor(b->sync().resolveAccountMismatch(true), std::chrono::seconds(60));
    EXPECT_EQ(b->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_TRUE(test::waitFor(b->sync().isFullySynced()));
    a->syncNow();
    EXPECT_EQ(a->dump(), b->dump());
    // Equal dumps alone would also hold if both devices had lost the same row, so the two keys are
    // counted as well.
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID IN "
                                      "('in-account', 'other-1')")),
              2);
}

// The older backup of 300 tasks with two steps each, 20 lists with three items each, one
// note and one category, imported while the emulator is stopped for a while at several
// points; every record arrives once.
TEST_F(SyncAccountsTest, AnImportCutShortAtSeveralPointsResumesAndBringsEverythingOnce) {
    // Gives 0 when the variable is unset or is not a number, which the next check turns into a
    // failure.
    const qint64 group = qEnvironmentVariableIntValue("BREVOLA_FIRESTORE_EMULATOR_PGID");
    // With 0 the calls below would become `kill(0, SIGSTOP)`, which addresses the test's own
    // process group and would freeze the test itself.
    ASSERT_GT(group, 0) << "the script names the emulator's process group";
    // The limit of 2 s is shorter than the 2.5 s stop below, so a cloud call caught by the stop
    // can run out of time instead of simply finishing late.
    auto a = device(QStringLiteral("a"), {.cloudLimit = std::chrono::seconds(2)});
    const QString uid = a->uid();
    auto owner = ownerDb();
    const FirestoreValue when(cloud::Timestamp::fromMilliseconds(1709634030000));
    const QString tasks = QStringLiteral("tasks/") + uid + QStringLiteral("/allTasks/");
    const QString lists = QStringLiteral("lists/") + uid + QStringLiteral("/allLists/");
    QList<Write> writes;
    for (int i = 0; i < 300; ++i) {
        const QString task = tasks + QStringLiteral("T%1").arg(i);
        writes << Write::set(task, {{QStringLiteral("title"), QStringLiteral("old task %1").arg(i)},
                                    {QStringLiteral("text"), QStringLiteral("t")},
                                    {QStringLiteral("tobedone"), QStringLiteral("05/03/2024")},
                                    {QStringLiteral("isdone"), QStringLiteral("false")},
                                    {QStringLiteral("date"), when}});
        for (int s = 0; s < 2; ++s) {
            // The step key carries the number of its task: `S17-0` and `S17-1` belong to `T17`.
            // The check on parents near the end relies on this naming.
            writes << Write::set(task + QStringLiteral("/lists/S%1-%2").arg(i).arg(s),
                                 {{QStringLiteral("text"), QStringLiteral("step %1").arg(s)},
                                  {QStringLiteral("isdone"), false},
                                  {QStringLiteral("time"), when},
                                  {QStringLiteral("order"), s}});
        }
    }
    for (int i = 0; i < 20; ++i) {
        const QString list = lists + QStringLiteral("L%1").arg(i);
        writes << Write::set(list, {{QStringLiteral("title"), QStringLiteral("old list")},
                                    {QStringLiteral("isdone"), QStringLiteral("false")},
                                    {QStringLiteral("date"), when}});
        for (int s = 0; s < 3; ++s) {
            writes << Write::set(list + QStringLiteral("/tasks/I%1-%2").arg(i).arg(s),
                                 {{QStringLiteral("text"), QStringLiteral("item")},
                                  {QStringLiteral("isdone"), true},
                                  {QStringLiteral("time"), when}});
        }
    }
    writes << Write::set(QStringLiteral("notes/") + uid + QStringLiteral("/allNotes/N1"),
                         {{QStringLiteral("title"), QStringLiteral("the old note")},
                          {QStringLiteral("delta"), QStringLiteral(R"([{"insert":"n\n"}])")},
                          {QStringLiteral("date"), when}});
    writes << Write::set(
        QStringLiteral("categories/") + uid + QStringLiteral("/allCategories/C1"),
        {{QStringLiteral("name"), QStringLiteral("Home")}, {QStringLiteral("date"), when}});
    // There are 300 + 600 tasks and steps, 20 + 60 lists and items, one note and one category: 982
    // writes, sent as 400, 400 and 182. `mid` shortens the last slice by itself.
    for (qsizetype i = 0; i < writes.size(); i += 400)
        test::waitFor(owner->commit(writes.mid(i, 400)));

    // Stops the emulator for 2.5 s once `reached` holds during a first synchronisation, and
    // waits for that pass to end.
    auto cutShortWhen = [&](const std::function<bool()>& reached) {
        // The pass is started but not awaited; it advances while `waitUntil` runs the event loop.
        auto pass = a->sync().requestSync(true);
        // If the condition does not come true within 60 s the stop still follows, and the caller
        // learns of it through the returned value. The negative process id in the signals
        // addresses the whole group, so helper processes of the emulator stop too.
        const bool hit = test::waitUntil(reached, 60000);
        ::kill(-pid_t(group), SIGSTOP);
        // The event loop keeps turning during the stop, so timers in the client can expire. A
        // plain sleep would hold them up until the emulator answers again.
        test::spinFor(std::chrono::milliseconds(2500));
        ::kill(-pid_t(group), SIGCONT);
        // The task can only be moved. Waiting for it lets the next cut begin with a pass of its
        // own instead of joining this one.
        test::waitFor(std::move(pass), std::chrono::seconds(60));
        return hit;
    };
    auto count = [&](const char* sql) {
        return a->count(QString::fromLatin1(sql));
    };
    // While the collections are read; once some tasks are stored; once the import has queued
    // everything and the upload runs.
    EXPECT_TRUE(cutShortWhen([] { return true; }));
    // The first cut falls at the very start of the pass, so it cannot have completed.
    EXPECT_NE(a->sync().currentStatus().phase, SyncPhase::synced);
    // The results of this cut and the next are not checked: a resumed pass may find its condition
    // already met, and the import has to survive the stop wherever it lands.
    cutShortWhen([&] { return count("SELECT COUNT(*) FROM tasks") > 0; });
    cutShortWhen([&] { return count("SELECT COUNT(*) FROM syncOutbox") > 0; });
    // At most five undisturbed passes may be needed to finish; the loop ends as soon as the phase
    // is `synced`.
    for (int attempt = 0; attempt < 5 && a->sync().currentStatus().phase != SyncPhase::synced;
         ++attempt)
        a->syncNow();
    ASSERT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);

    // The total and the number of distinct keys must both be 300. A resumed import that stored a
    // task twice would raise the first, and a lost task would lower both.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 300);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT firestoreID) FROM tasks"), 300);
    EXPECT_EQ(count("SELECT COUNT(*) FROM steps"), 600);
    // For `T17` the pattern becomes `S17-%`, which matches `S17-0` but not `S170-0` because of the
    // dash. A count of 600 means that each step hangs on the task it was written under.
    EXPECT_EQ(count("SELECT COUNT(*) FROM steps s JOIN tasks t ON t.id = s.taskID WHERE "
                    "s.firestoreID LIKE 'S' || substr(t.firestoreID, 2) || '-%'"),
              600);
    EXPECT_EQ(count("SELECT COUNT(*) FROM lists"), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM listItems"), 60);
    EXPECT_EQ(count("SELECT COUNT(*) FROM notes WHERE firestoreID = 'N1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM categories WHERE categoryID = 'C1'"), 1);
    const cloud::DocumentSnapshot meta =
        test::waitFor(a->firestore().getDocument(QStringLiteral("sync/") + uid));
    // The marker must be there after an interrupted import just as after an undisturbed one.
    EXPECT_EQ(meta.get(QStringLiteral("v")), FirestoreValue(std::int64_t{2}));
    // A fresh device shows that the uploaded side is complete too, not just the database of `a`.
    auto b = device(QStringLiteral("b"));
    b->syncNow();
    EXPECT_EQ(b->dump(), a->dump());
}

}  // namespace
}  // namespace brevola::test
