// How a device's own data meets an account: rows the account lacks wait for the user's
// choice, and an account of the older backup layout is imported into an empty device.
#include "sync_fixture.h"

#include "cloud/firestore/firestore_query.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using cloud::FirestoreValue;
using cloud::Write;

class SyncAccountsTest : public SyncEmulatorTest {
protected:
    // A client with the emulator's owner token, which passes every rule (the older layout is
    // read-only for its user).
    std::unique_ptr<cloud::FirestoreClient> ownerDb() {
        auto token = []() -> QCoro::Task<QString> {
            co_return QStringLiteral("owner");
        };
        return std::make_unique<cloud::FirestoreClient>(config, &network, token);
    }

    QNetworkAccessManager network;
};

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
    EXPECT_EQ(b->sync().currentStatus().phase, SyncPhase::localOnlyChoice);
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 3);
    EXPECT_FALSE(test::waitFor(b->sync().isFullySynced()));

    // Upload: both reach the account and the other device.
    test::waitFor(b->sync().resolveLocalOnly(true), std::chrono::seconds(60));
    EXPECT_EQ(b->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_TRUE(test::waitFor(b->sync().isFullySynced()));
    a->syncNow();
    EXPECT_EQ(a->dump(), b->dump());

    // A third device with its own row chooses to remove it.
    auto c = std::make_unique<SyncDevice>(root.filePath(QStringLiteral("c")), config);
    c->open(email);
    c->insert(QStringLiteral("tasks"), taskRow(QStringLiteral("stray"), QStringLiteral("stray")));
    c->syncNow();
    ASSERT_EQ(c->sync().currentStatus().phase, SyncPhase::localOnlyChoice);
    QSet<QString> announced;
    QObject::connect(&c->sync(), &SyncService::changes, &c->sync(),
                     [&](const QSet<QString>& tables) { announced += tables; });
    test::waitFor(c->sync().resolveLocalOnly(false), std::chrono::seconds(60));
    EXPECT_TRUE(announced.contains(QStringLiteral("tasks")));
    EXPECT_EQ(c->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(c->dump(), a->dump());
}

TEST_F(SyncAccountsTest, AnAccountOfTheOlderLayoutIsImportedOnceIntoAnEmptyDevice) {
    auto a = device(QStringLiteral("a"));
    const QString uid = a->uid();
    auto owner = ownerDb();
    const FirestoreValue when(cloud::Timestamp::fromMilliseconds(1709634030000));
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

    a->syncNow();
    EXPECT_EQ(a->sync().currentStatus().phase, SyncPhase::synced);
    EXPECT_EQ(a->count(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE firestoreID = 'T1'")), 1);
    EXPECT_EQ(
        a->count(QStringLiteral("SELECT COUNT(*) FROM steps s JOIN tasks t ON t.id = s.taskID "
                                "WHERE s.firestoreID = 'S1' AND t.firestoreID = 'T1'")),
        1);
    EXPECT_EQ(
        a->count(QStringLiteral("SELECT COUNT(*) FROM listItems i JOIN lists l ON l.id = i.listID "
                                "WHERE i.firestoreID = 'I1' AND l.firestoreID = 'L1'")),
        1);
    const SqlRows note =
        a->rows(QStringLiteral("SELECT delta FROM notes WHERE firestoreID = 'N1'"));
    ASSERT_EQ(note.size(), 1);
    EXPECT_EQ(note.first().at(0).toString(),
              QStringLiteral(R"([{"insert":{"image":"p.png"}},{"insert":"\n"}])"));

    // The account is marked as migrated and holds what was imported.
    const cloud::DocumentSnapshot meta =
        test::waitFor(a->firestore().getDocument(QStringLiteral("sync/") + uid));
    EXPECT_EQ(meta.get(QStringLiteral("v")), FirestoreValue(std::int64_t{2}));
    auto b = device(QStringLiteral("b"));
    b->syncNow();
    EXPECT_EQ(b->dump(), a->dump());
    EXPECT_EQ(b->count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 1);
}

}  // namespace
}  // namespace brevola::test
