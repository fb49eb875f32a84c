/*
 * Applies one page of pulled cloud documents to a local table and gathers what must happen outside
 * the database afterwards. applyPage first reads what it needs for the page: unsent local changes,
 * existing rows, parent ids and, for daily statistics, step ids. It then decides document by
 * document whether to keep the local row, delete, update or insert, and queues the writes in one
 * batch. Deletions go through deleteLocal, which also queues the removal of dependent rows.
 * Follow-up work is recorded in PullEffects, whose add joins the results of several pages.
 */
#include "base/date_time.h"
#include "models/task_stats_model.h"
#include "services/debug_console.h"
#include "services/synchronization/sync_local_rows.h"
#include "services/synchronization/sync_pull.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>

namespace brevola {

using cloud::DocumentSnapshot;
using cloud::FirestoreValue;

// Lists are joined as they are, while the orphan times keep the smallest value per table: 500 here
// and 300 in other give 300, and a table known only to other is taken over.
void PullEffects::add(const PullEffects& other) {
    deletedTaskKeys += other.deletedTaskKeys;
    cancelKeys += other.cancelKeys;
    calendarEventIds += other.calendarEventIds;
    extraTables += other.extraTables;
    for (auto it = other.orphanMinUpdatedAt.cbegin(); it != other.orphanMinUpdatedAt.cend(); ++it) {
        auto mine = orphanMinUpdatedAt.find(it.key());
        if (mine == orphanMinUpdatedAt.end() || it.value() < *mine)
            orphanMinUpdatedAt.insert(it.key(), it.value());
    }
}

// Queues the deletion of a row and the rows that hang on it; nothing runs until the caller commits
// the batch. Dependent rows are found by the local id, so the row passed in must be the one read
// from this table.
void deleteLocal(SqlBatch& batch, const SyncTable& table, const SqlRow& row, const QString& key,
                 PullEffects& effects) {
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    const QString name = table.table;
    const QString eventId = row.value(QStringLiteral("calendarEventId")).toString();
    if (name == QStringLiteral("tasks")) {
        // Steps and statistics refer to the task by its local id and would be left pointing at
        // nothing if just the task went. Both tables are reported as touched, since the caller
        // knows only about the table it is applying.
        batch.remove(QStringLiteral("steps"), QStringLiteral("taskID = ?"), {id});
        batch.remove(QStringLiteral("tasksStats"), QStringLiteral("taskId = ?"), {id});
        effects.extraTables << QStringLiteral("steps") << QStringLiteral("tasksStats");
        effects.deletedTaskKeys.append(key);
        effects.calendarEventIds.append(eventId);
    } else if (name == QStringLiteral("lists")) {
        batch.remove(QStringLiteral("listItems"), QStringLiteral("listID = ?"), {id});
        effects.extraTables << QStringLiteral("listItems");
        effects.cancelKeys.append(key);
    } else if (name == QStringLiteral("notes")) {
        effects.cancelKeys.append(key);
    } else if (name == QStringLiteral("events")) {
        effects.cancelKeys.append(key);
        effects.calendarEventIds.append(eventId);
    }
    batch.remove(name, QStringLiteral("id = ?"), {id});
}

namespace {

// Falls back from the updatedAt field to the document's own update time, then to 0. A document
// without either thus counts as very old, both against a local edit and for the orphan window.
qint64 updatedAtMs(const DocumentSnapshot& doc) {
    const FirestoreValue v = doc.get(syncfields::updatedAt);
    if (v.type() == FirestoreValue::Type::timestamp)
        return v.toTimestamp().toMilliseconds();
    return doc.updateTime ? doc.updateTime->toMilliseconds() : 0;
}

// A value of another type reads as an empty string, so callers treat it like a missing one.
QString textField(const DocumentSnapshot& doc, const QString& field) {
    const FirestoreValue v = doc.get(field);
    return v.type() == FirestoreValue::Type::string ? v.toString() : QString();
}

// Whether a pulled document of another device was changed after this device's unsent change
// of the same row. A row kept local, or a change older than the note of edit times, stays.
bool laterElsewhere(const DocumentSnapshot& doc, const PendingChange& local,
                    const QString& deviceId) {
    if (local.held || !local.editedAt || textField(doc, syncfields::device) == deviceId)
        return false;
    const FirestoreValue edited = doc.get(syncfields::editedAt);
    // Prefers the time of the edit itself; a document without an integer editedAt is judged by its
    // update time. The comparison is strict, so a tie keeps the local change: with a local edit at
    // 1000, a remote 1000 loses and 1001 wins.
    const qint64 remote =
        edited.type() == FirestoreValue::Type::integer ? edited.toInteger() : updatedAtMs(doc);
    return remote > *local.editedAt;
}

// Local ids of the steps that a per-day document names by key, among the steps of its task.
struct StepIndex {
    QHash<QString, std::pair<qint64, qint64>> byKey;  // key → (id, task id)
};

// Gathers the step keys of the whole page first, so that they are looked up together and not once
// per document. A page without keys runs no query.
QCoro::Task<StepIndex> stepIndex(SqlExecutor db, QList<DocumentSnapshot> page) {
    QSet<QString> keys;
    for (const DocumentSnapshot& doc : page) {
        const FirestoreValue v = doc.get(syncfields::stepKeysDoneToday);
        if (v.type() != FirestoreValue::Type::array)
            continue;
        for (const FirestoreValue& item : v.toArray()) {
            if (item.type() == FirestoreValue::Type::string)
                keys.insert(item.toString());
        }
    }
    StepIndex index;
    const QStringList all(keys.begin(), keys.end());
    // Each key is a bound argument, so the list is cut to bound the size of a statement: 1200 keys
    // make queries of 500, 500 and 200.
    for (qsizetype i = 0; i < all.size(); i += 500) {
        const QStringList part = all.mid(i, 500);
        QString marks;
        for (qsizetype j = 0; j < part.size(); ++j)
            marks += j ? QStringLiteral(", ?") : QStringLiteral("?");
        auto reading = db.rawQuery(
            QStringLiteral("SELECT id, taskID, firestoreID FROM steps WHERE firestoreID IN (") +
                marks + QStringLiteral(") ORDER BY id"),
            SqlArgs(part.cbegin(), part.cend()));
        const SqlRows rows = co_await reading;
        for (const SqlRow& row : rows) {
            const QString key = row.value(QStringLiteral("firestoreID")).toString();
            // If several steps share a key, the one with the lowest id is kept, because the rows
            // come ordered by id and a key occurs in a single part.
            if (!index.byKey.contains(key)) {
                index.byKey.insert(key, {row.value(QStringLiteral("id")).toLongLong(),
                                         row.value(QStringLiteral("taskID")).toLongLong()});
            }
        }
    }
    co_return index;
}

// The stored form of the steps ticked that day. The keyed form maps to this device's steps of
// the same task; the older form of bare ids is taken only from this device's own documents
// (ids of another device name other steps here), else the column is left as it stands.
std::optional<QVariant> stepsDoneToday(const DocumentSnapshot& doc, qint64 taskId,
                                       const StepIndex& steps, const QString& deviceId) {
    const FirestoreValue keyed = doc.get(syncfields::stepKeysDoneToday);
    if (doc.contains(syncfields::stepKeysDoneToday)) {
        // A keyed field that is present but not an array clears the column. That differs from
        // nullopt at the end, which leaves the column out of the write.
        if (keyed.type() != FirestoreValue::Type::array)
            return QVariant();
        QList<qint64> ids;
        for (const FirestoreValue& item : keyed.toArray()) {
            if (item.type() != FirestoreValue::Type::string)
                continue;
            const auto found = steps.byKey.constFind(item.toString());
            // Unknown keys and steps of another task are dropped. For task 7, with a as (4, 7) and
            // b as (9, 8), the keys [a, b, x] give just the id 4.
            if (found != steps.byKey.constEnd() && found->second == taskId)
                ids.append(found->first);
        }
        return QVariant(TaskStatsModel::joinSteps(ids));
    }
    if (doc.contains(QStringLiteral("stepsDoneToday")) &&
        textField(doc, syncfields::device) == deviceId) {
        return localValue(doc.get(QStringLiteral("stepsDoneToday")));
    }
    return std::nullopt;
}

}  // namespace

// Returns the keys seen, whether rows were written and the effects to carry out. With full set,
// documents written by this device are applied as well. The lookups come before the loop and
// reflect the tables as they were before the batch.
QCoro::Task<ApplyOutcome> applyPage(SqlExecutor txn, SyncContext ctx, SyncTable table,
                                    QList<DocumentSnapshot> page, bool full) {
    ApplyOutcome outcome;
    // Raised before any row is written and lowered by the last statement of the batch, so the
    // page's writes all run while the flag is set. A statement queued after the lowering would
    // fall outside it.
    auto silencing = txn.execute(QStringLiteral("UPDATE syncFlags SET applying = 1 WHERE id = 0"));
    co_await silencing;

    auto readingPending = pendingChanges(txn, table.table);
    const QHash<QString, PendingChange> pending = co_await readingPending;
    QStringList keys;
    QStringList parentKeys;
    for (const DocumentSnapshot& doc : page) {
        const QString key = textField(doc, syncfields::key);
        if (key.isEmpty())
            continue;
        keys.append(key);
        if (table.isChild())
            parentKeys.append(textField(doc, table.parentKeyField));
    }
    auto readingLocal = localRowsByKey(txn, table, keys);
    const QHash<QString, SqlRow> local = co_await readingLocal;
    QHash<QString, qint64> parents;
    if (table.isChild()) {
        const SyncTable parent = *table.parent();
        // Documents without a parent key have nothing to look up; the loop below treats them as
        // orphans.
        parentKeys.removeAll(QString());
        auto readingParents = idsByKeys(txn, parent.table, parent.keyColumn, parentKeys);
        parents = co_await readingParents;
    }
    const bool stats = table.table == QStringLiteral("tasksStats");
    StepIndex steps;
    if (stats) {
        auto indexing = stepIndex(txn, page);
        steps = co_await indexing;
    }

    const qint64 nowMs = DateTime::now().millisecondsSinceEpoch();
    SqlBatch batch = txn.batch();
    for (const DocumentSnapshot& doc : page) {
        const QString key = textField(doc, syncfields::key);
        if (key.isEmpty())
            continue;
        // As the document id must follow from the key, two different documents of a collection
        // cannot both claim the same local row.
        if (doc.id() != SyncTable::documentId(key) || !SyncTable::namesDocument(key)) {
            // A key that is not its own document's: stored, its next change could never be
            // pushed (and would hold back every other).
            debugPrint(QStringLiteral("[sync] skipped ") + table.table + QLatin1Char('/') +
                       doc.id() + QStringLiteral(": its key cannot name a cloud document"));
            continue;
        }
        // Noted before the decisions below, so keys of tombstones, orphans and documents that lose
        // to a local change count as seen too.
        outcome.seen.insert(key);
        const auto change = pending.constFind(key);
        if (change != pending.constEnd()) {
            if (!laterElsewhere(doc, *change, ctx.deviceId))
                continue;  // the unsent local change is the later one
            // Changed here and on another device after that: the later change stands and
            // this device's older one is not sent.
            batch.execute(
                QStringLiteral("DELETE FROM syncOutbox WHERE tbl = ? AND k = ? AND rev = ?"),
                {table.table, key, change->rev});
            batch.execute(QStringLiteral("DELETE FROM syncEdits WHERE tbl = ? AND k = ?"),
                          {table.table, key});
        }
        const bool tombstone = !doc.get(syncfields::deletedAt).isNull();
        const auto row = local.constFind(key);
        const bool exists = row != local.constEnd();
        // A tombstone for a row that is not here has nothing to delete and must not go on to the
        // insert. It is handled before the test for this device's own documents, so it takes
        // effect whichever device wrote it.
        if (tombstone) {
            if (exists) {
                deleteLocal(batch, table, *row, key, outcome.effects);
                outcome.wrote = true;
            }
            continue;
        }
        // In a partial pull, a document last written by this device is passed over if its row
        // exists. If the row is missing it is inserted again.
        if (!full && exists && textField(doc, syncfields::device) == ctx.deviceId)
            continue;

        SqlValues values;
        for (const QString& column : table.columns) {
            // Needs the local task id to be translated, so it is added further down, once the
            // parent is known.
            if (stats && column == QStringLiteral("stepsDoneToday"))
                continue;
            // A field missing from the document is left out of the write, so an update keeps the
            // column's local value. A field that is present but null is still written.
            if (!doc.contains(column))
                continue;
            QVariant value = localValue(doc.get(column));
            if (table.table == QStringLiteral("notes") && column == QStringLiteral("delta") &&
                value.typeId() == QMetaType::QString) {
                value = withBareImageNames(value.toString());
            }
            values.emplace_back(column, value);
        }
        if (table.isChild()) {
            const QString parentKey = textField(doc, table.parentKeyField);
            const auto parentId = parents.constFind(parentKey);
            // Without a local parent there is no id to link to, so the row is not written. If the
            // document is recent enough, the earliest such time is reported per table: orphans at
            // 9000 and 7000 leave 7000. Older ones are dropped without a report.
            if (parentKey.isEmpty() || parentId == parents.constEnd()) {
                const qint64 at = updatedAtMs(doc);
                if (nowMs - at < SyncPull::kOrphanWindowMs) {
                    auto& min = outcome.effects.orphanMinUpdatedAt;
                    if (!min.contains(table.table) || at < min.value(table.table))
                        min.insert(table.table, at);
                }
                continue;
            }
            // The parent's cloud key is replaced by its id on this device, since local ids differ
            // between devices.
            values.emplace_back(table.parentColumn, *parentId);
            if (stats) {
                if (auto ticked = stepsDoneToday(doc, *parentId, steps, ctx.deviceId))
                    values.emplace_back(QStringLiteral("stepsDoneToday"), *ticked);
            }
        }
        if (!stats)
            values.emplace_back(table.keyColumn, key);
        if (exists) {
            // Updated by local id, so the row keeps its identity and the rows that refer to it
            // stay linked.
            batch.update(table.table, values, QStringLiteral("id = ?"),
                         {row->value(QStringLiteral("id"))});
        } else {
            batch.insert(table.table, std::move(values));
        }
        outcome.wrote = true;
        // A finished task that does not repeat is reported for cancelling; one with a repeat
        // pattern is not. The field is compared as the text "true", so a boolean value would not
        // match.
        if (table.table == QStringLiteral("tasks") &&
            textField(doc, QStringLiteral("isdone")) == QStringLiteral("true") &&
            textField(doc, QStringLiteral("repeatPatern")).isEmpty()) {
            outcome.effects.cancelKeys.append(key);
        }
    }
    // Must stay the last statement queued, after the row writes of the loop, and in the same batch
    // as they are.
    batch.execute(QStringLiteral("UPDATE syncFlags SET applying = 0 WHERE id = 0"));
    auto writing = batch.commit(true);
    co_await writing;
    co_return outcome;
}

}  // namespace brevola
