/*
 * Joins a device's local rows with a cloud account for the first time. A run reads the account's
 * metadata and takes one of two paths: an account at version 2 or above is pulled first, and the
 * local rows it lacks are then queued or set aside; other accounts get an import where needed, a
 * push of every keyed row and only then the version mark. The syncOutbox table links the steps, so
 * queuing has to be finished before pushAfterOthers is called. Keys set aside are kept in the
 * preferences as JSON, one list set per account.
 */
#include "services/synchronization/sync_first_sync.h"

#include "base/uuid.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/back_up_from_firestore.h"
#include "services/synchronization/sync_push.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace brevola {

using cloud::FirestoreValue;

QCoro::Task<void> SyncFirstSync::assignMissingKeys(SqlExecutor db) {
    for (const SyncTable& table : syncTables()) {
        // A tasksStats row has no key of its own to fill: its key is put together from the task's
        // key and the day.
        if (table.table == QStringLiteral("tasksStats"))
            continue;
        auto reading =
            db.rawQuery(QStringLiteral("SELECT id FROM ") + table.table +
                        QStringLiteral(" WHERE ") + table.keyColumn +
                        QStringLiteral(" IS NULL OR ") + table.keyColumn + QStringLiteral(" = ''"));
        const SqlRows rows = co_await reading;
        if (rows.isEmpty())
            continue;
        SqlBatch batch = db.batch();
        for (const SqlRow& row : rows) {
            // Rows are addressed by their local id, since the key column is just what they lack.
            batch.update(table.table, {{table.keyColumn, Uuid::v4()}}, QStringLiteral("id = ?"),
                         {row.value(QStringLiteral("id"))});
        }
        auto writing = batch.commit(true);
        co_await writing;
    }
}

QCoro::Task<bool> SyncFirstSync::hasLocalData(SqlExecutor db) {
    for (const char* table : {"tasks", "lists", "notes", "events", "categories"}) {
        // LIMIT 1 lets the probe end at a table's first row, and the first table that has one
        // settles the answer.
        auto reading = db.rawQuery(QStringLiteral("SELECT 1 FROM ") + QLatin1String(table) +
                                   QStringLiteral(" LIMIT 1"));
        const SqlRows rows = co_await reading;
        if (!rows.isEmpty())
            co_return true;
    }
    co_return false;
}

QCoro::Task<void> SyncFirstSync::enqueueAll(SqlExecutor db) {
    SqlBatch batch = db.batch();
    for (const SyncTable& table : syncTables()) {
        // The alias has to match the "s" in the FROM clause below, because the key can be an
        // expression over the row and not a plain column.
        const QString key = table.keyExpr(QStringLiteral("s"));
        // The keys are copied inside the database without passing through memory. Rows with a null
        // or empty key are left out, so they need assignMissingKeys first if they are to be sent.
        batch.execute(QStringLiteral("INSERT OR IGNORE INTO syncOutbox(tbl, k, rev) SELECT '") +
                      table.table + QStringLiteral("', ") + key + QStringLiteral(", 1 FROM ") +
                      table.table + QStringLiteral(" s WHERE ") + key +
                      QStringLiteral(" IS NOT NULL AND ") + key + QStringLiteral(" != ''"));
    }
    auto writing = batch.commit(true);
    co_await writing;
}

QCoro::Task<void> SyncFirstSync::enqueueKeys(SqlExecutor db, TableKeys keys) {
    SqlBatch batch = db.batch();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (!syncTableNamed(it.key()))
            continue;  // a saved list from elsewhere names only our tables
        for (const QString& key : it.value()) {
            batch.execute(
                QStringLiteral("INSERT OR IGNORE INTO syncOutbox(tbl, k, rev) VALUES(?, ?, 1)"),
                {it.key(), key});
        }
    }
    // Reached with an empty batch when no keys were given or when they all belonged to unknown
    // tables.
    if (batch.size() == 0)
        co_return;
    auto writing = batch.commit(true);
    co_await writing;
}

// Subtracts the seen keys from the local ones. A table absent from `seen` counts as having shown
// nothing, so all its keys are missing. With local keys k1, k2 and k3 and k2 seen, the result is
// k1 and k3.
QCoro::Task<TableKeys> SyncFirstSync::missingKeys(SqlExecutor db,
                                                  QHash<QString, QSet<QString>> seen) {
    TableKeys missing;
    for (const SyncTable& table : syncTables()) {
        const QString key = table.keyExpr(QStringLiteral("s"));
        auto reading =
            db.rawQuery(QStringLiteral("SELECT ") + key + QStringLiteral(" AS k FROM ") +
                        table.table + QStringLiteral(" s WHERE ") + key +
                        QStringLiteral(" IS NOT NULL AND ") + key + QStringLiteral(" != ''"));
        const SqlRows rows = co_await reading;
        const QSet<QString> known = seen.value(table.table);
        QStringList left;
        for (const SqlRow& row : rows) {
            const QString k = row.value(QStringLiteral("k")).toString();
            // Several rows can share one key; it is listed once.
            if (!known.contains(k) && !left.contains(k))
                left.append(k);
        }
        if (!left.isEmpty())
            missing.insert(table.table, left);
    }
    co_return missing;
}

// Damaged text gives fewer keys or none instead of an error: unreadable JSON becomes an empty
// object, a value that is not an array becomes an empty one, and elements that are not strings are
// passed over.
TableKeys SyncFirstSync::savedLocalOnly(const SharedPreferencesService& prefs, const QString& uid) {
    TableKeys keys;
    const std::optional<QString> saved = prefs.getString(prefkeys::syncLocalOnly(uid));
    if (!saved)
        return keys;
    const QJsonObject object = QJsonDocument::fromJson(saved->toUtf8()).object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QStringList list;
        for (const QJsonValue& v : it.value().toArray()) {
            if (v.isString())
                list.append(v.toString());
        }
        if (!list.isEmpty())
            keys.insert(it.key(), list);
    }
    return keys;
}

// Replaces the account's earlier list as a whole, so the caller passes the full set. The stored
// form is an object of arrays, such as {"tasks":["k1","k2"]}, which savedLocalOnly reads back.
QCoro::Task<void> SyncFirstSync::saveLocalOnly(SharedPreferencesService& prefs, QString uid,
                                               TableKeys keys) {
    QJsonObject object;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    auto storing =
        prefs.setString(prefkeys::syncLocalOnly(uid),
                        QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    co_await storing;
}

QCoro::Task<QSet<QString>> SyncFirstSync::run(SyncContext ctx, bool merge,
                                              PullEffectsRunner effects) {
    auto readingMeta = readSyncMeta(ctx);
    const cloud::DocumentSnapshot meta = co_await readingMeta;
    const FirestoreValue version = meta.get(syncfields::version);
    // A version that is not an integer counts as 0 and leads to the path for older accounts.
    const qint64 v = version.type() == FirestoreValue::Type::integer ? version.toInteger() : 0;
    if (meta.exists && v >= 2) {
        // Without a merge, changes queued before this run are dropped, so that the push at the end
        // of this branch does not find them.
        if (!merge) {
            auto clearing = ctx.db.execute(QStringLiteral("DELETE FROM syncOutbox"));
            co_await clearing;
        }
        // The pull has to be a full one: after a partial pull, unchanged cloud documents would be
        // absent from `seen` and their local rows would wrongly count as missing.
        auto pulling = SyncPull::pull(ctx, true, effects);
        const PullResult pulled = co_await pulling;
        auto finding = SyncFirstSync::missingKeys(ctx.db, pulled.seen);
        const TableKeys missing = co_await finding;
        bool cloudEmpty = true;
        // The key sets are tested and not the number of tables, since a table can be present with
        // an empty set.
        for (const QSet<QString>& keys : pulled.seen) cloudEmpty = cloudEmpty && keys.isEmpty();
        // An empty account leaves the user nothing to choose between, so the local rows are queued
        // even without a merge.
        if (merge || cloudEmpty) {
            auto queuing = enqueueKeys(ctx.db, missing);
            co_await queuing;
        } else if (!missing.isEmpty()) {
            // These keys wait for the user's choice. Any that were queued after the outbox was
            // cleared are taken out again before the push below.
            SqlBatch batch = ctx.db.batch();
            for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
                for (const QString& key : it.value()) {
                    batch.execute(QStringLiteral("DELETE FROM syncOutbox WHERE tbl = ? AND k = ?"),
                                  {it.key(), key});
                }
            }
            auto writing = batch.commit(true);
            co_await writing;
            auto saving = saveLocalOnly(*ctx.prefs, ctx.uid, missing);
            co_await saving;
        }
        auto pushing = pushAfterOthers(ctx, effects);
        co_await pushing;
        co_return pulled.changed;
    }

    QSet<QString> changed;
    // An import cut short (a failed read, the program ended) goes on with what it had not
    // finished, although the device now holds what it had.
    bool importing = BackUpFromFirestore::isUnfinished(*ctx.prefs, ctx.uid);
    if (!importing) {
        auto probing = hasLocalData(ctx.db);
        importing = !co_await probing;
    }
    if (importing) {
        // The start is noted before the import, and forget is called only after the version is
        // stored. A run cut short in between therefore finds the import still open next time.
        auto noting = BackUpFromFirestore::noteStarted(ctx);
        co_await noting;
        auto loading = BackUpFromFirestore::importLegacy(ctx);
        co_await loading;
        // Nothing here tells which tables the import wrote, so all of them are announced.
        for (const SyncTable& table : syncTables()) changed.insert(table.table);
        ctx.tell(changed);
    }
    // The import has to be complete by now, because only rows present at this moment are queued.
    auto queuing = enqueueAll(ctx.db);
    co_await queuing;
    auto pushing = pushAfterOthers(ctx, effects);
    const SyncPush::Report pushed = co_await pushing;
    // Only now, with everything imported and sent, the account counts as moved.
    auto marking = ctx.cloud().commit({cloud::Write::merge(
        ctx.metaPath(), {{syncfields::version, FirestoreValue(std::int64_t{2})},
                         {syncfields::migratedAt, FirestoreValue::serverTimestamp()}})});
    auto limited = async::withTimeout(std::move(marking), ctx.cloudLimit);
    co_await std::move(limited);
    auto forgetting = BackUpFromFirestore::forget(ctx);
    co_await forgetting;
    // When no other device pushed (every transaction of the push looked), the account's
    // documents are what this device just sent: pulling them all back would change nothing.
    auto reading = readSyncMeta(ctx);
    // The metadata is read anew, since the copy from the start of the run predates this device's
    // push.
    const cloud::DocumentSnapshot after = co_await reading;
    const FirestoreValue stamped = after.get(syncfields::changedAt);
    if (!pushed.pulledFirst && !newestForeignChange(after, ctx.deviceId) &&
        stamped.type() == FirestoreValue::Type::timestamp) {
        // The cursors take the change time found in the metadata, not this device's clock, because
        // later pulls compare them with times from the cloud.
        auto noting = SyncPull::notePulledThrough(ctx, stamped.toTimestamp().toMilliseconds());
        co_await noting;
        co_return changed;
    }
    auto pulling = SyncPull::pull(ctx, true, effects);
    const PullResult pulled = co_await pulling;
    // The pull has already announced its own tables, so they are only added to the result.
    changed.unite(pulled.changed);
    co_return changed;
}

}  // namespace brevola
