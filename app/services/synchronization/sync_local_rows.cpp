/*
 * Translates between sync keys and local rows in bulk. Lists of keys or ids are cut into chunks,
 * each chunk becomes one IN query, and the answers are gathered in a hash in which keys without a
 * row are simply absent. Keys and ids are bound as parameters, while table and column names are
 * joined into the SQL text and so have to be plain identifiers from the program itself. The rest
 * reads the changes of a table that wait to be sent and supplies the statements that create the
 * tables and the trigger behind them.
 */
#include "services/synchronization/sync_local_rows.h"

#include <qcoro/qcorofuture.h>
#include <QSet>

namespace brevola {

namespace {

// SQLite limits how many parameters one statement can bind. The extra arguments of idsByKeys come
// on top of this number.
constexpr int kChunk = 500;  // keys bound per statement

// A count of 3 gives "?, ?, ?".
QString placeholders(qsizetype count) {
    QString marks;
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marks;
}

template <class T>
QList<QList<T>> chunks(const QList<T>& all) {
    // 1200 entries give chunks of 500, 500 and 200. An empty list gives no chunk, so the callers'
    // loops then run no query.
    QList<QList<T>> out;
    for (qsizetype i = 0; i < all.size(); i += kChunk) out.append(all.mid(i, kChunk));
    return out;
}

}  // namespace

std::optional<std::pair<QString, QString>> splitStatsKey(const QString& key) {
    // Cutting at the last underscore keeps a task key that contains some itself whole:
    // "a_b_2024-03-05" gives "a_b" and "2024-03-05". The day's form is not checked.
    const qsizetype cut = key.lastIndexOf(QLatin1Char('_'));
    if (cut <= 0)
        return std::nullopt;
    return std::make_pair(key.left(cut), key.mid(cut + 1));
}

QCoro::Task<QHash<QString, SqlRow>> localRowsByKey(SqlExecutor db, SyncTable table,
                                                   QStringList keys) {
    QHash<QString, SqlRow> found;
    if (keys.isEmpty())
        co_return found;
    const bool stats = table.table == QStringLiteral("tasksStats");
    QStringList lookup;
    QSet<QString> wanted;
    if (stats) {
        // Statistics rows refer to their task by local id, so they are searched for through the
        // tasks' keys. The set folds several days of one task into one lookup, and keys that
        // cannot be split are dropped.
        QSet<QString> tasks;
        for (const QString& key : keys) {
            if (auto parts = splitStatsKey(key)) {
                tasks.insert(parts->first);
                wanted.insert(key);
            }
        }
        lookup = QStringList(tasks.begin(), tasks.end());
    } else {
        lookup = keys;
    }
    for (const QStringList& part : chunks(lookup)) {
        QString sql;
        if (stats) {
            // The join rebuilds the key from the task's key and the first ten characters of the
            // date, so a date that also carries a time still gives the day alone.
            sql = QStringLiteral(
                      "SELECT s.*, t.firestoreID || '_' || substr(s.date, 1, 10) AS syncKey "
                      "FROM tasksStats s JOIN tasks t ON t.id = s.taskId WHERE t.firestoreID IN "
                      "(") +
                  placeholders(part.size()) + QStringLiteral(") ORDER BY s.id");
        } else {
            sql = QStringLiteral("SELECT *, ") + table.keyColumn +
                  QStringLiteral(" AS syncKey FROM ") + table.table + QStringLiteral(" WHERE ") +
                  table.keyColumn + QStringLiteral(" IN (") + placeholders(part.size()) +
                  QStringLiteral(") ORDER BY id");
        }
        SqlArgs args(part.cbegin(), part.cend());
        auto reading = db.rawQuery(sql, args);
        const SqlRows rows = co_await reading;
        for (const SqlRow& row : rows) {
            const QString key = row.value(QStringLiteral("syncKey")).toString();
            // The query returns every day of the tasks looked up; days that were not asked for are
            // dropped here.
            if (stats && !wanted.contains(key))
                continue;
            // Rows come in order of id, so when several share a key the one with the lowest id is
            // kept.
            if (!found.contains(key))
                found.insert(key, row);
        }
    }
    co_return found;
}

QCoro::Task<QHash<qint64, QString>> keysByIds(SqlExecutor db, QString table, QString keyColumn,
                                              QList<qint64> ids) {
    QHash<qint64, QString> found;
    for (const QList<qint64>& part : chunks(ids)) {
        const QString sql =
            QStringLiteral("SELECT id, ") + keyColumn + QStringLiteral(" AS k FROM ") + table +
            QStringLiteral(" WHERE id IN (") + placeholders(part.size()) + QStringLiteral(")");
        SqlArgs args;
        for (qint64 id : part) args.append(id);
        auto reading = db.rawQuery(sql, args);
        const SqlRows rows = co_await reading;
        for (const SqlRow& row : rows) {
            const QString key = row.value(QStringLiteral("k")).toString();
            // A null key reads as an empty string, so this test covers both.
            if (!key.isEmpty())
                found.insert(row.value(QStringLiteral("id")).toLongLong(), key);
        }
    }
    co_return found;
}

QCoro::Task<QHash<QString, qint64>> idsByKeys(SqlExecutor db, QString table, QString keyColumn,
                                              QStringList keys, QString extraWhere,
                                              SqlArgs extraArgs) {
    QHash<QString, qint64> found;
    for (const QStringList& part : chunks(keys)) {
        QString sql = QStringLiteral("SELECT id, ") + keyColumn + QStringLiteral(" AS k FROM ") +
                      table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" IN (") +
                      placeholders(part.size()) + QStringLiteral(")");
        SqlArgs args(part.cbegin(), part.cend());
        if (!extraWhere.isEmpty()) {
            // The condition is joined without parentheses, so one with an OR at its top level has
            // to bring its own. Its arguments follow the keys, in the order of the placeholders.
            sql += QStringLiteral(" AND ") + extraWhere;
            args.append(extraArgs);
        }
        sql += QStringLiteral(" ORDER BY id");
        auto reading = db.rawQuery(sql, args);
        const SqlRows rows = co_await reading;
        for (const SqlRow& row : rows) {
            const QString key = row.value(QStringLiteral("k")).toString();
            // As in localRowsByKey, the lowest id wins when a key occurs twice.
            if (!found.contains(key))
                found.insert(key, row.value(QStringLiteral("id")).toLongLong());
        }
    }
    co_return found;
}

QCoro::Task<QHash<QString, PendingChange>> pendingChanges(SqlExecutor db, QString table) {
    // The LEFT JOIN keeps queued rows for which no edit time was noted; their editedAt stays
    // empty. Held rows come from the second half, which never gives a time.
    const QString sql = QStringLiteral(
        "SELECT o.k AS k, o.rev AS rev, e.at AS at, 0 AS held FROM syncOutbox o "
        "LEFT JOIN syncEdits e ON e.tbl = o.tbl AND e.k = o.k WHERE o.tbl = ? "
        "UNION ALL SELECT k, rev, NULL, 1 FROM syncHeld WHERE tbl = ?");
    auto reading = db.rawQuery(sql, {table, table});
    const SqlRows rows = co_await reading;
    QHash<QString, PendingChange> pending;
    for (const SqlRow& row : rows) {
        PendingChange change;
        change.rev = row.value(QStringLiteral("rev")).toLongLong();
        const QVariant at = row.value(QStringLiteral("at"));
        if (!at.isNull())
            change.editedAt = at.toLongLong();
        change.held = row.value(QStringLiteral("held")).toInt() != 0;
        const QString key = row.value(QStringLiteral("k")).toString();
        // UNION ALL can give a key twice, once queued and once held. The held entry wins whichever
        // comes first, and brings its own revision.
        if (!pending.contains(key) || change.held)
            pending.insert(key, change);
    }
    co_return pending;
}

// The statements can be run again at each start, but syncOutbox has to exist before the trigger is
// created on it. The trigger turns the Julian day into milliseconds since 1970: day 2440587.5 is
// the epoch, so 2440588.5 gives 86400000. An INSERT OR IGNORE that is skipped fires no trigger and
// leaves the noted time as it was.
QStringList localSyncTableStatements() {
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS syncHeld(tbl TEXT NOT NULL, k TEXT NOT NULL, "
                       "rev INTEGER NOT NULL, bytes INTEGER, PRIMARY KEY(tbl, k))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS syncEdits(tbl TEXT NOT NULL, k TEXT NOT NULL, "
                       "at INTEGER NOT NULL, PRIMARY KEY(tbl, k))"),
        // Every change the triggers queue (INSERT OR REPLACE inserts anew) notes its time.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS sync_outbox_edited AFTER INSERT ON "
                       "syncOutbox BEGIN INSERT OR REPLACE INTO syncEdits(tbl, k, at) VALUES("
                       "NEW.tbl, NEW.k, CAST((julianday('now') - 2440587.5) * 86400000 AS "
                       "INTEGER)); END"),
    };
}

}  // namespace brevola
