// The engine's decisions that need no cloud: back-off, manual requests, sign-out memory,
// account mismatch, rows too large for the cloud.
#include "services/synchronization/sync_service.h"
#include "models/task_model.h"
#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/task_database.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_push.h"
#include "support/fake_clock_fixture.h"
#include "support/wait_for.h"

#include <qcoro/qcorofuture.h>
#include <QDir>
#include <QPromise>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Each test gets real preferences and a real database in a temporary folder, with a fake clock and
// no cloud. Tests set uid and the preferences first, then call engine() to build the service on
// top of them.
class SyncServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedPreferencesService::Seams seams;
        const QString folder = dir.path();
        seams.folder = [folder] {
            return folder;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
        db = test::waitFor(openDatabaseAt(dir.filePath(QStringLiteral("database.db"))));
    }
    void TearDown() override {
        // The engine holds the same database and has to be gone before that database is closed.
        service.reset();
        test::waitFor([](SqlDatabase d) -> QCoro::Task<void> {
            auto closing = d.close();
            co_await closing;
        }(db));
    }

    // An engine without a cloud client: any pass that reaches the cloud fails.
    SyncService& engine(std::function<QCoro::Task<SqlDatabase>()> open = {}) {
        SyncService::Options options;
        // The engine asks for the user through this callback, which reads the fixture's field at
        // the time of the call. An empty uid means that nobody is signed in.
        options.currentUid = [this]() -> std::optional<QString> {
            return uid;
        };
        options.firestore = [] {
            return static_cast<cloud::FirestoreClient*>(nullptr);
        };
        options.prefs = prefs;
        const SqlDatabase d = db;
        // A test can pass its own opener to delay the database. Otherwise the fixture's open
        // database is handed out at once.
        options.openDatabase = open ? std::move(open) : [d]() -> QCoro::Task<SqlDatabase> {
            co_return d;
        };
        options.effects = [](PullEffects) -> QCoro::Task<void> {
            co_return;
        };
        // A second call in the same test replaces the engine, so a reference from an earlier call
        // is no longer valid.
        service = std::make_unique<SyncService>(std::move(options));
        return *service;
    }

    void addTask(const QString& key, const QString& text) {
        TaskModel task;
        task.firestoreID = key;
        task.title = QStringLiteral("t");
        task.text = text;
        test::waitFor([](SqlDatabase d, SqlValues values) -> QCoro::Task<void> {
            auto inserting = d.insert(QStringLiteral("tasks"), values);
            co_await inserting;
        }(db, TaskDatabase::toValues(task)));
    }

    qint64 count(const QString& sql) {
        const SqlRows rows = test::waitFor([](SqlDatabase d, QString text) -> QCoro::Task<SqlRows> {
            auto reading = d.rawQuery(text);
            co_return co_await reading;
        }(db, sql));
        return rows.first().at(0).toLongLong();
    }

    test::ScopedFakeClock clock;
    QTemporaryDir dir;
    std::shared_ptr<SharedPreferencesService> prefs;
    SqlDatabase db;
    std::optional<QString> uid;
    std::unique_ptr<SyncService> service;
};

// The wait is 10 seconds doubled for each further failure: the third gives 40, and the fourth
// would give 80 but is held at 60. The case of 40 failures checks that a long run of doubling does
// not overflow.
TEST_F(SyncServiceTest, BackOffDoublesFromTenSecondsAndStopsAtAMinute) {
    const QList<std::pair<int, int>> cases{{1, 10}, {2, 20}, {3, 40}, {4, 60}, {5, 60}, {40, 60}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_EQ(SyncService::backoffFor(failures).count(), seconds) << failures;
}

TEST_F(SyncServiceTest, WithoutAUserAPassOnlyAsksForSignInAndManualRequestsWaitThirtySeconds) {
    SyncService& sync = engine();
    test::waitFor(sync.requestManualSync());
    EXPECT_EQ(sync.currentStatus().phase, SyncPhase::needsSignIn);
    EXPECT_EQ(sync.passes(), 1);
    // At 20 seconds the second manual request is still inside the 30-second gap and starts no
    // pass. The next 11 seconds make 31, so the third request runs.
    clock.advance(std::chrono::seconds(20));
    test::waitFor(sync.requestManualSync());
    EXPECT_EQ(sync.passes(), 1);
    clock.advance(std::chrono::seconds(11));
    test::waitFor(sync.requestManualSync());
    EXPECT_EQ(sync.passes(), 2);
}

// With a user set, the pass goes on to the cloud and fails there for want of a client, which the
// engine reports as offline.
TEST_F(SyncServiceTest, AFailedPassBacksOffAndOnlyAForcedRequestRunsBeforeItEnds) {
    uid = QStringLiteral("u1");
    SyncService& sync = engine();
    test::waitFor(sync.requestSync());
    EXPECT_EQ(sync.currentStatus().phase, SyncPhase::offline);
    EXPECT_EQ(sync.failures(), 1);
    ASSERT_TRUE(sync.backoffUntil());
    // The fake clock stands still between the failure and this check, so the back-off can be
    // compared exactly.
    EXPECT_EQ(sync.backoffUntil()->difference(DateTime::now()), std::chrono::seconds(10));
    // The first sync failed before the owner was set, so the next one will merge.
    EXPECT_EQ(prefs->getString(QLatin1String(prefkeys::syncFirstAttemptUid)), "u1");
    EXPECT_FALSE(prefs->getString(QLatin1String(prefkeys::syncOwnerUid)));

    test::waitFor(sync.requestSync());  // inside the back-off: nothing happens
    EXPECT_EQ(sync.failures(), 1);
    test::waitFor(sync.requestSync(true));  // forced: runs (and fails again)
    EXPECT_EQ(sync.failures(), 2);
    // The forced request ignores the wait but still counts as a failure, so the back-off doubles
    // from 10 to 20 seconds.
    EXPECT_EQ(sync.backoffUntil()->difference(DateTime::now()), std::chrono::seconds(20));
}

TEST_F(SyncServiceTest, AnotherAccountsDataOnTheDeviceWaitsForTheUsersChoice) {
    test::waitFor(prefs->setString(QLatin1String(prefkeys::syncOwnerUid), QStringLiteral("u1")));
    // The mismatch needs local data as well as another owner. The next test shows that a device
    // without data is not held up.
    addTask(QStringLiteral("k1"), QStringLiteral("mine"));
    uid = QStringLiteral("u2");
    SyncService& sync = engine();
    test::waitFor(sync.requestSync(true));
    EXPECT_EQ(sync.currentStatus().phase, SyncPhase::accountMismatch);
    EXPECT_FALSE(test::waitFor(sync.isFullySynced()));

    // Replacing the device's data empties it and starts a first sync for the new account.
    QSet<QString> announced;
    // The tables are gathered into one set, so it makes no difference whether the engine announces
    // them in one signal or several.
    QObject::connect(&sync, &SyncService::changes, &sync,
                     [&](const QSet<QString>& tables) { announced += tables; });
    test::waitFor(sync.resolveAccountMismatch(false));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 0);
    EXPECT_EQ(announced.size(), 9);
    // The first sync for the new account starts and fails without a cloud, so the attempt is
    // recorded for u2 while the owner stays unset.
    EXPECT_FALSE(prefs->getString(QLatin1String(prefkeys::syncOwnerUid)));
    EXPECT_EQ(prefs->getString(QLatin1String(prefkeys::syncFirstAttemptUid)), "u2");
}

// The preferences name u1 as the account that left, but the database is empty. There is nothing to
// protect, so the pass goes ahead for u2 and drops the old name.
TEST_F(SyncServiceTest, ADeviceWithoutLocalDataForgetsTheOtherAccountAndSyncsTheNewOne) {
    test::waitFor(prefs->setString(QLatin1String(prefkeys::syncLeftByUid), QStringLiteral("u1")));
    uid = QStringLiteral("u2");
    SyncService& sync = engine();
    test::waitFor(sync.requestSync(true));
    EXPECT_NE(sync.currentStatus().phase, SyncPhase::accountMismatch);
    EXPECT_FALSE(prefs->getString(QLatin1String(prefkeys::syncLeftByUid)));
}

TEST_F(SyncServiceTest, SignOutRemembersWhoLeftUnlessTheDataIsForgotten) {
    struct Case {
        bool forget;
        std::optional<QString> leaver;
    };
    // The order of the cases matters: the first round leaves u1 stored as the leaver, so the
    // second also proves that forgetting removes a name that was already there.
    for (const Case& c : {Case{false, QStringLiteral("u1")}, Case{true, std::nullopt}}) {
        // The preferences are written again in each round because the sign-out of the round before
        // cleared them.
        test::waitFor(
            prefs->setString(QLatin1String(prefkeys::syncOwnerUid), QStringLiteral("u1")));
        test::waitFor(
            prefs->setString(QLatin1String(prefkeys::syncFirstAttemptUid), QStringLiteral("u1")));
        test::waitFor(prefs->setInt(QLatin1String(prefkeys::syncLastSyncedAt), 5));
        uid = QStringLiteral("u1");
        SyncService& sync = engine();
        test::waitFor(sync.signedOut(c.forget));
        EXPECT_EQ(sync.currentStatus().phase, SyncPhase::needsSignIn);
        EXPECT_EQ(prefs->getString(QLatin1String(prefkeys::syncLeftByUid)), c.leaver);
        EXPECT_FALSE(prefs->getString(QLatin1String(prefkeys::syncOwnerUid)));
        EXPECT_FALSE(prefs->getInt(QLatin1String(prefkeys::syncLastSyncedAt)));
        // The first-attempt mark survives a plain sign-out and goes only when the data is
        // forgotten.
        EXPECT_EQ(prefs->getString(QLatin1String(prefkeys::syncFirstAttemptUid)).has_value(),
                  !c.forget);
    }
}

TEST_F(SyncServiceTest, ARowTooLargeForTheCloudIsKeptAndStillCountsAsNotSent) {
    // The text is below Firestore's limit of 1 MiB (1048576 bytes) for a document, yet already
    // large enough for the push to hold the row back.
    addTask(QStringLiteral("big"), QString(950000, QLatin1Char('x')));
    // The context is given no cloud client. The push can only succeed here if it sorts the row out
    // before it tries to send anything.
    SyncContext ctx;
    ctx.prefs = prefs;
    ctx.db = db;
    ctx.uid = QStringLiteral("u1");
    ctx.deviceId = QStringLiteral("d1");
    // The push reads the outbox and records held rows, so these tables must exist before it runs.
    test::waitFor(ensureLocalSyncTables(db));
    const SyncPush::Report report = test::waitFor(SyncPush::push(ctx));  // no cloud call is made
    EXPECT_EQ(report.held, 1);
    EXPECT_EQ(report.sent, 0);
    // The row moves from the outbox to syncHeld, so it is not tried again on every pass but is not
    // forgotten either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM syncHeld")), 1);

    // A sign-out asks whether everything was sent: it was not.
    test::waitFor(prefs->setString(QLatin1String(prefkeys::syncOwnerUid), QStringLiteral("u1")));
    uid = QStringLiteral("u1");
    SyncService& sync = engine();
    // The outbox is empty at this point, so the answer has to come from the held row.
    EXPECT_TRUE(test::waitFor(sync.hasPendingChanges()));
    EXPECT_FALSE(test::waitFor(sync.isFullySynced()));

    // Once the row changes it is queued again by its trigger.
    test::waitFor([](SqlDatabase d) -> QCoro::Task<void> {
        auto updating =
            d.execute(QStringLiteral("UPDATE tasks SET text = 'small' WHERE firestoreID = 'big'"));
        co_await updating;
    }(db));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM syncOutbox")), 1);
}

}  // namespace
}  // namespace brevola

namespace brevola {
namespace {

// This is a plain function, not a coroutine lambda, because the engine owns the opener and
// destroys it with itself. Parameters are copied into the coroutine's frame, so the future and the
// database outlive the engine, while a lambda's captures would not.
QCoro::Task<SqlDatabase> openAfter(QFuture<void> gate, SqlDatabase db) {
    co_await gate;
    co_return db;
}

// The gate holds the pass at the opening of the database. The engine is destroyed there and the
// gate is released afterwards, so the rest of the pass resumes with no engine behind it.
TEST_F(SyncServiceTest, AnEngineDestroyedWhileItsPassOpensTheDatabaseEndsThePassUntouched) {
    uid = QStringLiteral("u1");
    auto gate = std::make_shared<QPromise<void>>();
    gate->start();
    const SqlDatabase d = db;
    const QFuture<void> opened = gate->future();
    SyncService& sync = engine([d, opened] { return openAfter(opened, d); });
    QCoro::Task<void> pass = sync.requestSync();
    // Running the event loop lets the pass start and reach the gate. The check that follows makes
    // sure it really began, since otherwise the destruction would interrupt nothing.
    QCoreApplication::processEvents();
    ASSERT_EQ(sync.passes(), 1) << "the pass waits for the database";
    // The reference sync is invalid from here on, and only the pass held in the local task may
    // still be used.
    service.reset();
    gate->finish();
    // The resumed pass has to notice that its engine is gone and finish normally, without an
    // exception and without touching the engine's members.
    EXPECT_NO_THROW(test::waitFor(std::move(pass)));
    EXPECT_FALSE(prefs->getString(QLatin1String(prefkeys::syncDeviceId)))
        << "nothing of the gone engine's pass is written";
}

}  // namespace
}  // namespace brevola
