/*
 * Acts as one complete device for the synchronisation tests: a folder with its own preferences and
 * database, an auth client, a Firestore client and a sync service wired to them. `open` builds
 * these parts, so it must run before anything that queries or synchronises. The calls block by
 * running the asynchronous work through `test::waitFor`, which lets a test read as a sequence of
 * steps. Rows are written straight to the database, and `dump` renders the synchronised tables
 * with local ids replaced by keys, so two devices can be compared directly.
 */
#include "sync_device.h"

#include "models/task_model.h"
#include "models/task_stats_model.h"
#include "models/task_step_model.h"
#include "platform/database/sql_batch.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/synchronization/sync_table.h"

#include <qcoro/qcorofuture.h>
#include <QUrl>

#include <gtest/gtest.h>

namespace brevola::test {

namespace {

// The database hands out `QFuture`s, whereas `test::waitFor` is given coroutine tasks here; this
// wrapper and the next turn one into the other.
QCoro::Task<void> awaitVoid(QFuture<void> future) {
    co_await future;
}
template <typename T>
QCoro::Task<T> awaitValue(QFuture<T> future) {
    co_return co_await future;
}

// The text form of a stored value, the same for 1 and 1.0 and for null.
QString textOf(const QVariant& value) {
    // Null gets a marker of its own, so a dump tells it apart from an empty text.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("<null>");
    return value.toString();
}

}  // namespace

SyncDevice::SyncDevice(QString folder, cloud::CloudConfig config, Options options)
    : _folder(std::move(folder)), _config(std::move(config)), _options(options) {
    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(_folder);
}

SyncDevice::~SyncDevice() {
    // The service goes first, because its callbacks use the auth client, the Firestore client and
    // the database of this object.
    _sync.reset();
    // `open` sets `_prefs` before it opens the database, so without it there is nothing to close.
    if (_prefs)
        test::waitFor(awaitVoid(_db.close()));
}

void SyncDevice::open(const QString& email, bool registerAccount) {
    SharedPreferencesService::Seams seams;
    const QString folder = _folder;
    seams.folder = [folder] {
        return folder;
    };
    _prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
    test::waitFor(_prefs->init());
    _db = test::waitFor(openDatabaseAt(QDir(_folder).filePath(QStringLiteral("database.db"))));
    _auth = std::make_unique<cloud::AuthClient>(_config, &_network,
                                                std::make_shared<cloud::MemorySecretStore>());
    if (registerAccount)
        test::waitFor(_auth->createUserWithEmailAndPassword(email, kPassword));
    else
        test::waitFor(_auth->signInWithEmailAndPassword(email, kPassword));
    // Has to follow the creation of `_auth`, whose pointer the token callback takes.
    useFirestoreAt(_config.firestoreUrl);

    SyncService::Options options;
    cloud::AuthClient* auth = _auth.get();
    // The user is looked up on each call, so signing out and in to another account reaches the
    // service without rebuilding it.
    options.currentUid = [auth]() -> std::optional<QString> {
        if (auto user = auth->currentUser())
            return user->uid;
        return std::nullopt;
    };
    // Returns the current client at each call, so `useFirestoreAt` can replace it while the
    // service stays the same.
    options.firestore = [this] {
        return _firestore.get();
    };
    options.prefs = _prefs;
    const SqlDatabase db = _db;
    // Hands over the database opened above, so the service and the test's own queries work on the
    // same data.
    options.openDatabase = [db]() -> QCoro::Task<SqlDatabase> {
        co_return db;
    };
    options.effects = [](PullEffects) -> QCoro::Task<void> {
        co_return;
    };
    options.cloudLimit = _options.cloudLimit;
    options.watchInterval = _options.watchInterval;
    options.tick = _options.tick;
    _sync = std::make_unique<SyncService>(std::move(options));
}

// Empty before `open` and while nobody is signed in.
QString SyncDevice::uid() const {
    return _auth && _auth->currentUser() ? _auth->currentUser()->uid : QString();
}

void SyncDevice::useFirestoreAt(const QString& baseUrl) {
    // Works on a copy, so the address in `_config` stays as it was given to the device.
    cloud::CloudConfig config = _config;
    config.firestoreUrl = baseUrl;
    cloud::AuthClient* auth = _auth.get();
    auto token = [auth]() {
        return auth->getIdToken();
    };
    _firestore = std::make_unique<cloud::FirestoreClient>(config, &_network, token);
}

void SyncDevice::syncNow() {
    test::waitFor(_sync->requestSync(true), std::chrono::seconds(120));
}

void SyncDevice::exec(const QString& sql, const SqlArgs& args) {
    test::waitFor(awaitVoid(_db.execute(sql, args)));
}

qint64 SyncDevice::insert(const QString& table, const SqlValues& values) {
    return test::waitFor(awaitValue(_db.insert(table, values)));
}

void SyncDevice::insertMany(const QString& table, const QList<SqlValues>& rows) {
    // Sends the rows as one batch with a single wait, which matters for the hundreds of rows some
    // tests insert.
    SqlBatch batch = _db.batch();
    for (const SqlValues& values : rows) batch.insert(table, values);
    test::waitFor(awaitValue(batch.commit(true)));
}

SqlRows SyncDevice::rows(const QString& sql, const SqlArgs& args) {
    return test::waitFor(awaitValue(_db.rawQuery(sql, args)));
}

qint64 SyncDevice::count(const QString& sql, const SqlArgs& args) {
    const SqlRows found = rows(sql, args);
    // A query without rows counts as 0.
    return found.isEmpty() ? 0 : found.first().at(0).toLongLong();
}

// Writes one line per row, made of the table, the key, the synchronised columns and, for a child,
// the key of its parent. Two devices with the same data give equal lists even when their local ids
// differ.
QStringList SyncDevice::dump() {
    QStringList lines;
    for (const SyncTable& table : syncTables()) {
        QString sql = QStringLiteral("SELECT s.*, ") + table.keyExpr(QStringLiteral("s")) +
                      QStringLiteral(" AS syncKey");
        // The parent column holds a local id, so the subquery fetches the parent's key instead. An
        // item whose `listID` points at list `l1` gets `l1` as its `parentKey`.
        if (table.isChild()) {
            const SyncTable parent = *table.parent();
            sql += QStringLiteral(", (SELECT ") + parent.keyColumn + QStringLiteral(" FROM ") +
                   parent.table + QStringLiteral(" WHERE id = s.") + table.parentColumn +
                   QStringLiteral(") AS parentKey");
        }
        sql += QStringLiteral(" FROM ") + table.table + QStringLiteral(" s");
        for (const SqlRow& row : rows(sql)) {
            QString line =
                table.table + QLatin1Char('|') + textOf(row.value(QStringLiteral("syncKey")));
            for (const QString& column : table.columns) {
                if (column == QStringLiteral("stepsDoneToday")) {
                    // Local ids: compared as the keys of the steps they name.
                    QStringList keys;
                    // A null column is passed on as no value, and the loop below then adds no
                    // keys, leaving `steps=` empty.
                    const auto ids = TaskStatsModel::splitSteps(
                        row.value(column).isNull() ? std::nullopt
                                                   : std::optional(row.value(column).toString()));
                    for (qint64 id : ids.value_or(QList<qint64>())) {
                        const SqlRows step = rows(
                            QStringLiteral("SELECT firestoreID FROM steps WHERE id = ?"), {id});
                        // An id without a step shows up as `?7` for id 7, so a dangling reference
                        // becomes visible in the comparison.
                        keys << (step.isEmpty()
                                     ? QStringLiteral("?") + QString::number(id)
                                     : textOf(step.first().value(QStringLiteral("firestoreID"))));
                    }
                    line += QStringLiteral("|steps=") + keys.join(QLatin1Char(','));
                    continue;
                }
                line += QLatin1Char('|') + column + QLatin1Char('=') + textOf(row.value(column));
            }
            if (table.isChild())
                line += QStringLiteral("|parent=") + textOf(row.value(QStringLiteral("parentKey")));
            lines.append(line);
        }
    }
    // The queries set no order, and row order may follow the local ids, so sorting is what makes
    // the lists comparable.
    lines.sort();
    return lines;
}

// The text is derived from the title and the date is fixed, so equal arguments give equal rows on
// any device.
SqlValues taskRow(const QString& key, const QString& title, qint64 order) {
    TaskModel task;
    task.firestoreID = key;
    task.title = title;
    task.text = QStringLiteral("text of ") + title;
    task.isdone = QStringLiteral("false");
    task.date = DateTime(2024, 3, 5, 10, 20, 30);
    task.order = order;
    return TaskDatabase::toValues(task);
}

// `taskId` is the local id of the task on the device that receives the row, not its key.
SqlValues stepRow(const QString& key, qint64 taskId, const QString& text, qint64 order) {
    TaskStepModel step;
    step.firestoreID = key;
    step.text = text;
    step.stepsOrder = order;
    return StepDatabase::toValues(step, taskId);
}

}  // namespace brevola::test
