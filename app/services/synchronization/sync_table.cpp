/*
 * Holds the fixed list of mirrored tables and derives from it the SQL that records local changes.
 * syncSchemaStatements walks the list and gives each table an insert, an update and a delete
 * trigger; through recordStep these write the row's sync key and a raised revision into
 * syncOutbox. The triggers do nothing while the applying flag in syncFlags is set. The key comes
 * from keyExpr, and documentId and namesDocument decide how, and whether, it can name a cloud
 * document.
 */
#include "services/synchronization/sync_table.h"

namespace brevola {

namespace {
// True only while row 0 exists and its flag is 0. Without that row the subquery is NULL, the
// comparison is NULL too, and no trigger would record anything.
const QString kGuard = QStringLiteral("(SELECT applying FROM syncFlags WHERE id = 0) = 0");

QList<SyncTable> makeSyncTables() {
    auto s = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* n : names) list.append(QString::fromLatin1(n));
        return list;
    };
    // The values fill SyncTable by position: table, key column, data columns, parent column,
    // parent table, parent key field. Parents must stay ahead of their children, because
    // resolveLocalOnly walks the list backwards to delete children first. tasksStats lists
    // firestoreID as data as well, since its sync key is computed by keyExpr and not read from
    // that column.
    return {
        {QStringLiteral("categories"),
         QStringLiteral("categoryID"),
         s({"name", "categoriesOrdering", "date", "iconKey"}),
         {},
         {},
         {}},
        {QStringLiteral("tasks"),
         QStringLiteral("firestoreID"),
         s({"title", "text", "isdone", "date", "favorite", "tobedone", "category", "allTasksOrder",
            "favoriteOrder", "completedOrder", "calendarOrder", "categoryOrder", "underlineIndex",
            "boldIndex", "alignIndex", "repeatPatern", "repeatFrom", "repeatUntil",
            "howToAchieve"}),
         {},
         {},
         {}},
        {QStringLiteral("lists"),
         QStringLiteral("firestoreID"),
         s({"title", "date", "isdone", "favorite", "category", "listsOrder", "categoryOrder",
            "favoriteOrder", "insights"}),
         {},
         {},
         {}},
        {QStringLiteral("notes"),
         QStringLiteral("firestoreID"),
         s({"title", "delta", "date", "category", "notesOrder", "favoriteOrder", "favorite",
            "canvaColor"}),
         {},
         {},
         {}},
        {QStringLiteral("events"),
         QStringLiteral("firestoreID"),
         s({"title", "startDate", "endDate", "startTime", "endTime", "eventType"}),
         {},
         {},
         {}},
        {QStringLiteral("themes"),
         QStringLiteral("firestoreID"),
         s({"user", "name", "primaryColor", "fontColor", "background", "opacity", "themesOrder",
            "fontFamily", "alternativeAppbar"}),
         {},
         {},
         {}},
        {QStringLiteral("steps"), QStringLiteral("firestoreID"),
         s({"text", "isdone", "time", "stepsOrder"}), QStringLiteral("taskID"),
         QStringLiteral("tasks"), QStringLiteral("taskFid")},
        {QStringLiteral("listItems"), QStringLiteral("firestoreID"),
         s({"text", "isdone", "time", "listsItemsOrder"}), QStringLiteral("listID"),
         QStringLiteral("lists"), QStringLiteral("listFid")},
        {QStringLiteral("tasksStats"), QStringLiteral("firestoreID"),
         s({"firestoreID", "date", "isdoneToday", "stepsDoneToday"}), QStringLiteral("taskId"),
         QStringLiteral("tasks"), QStringLiteral("taskFid")},
    };
}

// Queues (table, key) with its revision raised by one; nothing for a null or empty key.
QString recordStep(const SyncTable& t, const QString& alias) {
    // The key expression is pasted in wherever the key is needed, so it may be a plain column or a
    // subquery. The primary key (tbl, k) makes the REPLACE overwrite the existing entry: a key not
    // yet queued gets 0 + 1 = 1, one queued at 4 gets 5.
    const QString k = t.keyExpr(alias);
    return QStringLiteral("INSERT OR REPLACE INTO syncOutbox(tbl, k, rev) SELECT '") + t.table +
           QStringLiteral("', ") + k +
           QStringLiteral(", COALESCE((SELECT rev FROM syncOutbox WHERE tbl = '") + t.table +
           QStringLiteral("' AND k = ") + k + QStringLiteral("), 0) + 1 WHERE ") + k +
           QStringLiteral(" IS NOT NULL AND ") + k + QStringLiteral(" != '';");
}
}  // namespace

// Built on the first call and then kept for the life of the process, so references and iterators
// into it stay valid across awaits.
const QList<SyncTable>& syncTables() {
    static const QList<SyncTable> tables = makeSyncTables();
    return tables;
}

std::optional<SyncTable> syncTableNamed(const QString& table) {
    for (const SyncTable& t : syncTables()) {
        if (t.table == table)
            return t;
    }
    return std::nullopt;
}

std::optional<SyncTable> SyncTable::parent() const {
    if (parentTable.isEmpty())
        return std::nullopt;
    return syncTableNamed(parentTable);
}

QString SyncTable::keyExpr(const QString& alias) const {
    if (table == QStringLiteral("tasksStats")) {
        // Task key T1 and day D give T1_D, so rows of one task on the same day share one key. The
        // day is the first ten characters of the date text. If the task row is gone, the subquery
        // is NULL, the whole key becomes NULL and recordStep queues nothing; statistics must
        // therefore be deleted before their task for the deletion to be recorded.
        return QStringLiteral("(SELECT firestoreID FROM tasks WHERE id = ") + alias +
               QStringLiteral(".taskId) || '_' || substr(") + alias +
               QStringLiteral(".date, 1, 10)");
    }
    return alias + QLatin1Char('.') + keyColumn;
}

// The contains checks matter for tasksStats, whose key column is also a data column: the result is
// firestoreID, date, isdoneToday, stepsDoneToday, taskId.
QStringList SyncTable::watchedColumns() const {
    QStringList watched{keyColumn};
    for (const QString& c : columns) {
        if (!watched.contains(c))
            watched.append(c);
    }
    if (!parentColumn.isEmpty() && !watched.contains(parentColumn))
        watched.append(parentColumn);
    return watched;
}

QString SyncTable::documentId(const QString& key) {
    QString id = key;
    return id.replace(QLatin1Char('/'), QLatin1Char('_'));
}

bool SyncTable::namesDocument(const QString& key) {
    // The tests look at the id, not the key, because replacing "/" can create a reserved form:
    // "/_x__" becomes "__x__" and is refused.
    const QString id = documentId(key);
    if (id.isEmpty() || id == QStringLiteral(".") || id == QStringLiteral(".."))
        return false;
    // The length test keeps "__" and "___" valid: they start and end with two underscores, but the
    // two pairs overlap.
    if (id.size() >= 4 && id.startsWith(QStringLiteral("__")) && id.endsWith(QStringLiteral("__")))
        return false;
    // The limit is in bytes, not characters: 600 characters of three bytes each make 1,800 and are
    // refused.
    return id.toUtf8().size() <= 1500;
}

// Each statement can be run again without harm, and a rerun leaves the applying flag as it is. It
// also leaves an existing trigger as it is, so after a change to a table's columns the old
// triggers must be dropped before the new text takes effect.
QStringList syncSchemaStatements() {
    QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS syncOutbox(tbl TEXT NOT NULL, k TEXT NOT NULL, "
                       "rev INTEGER NOT NULL DEFAULT 1, PRIMARY KEY(tbl, k))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS syncFlags(id INTEGER PRIMARY KEY, applying "
                       "INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("INSERT OR IGNORE INTO syncFlags(id, applying) VALUES(0, 0)"),
    };
    for (const SyncTable& t : syncTables()) {
        const QString prefix = QStringLiteral("CREATE TRIGGER IF NOT EXISTS sync_") + t.table;
        statements.append(prefix + QStringLiteral("_ins AFTER INSERT ON ") + t.table +
                          QStringLiteral(" WHEN ") + kGuard + QStringLiteral(" BEGIN ") +
                          recordStep(t, QStringLiteral("NEW")) + QStringLiteral(" END"));
        QStringList changed;
        for (const QString& c : t.watchedColumns()) {
            // IS NOT treats NULL as an ordinary value, so a change from NULL to text counts and
            // NULL to NULL does not. With != the first case would give NULL and be missed.
            changed.append(QStringLiteral("OLD.") + c + QStringLiteral(" IS NOT NEW.") + c);
        }
        // Both keys are recorded, so a row whose key changes from A to B queues A as well as B.
        // When the key stays the same, the entry is raised twice, for example from 3 to 5.
        statements.append(prefix + QStringLiteral("_upd AFTER UPDATE ON ") + t.table +
                          QStringLiteral(" WHEN ") + kGuard + QStringLiteral(" AND (") +
                          changed.join(QStringLiteral(" OR ")) + QStringLiteral(") BEGIN ") +
                          recordStep(t, QStringLiteral("OLD")) + QLatin1Char(' ') +
                          recordStep(t, QStringLiteral("NEW")) + QStringLiteral(" END"));
        // After a delete only OLD exists; the outbox then holds a key that has no local row.
        statements.append(prefix + QStringLiteral("_del AFTER DELETE ON ") + t.table +
                          QStringLiteral(" WHEN ") + kGuard + QStringLiteral(" BEGIN ") +
                          recordStep(t, QStringLiteral("OLD")) + QStringLiteral(" END"));
    }
    return statements;
}

// The names must match the prefix and suffixes used in syncSchemaStatements, for example
// sync_tasks_upd.
QStringList syncTriggerNames() {
    QStringList names;
    for (const SyncTable& t : syncTables()) {
        for (const char* kind : {"_ins", "_upd", "_del"}) {
            names.append(QStringLiteral("sync_") + t.table + QString::fromLatin1(kind));
        }
    }
    return names;
}

}  // namespace brevola
