/*
 * Runs the Firestore client against the emulator and checks what comes back from commits, reads,
 * queries, transactions and the document watcher. SetUp signs up a user, and the tests work below
 * that user's sync root; the filter test instead writes to a top-level collection with the owner's
 * client and tells its documents apart by a random mark. Most calls on the client are pending
 * results: waitFor yields the value, failureCode the error code of a call that is meant to fail.
 * Expected server times are taken from the commit result, never from the local clock.
 */
#include "cloud/emulator/emulator_fixture.h"

#include "cloud/firestore/document_watcher.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_until.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace brevola::test {
namespace {

using cloud::DocumentSnapshot;
using cloud::FirestoreArray;
using cloud::FirestoreMap;
using cloud::FirestoreValue;
using cloud::Query;
using cloud::Timestamp;
using cloud::Write;

class FirestoreEmulatorTest : public EmulatorTest {
protected:
    // A fatal failure in the base SetUp only returns from that function, so it has to be looked
    // for here before signUp uses the emulators.
    void SetUp() override {
        EmulatorTest::SetUp();
        if (HasFatalFailure())
            return;
        user = signUp();
        root = QStringLiteral("sync/") + user.uid;
    }

    EmulatorUser user;
    QString root;
};

// The document is read back twice, alone and in a batch, and both must equal the map that was
// written.
TEST_F(FirestoreEmulatorTest, EveryValueTypeComesBackAsWritten) {
    // An array and an empty map inside a map make the conversion recurse; the empty map has to
    // come back as a map, not as null or a missing field.
    const FirestoreMap nested{{QStringLiteral("inner"), FirestoreValue(FirestoreArray{1, "two"})},
                              {QStringLiteral("empty"), FirestoreValue(FirestoreMap{})}};
    // The values sit at the edges of their types. The largest 64-bit integer would lose digits as
    // a double, the bytes are given with their length 3 because the leading zero would end a C
    // string, and the time has whole microseconds, the finest step Firestore stores. The last key
    // holds a space and a dot and must stay one field instead of being read as a path.
    const FirestoreMap fields{
        {QStringLiteral("null"), FirestoreValue()},
        {QStringLiteral("yes"), true},
        {QStringLiteral("no"), false},
        {QStringLiteral("big"), std::numeric_limits<std::int64_t>::max()},
        {QStringLiteral("negative"), std::int64_t{-42}},
        {QStringLiteral("double"), 1.25},
        {QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN()},
        {QStringLiteral("infinity"), -std::numeric_limits<double>::infinity()},
        {QStringLiteral("time"), Timestamp{1704110400, 123456000}},
        {QStringLiteral("text"), QStringLiteral("Grüße, 日本 \"quoted\"\n")},
        {QStringLiteral("emptyText"), QString()},
        {QStringLiteral("bytes"), FirestoreValue::bytes(QByteArray("\x00\xff\x10", 3))},
        {QStringLiteral("ref"), FirestoreValue::reference(root + QStringLiteral("/tasks/k1"))},
        {QStringLiteral("where"), cloud::GeoPoint{48.8566, 2.3522}},
        {QStringLiteral("list"), FirestoreValue(FirestoreArray{FirestoreValue(), "x", 3.5})},
        {QStringLiteral("emptyList"), FirestoreValue(FirestoreArray{})},
        {QStringLiteral("map"), FirestoreValue(nested)},
        {QStringLiteral("odd key.with dots"), QStringLiteral("kept")},
    };
    const QString path = root + QStringLiteral("/types/all");
    test::waitFor(user.db->commit({Write::set(path, fields)}));

    const DocumentSnapshot doc = test::waitFor(user.db->getDocument(path));
    ASSERT_TRUE(doc.exists);
    // The map contains a NaN, so this comparison relies on FirestoreValue treating two NaNs as
    // equal, which plain doubles do not.
    EXPECT_EQ(doc.data, fields);
    EXPECT_TRUE(doc.updateTime.has_value());

    // The missing document is asked for first: the answers must follow the order of the request,
    // and a missing one still takes its place, with its path and exists set to false.
    const QList<DocumentSnapshot> both =
        test::waitFor(user.db->batchGet({root + QStringLiteral("/types/missing"), path}));
    ASSERT_EQ(both.size(), 2);
    EXPECT_FALSE(both[0].exists);
    EXPECT_EQ(both[0].path, root + QStringLiteral("/types/missing"));
    EXPECT_EQ(both[1].data, fields);
}

TEST_F(FirestoreEmulatorTest, MergeKeepsOtherFieldsUpdateNeedsTheDocumentRemoveDeletes) {
    const QString path = root + QStringLiteral("/tasks/k1");
    test::waitFor(user.db->commit({Write::set(
        path, {{QStringLiteral("a"), 1},
               {QStringLiteral("b"), FirestoreValue(FirestoreMap{{QStringLiteral("c"), 1},
                                                                 {QStringLiteral("d"), 2}})}})}));
    // A merge addresses the nested field b.c, not the whole of b: c goes from 1 to 5, while d
    // stays 2 and a stays 1.
    test::waitFor(user.db->commit({Write::merge(
        path, {{QStringLiteral("b"), FirestoreValue(FirestoreMap{{QStringLiteral("c"), 5}})}})}));
    DocumentSnapshot doc = test::waitFor(user.db->getDocument(path));
    EXPECT_EQ(doc.get(QStringLiteral("a")), FirestoreValue(1));
    EXPECT_EQ(doc.get(QStringLiteral("b")),
              FirestoreValue(FirestoreMap{{QStringLiteral("c"), 5}, {QStringLiteral("d"), 2}}));

    // A set replaces the whole document.
    test::waitFor(user.db->commit({Write::set(path, {{QStringLiteral("z"), true}})}));
    doc = test::waitFor(user.db->getDocument(path));
    EXPECT_EQ(doc.data, (FirestoreMap{{QStringLiteral("z"), true}}));

    // An update carries the condition that the document exists, so it fails here where a set or a
    // merge would create the document.
    EXPECT_EQ(failureCode(user.db->commit({Write::update(root + QStringLiteral("/tasks/none"),
                                                         {{QStringLiteral("a"), 1}})})),
              QStringLiteral("NOT_FOUND"));
    test::waitFor(user.db->commit({Write::remove(path)}));
    EXPECT_FALSE(test::waitFor(user.db->getDocument(path)).exists);
    // Removing what is not there is no failure (a tombstone's document may never have existed).
    test::waitFor(user.db->commit({Write::remove(path)}));
}

TEST_F(FirestoreEmulatorTest, ATransactionStampsServerTimesAndWritesAllOrNothing) {
    const QString doc = root + QStringLiteral("/tasks/k1");
    // The id ties the read and the commit to one transaction. The read comes before the writes, as
    // Firestore demands, and the commit ends the transaction.
    const QString tx = test::waitFor(user.db->beginTransaction());
    ASSERT_FALSE(tx.isEmpty());
    EXPECT_FALSE(test::waitFor(user.db->getDocument(doc, tx)).exists);
    const cloud::CommitResult result = test::waitFor(user.db->commit(
        {Write::set(doc, {{QStringLiteral("title"), "t"},
                          {QStringLiteral("deletedAt"), FirestoreValue()},
                          {QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp()}}),
         Write::merge(root, {{QStringLiteral("changedAt"), FirestoreValue::serverTimestamp()},
                             {QStringLiteral("changedBy"), "device-1"}})},
        tx));
    // There is one result per write, in the order of the writes. The first holds a single
    // transform result, for updatedAt; the null in deletedAt is an ordinary stored value and
    // yields none.
    ASSERT_EQ(result.writeResults.size(), 2);
    ASSERT_EQ(result.writeResults[0].transformResults.size(), 1);
    const Timestamp stamped = result.writeResults[0].transformResults[0].toTimestamp();

    const DocumentSnapshot written = test::waitFor(user.db->getDocument(doc));
    // Both documents must carry the very same time, since the server stamps a whole commit with
    // one request time.
    EXPECT_EQ(written.get(QStringLiteral("updatedAt")).toTimestamp(), stamped);
    EXPECT_TRUE(written.get(QStringLiteral("deletedAt")).isNull());
    const DocumentSnapshot meta = test::waitFor(user.db->getDocument(root));
    EXPECT_EQ(meta.get(QStringLiteral("changedAt")).toTimestamp(), stamped);
    EXPECT_EQ(meta.get(QStringLiteral("changedBy")).toString(), QStringLiteral("device-1"));

    // One failing write (an update of a missing document) leaves the others unwritten.
    EXPECT_EQ(
        failureCode(user.db->commit(
            {Write::set(root + QStringLiteral("/tasks/k2"), {{QStringLiteral("x"), 1}}),
             Write::update(root + QStringLiteral("/tasks/none"), {{QStringLiteral("x"), 1}})})),
        QStringLiteral("NOT_FOUND"));
    // The write of k2 is valid and comes first in its commit, so finding it would mean that part
    // of a failed commit was stored.
    EXPECT_FALSE(test::waitFor(user.db->getDocument(root + QStringLiteral("/tasks/k2"))).exists);

    // A transaction that is given up is closed by its id alone; no write goes with it.
    const QString abandoned = test::waitFor(user.db->beginTransaction());
    test::waitFor(user.db->rollback(abandoned));
}

TEST_F(FirestoreEmulatorTest, PagesAfterADocumentSeeEveryDocumentOnceWhenAllShareOneTime) {
    // One commit gives all 25 documents the same server time: only the name tells them apart.
    QList<Write> writes;
    QStringList keys;
    for (int i = 0; i < 25; ++i) {
        // Two digits make the order of the names the order of writing: k02 sorts before k10, where
        // k2 would sort after it. The comparison with keys at the end depends on this.
        const QString key = QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
        keys << key;
        writes << Write::set(root + QStringLiteral("/steps/") + key,
                             {{QStringLiteral("k"), key},
                              {QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp()}});
    }
    const cloud::CommitResult committed = test::waitFor(user.db->commit(writes));
    const Timestamp shared = committed.writeResults[0].transformResults[0].toTimestamp();

    const Query base = Query(root + QStringLiteral("/steps")).orderBy(QStringLiteral("updatedAt"));
    QStringList seen;
    // The first page has no cursor. Firestore breaks ties in updatedAt by document name, the same
    // order that the cursor of the later pages spells out.
    Query page = base.limit(7);
    int pages = 0;
    // The bound ends the test if a cursor fails to move forward and full pages keep coming.
    while (pages < 10) {
        const QList<DocumentSnapshot> docs = test::waitFor(user.db->runQuery(page));
        ++pages;
        for (const DocumentSnapshot& d : docs) {
            EXPECT_EQ(d.get(QStringLiteral("updatedAt")).toTimestamp(), shared);
            seen << d.get(QStringLiteral("k")).toString();
        }
        // A short page is the last one: 25 documents come as 7, 7, 7 and 4, hence four pages. Past
        // this point the page is full, so docs.last() exists.
        if (docs.size() < 7)
            break;
        // Each page starts again from base, so it carries one cursor and one limit instead of
        // adding to those of the page before.
        page = base.startAfterDocument(docs.last()).limit(7);
    }
    EXPECT_EQ(pages, 4);
    // Comparing the whole list shows a skipped, a repeated and a misplaced document alike.
    EXPECT_EQ(seen, keys);

    // A cursor by time alone: nothing is newer than the shared time.
    const Query newer = Query(root + QStringLiteral("/steps"))
                            .where(QStringLiteral("updatedAt"), Query::Op::greater, shared)
                            .orderBy(QStringLiteral("updatedAt"));
    EXPECT_TRUE(test::waitFor(user.db->runQuery(newer)).isEmpty());
    // Going back 15 seconds from the shared time brings all 25 documents above the bound, and the
    // limit of 300 is too high to cut them off.
    const Query older = Query(root + QStringLiteral("/steps"))
                            .where(QStringLiteral("updatedAt"), Query::Op::greater,
                                   Timestamp::fromMilliseconds(shared.toMilliseconds() - 15000))
                            .orderBy(QStringLiteral("updatedAt"))
                            .limit(300);
    EXPECT_EQ(test::waitFor(user.db->runQuery(older)).size(), 25);
}

TEST_F(FirestoreEmulatorTest, FiltersOnArraysAndEqualityWithALimit) {
    auto owner = ownerDb();
    // Other documents may lie in the same top-level collection; the random mark keeps them out of
    // the counts below.
    const QString mark = Uuid::v4();
    QList<Write> writes;
    // Senders are a for 0 and 1, b for 2, 3 and 4; receivers are x for the odd 1 and 3, y for 0, 2
    // and 4.
    for (int i = 0; i < 5; ++i) {
        writes << Write::set(
            QStringLiteral("collaborations/") + Uuid::v4(),
            {{QStringLiteral("mark"), mark},
             {QStringLiteral("sender"), i < 2 ? "a@example.com" : "b@example.com"},
             {QStringLiteral("receivers"),
              FirestoreValue(FirestoreArray{i % 2 ? "x@example.com" : "y@example.com"})}});
    }
    test::waitFor(owner->commit(writes));
    const Query marked = Query(QStringLiteral("collaborations"))
                             .where(QStringLiteral("mark"), Query::Op::equal, mark);
    // Documents 1 and 3 have x among their receivers.
    EXPECT_EQ(
        test::waitFor(owner->runQuery(marked.where(QStringLiteral("receivers"),
                                                   Query::Op::arrayContains, "x@example.com")))
            .size(),
        2);
    // Three documents match sender b, so a result of two shows that the limit took effect.
    EXPECT_EQ(
        test::waitFor(
            owner->runQuery(
                marked.where(QStringLiteral("sender"), Query::Op::equal, "b@example.com").limit(2)))
            .size(),
        2);
}

TEST_F(FirestoreEmulatorTest, TheWatcherReportsTheDocumentThenOnlyItsChanges) {
    // The fake scheduler is in place before the watcher is built, and the watcher's five seconds
    // pass only through advance.
    ScopedFakeScheduler time;
    cloud::DocumentWatcher watcher(user.db.get(), root, std::chrono::seconds(5));
    // The spies are connected before start so that they miss no signal of the first poll.
    QSignalSpy changes(&watcher, &cloud::DocumentWatcher::changed);
    QSignalSpy failures(&watcher, &cloud::DocumentWatcher::failed);
    QSignalSpy polls(&watcher, &cloud::DocumentWatcher::polled);

    watcher.start();
    // The first poll needs no advance of the time and reports a change even though the document
    // does not exist yet.
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_FALSE(changes[0][0].value<DocumentSnapshot>().exists);

    time.advance(std::chrono::seconds(4));
    EXPECT_EQ(polls.count(), 1);            // not due yet
    time.advance(std::chrono::seconds(1));  // due, and nothing changed
    // Advancing makes the poll due, but the emulator answers in real time, so the test waits for
    // the poll to end before it counts the changes.
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 2; }));
    EXPECT_EQ(changes.count(), 1);

    test::waitFor(user.db->commit(
        {Write::merge(root, {{QStringLiteral("changedAt"), FirestoreValue::serverTimestamp()},
                             {QStringLiteral("changedBy"), "other-device"}})}));
    time.advance(std::chrono::seconds(5));
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 2; }));
    const DocumentSnapshot seen = changes[1][0].value<DocumentSnapshot>();
    EXPECT_EQ(seen.get(QStringLiteral("changedBy")).toString(), QStringLiteral("other-device"));
    EXPECT_EQ(failures.count(), 0);

    watcher.stop();
    time.advance(std::chrono::seconds(30));
    // The scheduler must hold no task at all, so no further poll can come due however far the time
    // moves.
    EXPECT_EQ(time.scheduler().pending(), 0);  // a stopped watch reads nothing more
}

}  // namespace
}  // namespace brevola::test
