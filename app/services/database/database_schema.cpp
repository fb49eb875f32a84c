/*
 * Defines the tables and indices of the database and the callbacks that bring a file to the
 * current version. A new file gets everything from the column lists in makeColumns, while an older
 * one passes through the numbered steps of onUpgradeDatabase. Both paths end in createSyncSchema,
 * which adds what change capture needs, and onOpenDatabase runs it again when a piece is missing.
 * Table, index and most early upgrade failures reach the caller, whereas those of the change
 * capture setup are only printed.
 */
#include "services/database/database_schema.h"

#include "services/synchronization/sync_table.h"

#include "services/debug_console.h"

#include <qcoro/qcorofuture.h>
#include <QDebug>
#include <QHash>
#include <QSet>

namespace brevola {

namespace {
// AUTOINCREMENT keeps SQLite from giving the id of a deleted row to a later one, so a leftover
// reference such as steps.taskID cannot come to point at a different row.
const QString kRowId = QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL");

// These lists describe a new file only. A column added here reaches existing files only through a
// matching step in onUpgradeDatabase and a higher kDatabaseVersion. The helper puts the row id
// first in every list.
QHash<QString, QStringList> makeColumns() {
    auto s = [](std::initializer_list<const char*> names) {
        QStringList list{kRowId};
        for (const char* n : names) list.append(QString::fromLatin1(n));
        return list;
    };
    return {
        {QStringLiteral("categories"),
         s({"categoryID TEXT", "name TEXT", "categoriesOrdering INTEGER", "date TEXT",
            "iconKey TEXT"})},
        {QStringLiteral("tasks"), s({"firestoreID TEXT",
                                     "title TEXT",
                                     "text TEXT",
                                     "isdone TEXT",
                                     "date TEXT",
                                     "favorite INTEGER",
                                     "tobedone DATE",
                                     "category TEXT",
                                     "allTasksOrder INTEGER",
                                     "favoriteOrder INTEGER",
                                     "completedOrder INTEGER",
                                     "calendarOrder INTEGER",
                                     "categoryOrder INTEGER",
                                     "imagePath TEXT",
                                     "underlineIndex INTEGER",
                                     "boldIndex INTEGER",
                                     "alignIndex INTEGER",
                                     "repeatPatern TEXT",
                                     "repeatFrom DATE",
                                     "repeatUntil DATE",
                                     "pendingUpdate INTEGER DEFAULT 0",
                                     "howToAchieve TEXT",
                                     "calendarEventId TEXT"})},
        {QStringLiteral("steps"), s({"firestoreID TEXT", "text TEXT", "isdone TEXT", "time TEXT",
                                     "stepsOrder INTEGER", "taskID INTEGER"})},
        {QStringLiteral("lists"),
         s({"firestoreID TEXT", "title TEXT", "date TEXT", "isdone TEXT", "favorite INTEGER",
            "category TEXT", "listsOrder INTEGER", "categoryOrder INTEGER", "favoriteOrder INTEGER",
            "insights TEXT"})},
        {QStringLiteral("listItems"),
         s({"firestoreID TEXT", "text TEXT", "isdone TEXT", "time TEXT", "listsItemsOrder INTEGER",
            "listID INTEGER"})},
        {QStringLiteral("notes"),
         s({"firestoreID TEXT", "title TEXT", "delta TEXT", "date TEXT", "category TEXT",
            "notesOrder INTEGER", "favoriteOrder INTEGER", "favorite INTEGER", "canvaColor TEXT"})},
        {QStringLiteral("events"),
         s({"firestoreID TEXT", "title TEXT", "startDate TEXT", "endDate TEXT", "startTime TEXT",
            "endTime TEXT", "eventType INTEGER", "calendarEventId TEXT"})},
        {QStringLiteral("themes"),
         s({"firestoreID TEXT", "user TEXT", "name TEXT", "primaryColor INTEGER",
            "fontColor INTEGER", "background INTEGER", "opacity DOUBLE", "themesOrder INTEGER",
            "fontFamily TEXT", "alternativeAppbar INTEGER DEFAULT 0"})},
        {QStringLiteral("tasksStats"),
         s({"firestoreID TEXT", "date TEXT", "isdoneToday TEXT", "stepsDoneToday TEXT",
            "pendingUpdate INTEGER", "taskId INTEGER"})},
    };
}

const QHash<QString, QStringList>& tableColumns() {
    static const QHash<QString, QStringList> columns = makeColumns();
    return columns;
}

QCoro::Task<void> run(SqlExecutor db, QString sql) {
    auto f = db.execute(sql);
    co_await f;
}

// There is no IF NOT EXISTS in the statement, so creating a table that is already there throws.
// Upgrade steps that may meet an existing table use createTableIgnoringFailure instead.
QCoro::Task<void> createTable(SqlExecutor db, QString table) {
    const QString sql = createTableStatement(table);
    auto f = db.execute(sql);
    co_await f;
}

// An upgrade statement whose failure is only ignored (the column or table may exist).
QCoro::Task<void> runIgnoringFailure(SqlExecutor db, QString sql) {
    // SQLite has no "add column if absent", so adding a column that exists ends in an error, which
    // is dropped here. Other statement errors are dropped the same way, so use this only where a
    // failure may be passed over.
    try {
        auto f = db.execute(sql);
        co_await f;
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> createTableIgnoringFailure(SqlExecutor db, QString table) {
    const QString sql = createTableStatement(table);
    auto step = runIgnoringFailure(db, sql);
    co_await step;
}

// True when the outbox, the flag table and every change trigger are present.
QCoro::Task<bool> syncSchemaComplete(SqlExecutor db) {
    // In LIKE a bare underscore matches any one character. Escaped, it stands for itself, so a
    // trigger has to start with "sync_" and a name such as "syncX" does not match.
    const QString sql = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE (type = 'trigger' AND name LIKE 'sync\\_%' "
        "ESCAPE '\\') OR (type = 'table' AND name IN ('syncOutbox', 'syncFlags'))");
    auto f = db.rawQuery(sql);
    const SqlRows rows = co_await f;
    QSet<QString> present;
    for (const SqlRow& row : rows) present.insert(row.value(QStringLiteral("name")).toString());
    // Only absence counts: further triggers with the same prefix do not make the schema
    // incomplete.
    QStringList wanted = syncTriggerNames();
    wanted << QStringLiteral("syncOutbox") << QStringLiteral("syncFlags");
    for (const QString& name : wanted) {
        if (!present.contains(name))
            co_return false;
    }
    // This runs only once syncFlags is known to exist, because selecting from a missing table
    // would throw. The row with id 0 is the one clearTables updates, and without it that update
    // would change nothing.
    const QString flagSql = QStringLiteral("SELECT 1 FROM syncFlags WHERE id = 0");
    auto flag = db.rawQuery(flagSql);
    const SqlRows flagRows = co_await flag;
    co_return !flagRows.isEmpty();
}
}  // namespace

const QStringList& contentTables() {
    static const QStringList tables{
        QStringLiteral("categories"), QStringLiteral("tasks"),     QStringLiteral("steps"),
        QStringLiteral("lists"),      QStringLiteral("listItems"), QStringLiteral("notes"),
        QStringLiteral("events"),     QStringLiteral("themes"),    QStringLiteral("tasksStats")};
    return tables;
}

// For "steps" this gives "CREATE TABLE steps(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
// firestoreID TEXT, ...)". The name must be one of contentTables(): any other has no columns, and
// SQLite rejects the empty parentheses.
QString createTableStatement(const QString& table) {
    return QStringLiteral("CREATE TABLE ") + table + QLatin1Char('(') +
           tableColumns().value(table).join(QStringLiteral(", ")) + QLatin1Char(')');
}

const QStringList& indexStatements() {
    // IF NOT EXISTS lets the list run again on a file that already has some of the indices. The
    // one on tasksStats leads with taskId, so it serves lookups by task alone as well as by task
    // and date.
    static const QStringList statements{
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_steps_taskID ON steps(taskID);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_listItems_listID ON listItems(listID);"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_stats_taskId_date ON tasksStats(taskId, date);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tasks_firestoreID ON tasks(firestoreID);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_lists_firestoreID ON lists(firestoreID);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_notes_firestoreID ON notes(firestoreID);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_events_firestoreID ON events(firestoreID);"),
    };
    return statements;
}

QCoro::Task<void> createIndices(SqlExecutor db) {
    for (const QString& sql : indexStatements()) {
        auto f = db.execute(sql);
        co_await f;
    }
}

QCoro::Task<void> createSyncSchema(SqlExecutor db) {
    try {
        for (const SyncTable& t : syncTables()) {
            const QString info = QStringLiteral("PRAGMA table_info(") + t.table + QLatin1Char(')');
            auto f = db.rawQuery(info);
            const SqlRows rows = co_await f;
            QSet<QString> present;
            for (const SqlRow& row : rows) {
                present.insert(row.value(QStringLiteral("name")).toString());
            }
            for (const QString& column : t.watchedColumns()) {
                if (present.contains(column))
                    continue;
                // The column is added by name alone. Without a declared type SQLite applies no
                // conversion to what is stored in it.
                const QString sql = QStringLiteral("ALTER TABLE ") + t.table +
                                    QStringLiteral(" ADD ") + column + QLatin1Char(';');
                auto add = db.execute(sql);
                co_await add;
            }
        }
        for (const QString& sql : syncSchemaStatements()) {
            auto f = db.execute(sql);
            co_await f;
        }
    } catch (const std::exception& e) {
        // The open goes on without complete change capture. As long as a trigger, one of the two
        // tables or the flag row is missing, onOpenDatabase finds the gap and runs this function
        // again.
        debugPrint(QStringLiteral("[sync] schema setup failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> configureDatabase(SqlExecutor db) {
    const QString tempStore = QStringLiteral("PRAGMA temp_store = MEMORY");
    auto a = db.execute(tempStore);
    co_await a;
    const QString journal = QStringLiteral("PRAGMA journal_mode = WAL");
    auto b = db.rawQuery(journal);
    co_await b;
    // With WAL, NORMAL keeps the file consistent after a power cut, though the last commits may be
    // lost. In return, a commit does not have to wait for a sync to disk.
    const QString synchronous = QStringLiteral("PRAGMA synchronous = NORMAL");
    auto c = db.execute(synchronous);
    co_await c;
    // A negative size counts in KiB, so this allows about 8 MB of pages. A positive 8000 would
    // mean 8000 pages.
    const QString cache = QStringLiteral("PRAGMA cache_size = -8000");
    auto d = db.execute(cache);
    co_await d;
    const QString mmap = QStringLiteral("PRAGMA mmap_size = 67108864");
    auto e = db.rawQuery(mmap);
    co_await e;
}

QCoro::Task<void> onCreateDatabase(SqlExecutor db, int /*version*/) {
    // Each statement is awaited: a failed CREATE fails the open (and its transaction) rather
    // than leaving a file that claims the current version without all of its tables.
    for (const QString& table : contentTables()) {
        auto step = createTable(db, table);
        co_await step;
    }
    // Indices name columns of the tables, and change capture inspects the tables and adds triggers
    // to them, so both have to wait until all tables exist.
    auto indices = createIndices(db);
    co_await indices;
    auto sync = createSyncSchema(db);
    co_await sync;
}

// Every step compares with the version the file had at the start, and the steps run in rising
// order. A file at version 17 skips everything up to "v < 18" and then runs the steps for 18, 19,
// 20 and 21. A new step goes at the end, with the next number.
QCoro::Task<void> onUpgradeDatabase(SqlExecutor db, int v, int /*newVersion*/) {
    // The lambda captures db by reference but is no coroutine itself: run() takes its own copies
    // of the executor and the text before it first suspends.
    const auto step = [&db](const char* sql) {
        return run(db, QString::fromLatin1(sql));
    };
    const auto tolerant = [&db](const char* sql) {
        return runIgnoringFailure(db, QString::fromLatin1(sql));
    };
    if (v < 2) {
        auto s = step("ALTER TABLE tasks ADD imagePath TEXT;");
        co_await s;
    }
    if (v < 3) {
        auto a = step("ALTER TABLE tasks ADD underlineIndex INTEGER;");
        co_await a;
        auto b = step("ALTER TABLE tasks ADD boldIndex INTEGER;");
        co_await b;
        auto c = step("ALTER TABLE tasks ADD alignIndex INTEGER;");
        co_await c;
    }
    if (v < 4) {
        // The table is built from today's column list, not from that of version 4, so it already
        // has calendarEventId. That is why the step for version 19 must tolerate the column being
        // there.
        auto s = createTable(db, QStringLiteral("events"));
        co_await s;
    }
    if (v < 5) {
        auto a = step("ALTER TABLE tasks ADD repeatPatern TEXT;");
        co_await a;
        // The new column has to exist before it is filled. Tasks whose "repeat" is 1 become tasks
        // repeating on all seven days, and the others keep NULL. The column "repeat" is not in
        // makeColumns, so this statement fits only files from before version 5.
        auto b = step(
            "UPDATE tasks SET repeatPatern = "
            "'MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY' WHERE repeat = 1;");
        co_await b;
        auto c = step("DROP TABLE IF EXISTS repeat;");
        co_await c;
    }
    if (v < 6) {
        auto s = step("ALTER TABLE notes ADD favoriteOrder INTEGER;");
        co_await s;
    }
    if (v < 7) {
        auto s = step("ALTER TABLE tasks ADD pendingUpdate INTEGER DEFAULT 0;");
        co_await s;
    }
    if (v < 8) {
        auto s = step("ALTER TABLE themes ADD fontFamily TEXT;");
        co_await s;
    }
    if (v < 9) {
        auto s = step("ALTER TABLE categories ADD iconKey TEXT;");
        co_await s;
    }
    if (v < 10) {
        auto s = step("ALTER TABLE notes ADD canvaColor TEXT;");
        co_await s;
    }
    // Versions 10 to 14 share this step, as no separate ones exist for 11 to 14. If tasksStats is
    // already there, the CREATE fails and the existing table is kept with its rows.
    if (v < 15) {
        auto a = tolerant("ALTER TABLE tasks ADD repeatFrom DATE;");
        co_await a;
        auto b = tolerant("ALTER TABLE tasks ADD repeatUntil DATE;");
        co_await b;
        auto c = createTableIgnoringFailure(db, QStringLiteral("tasksStats"));
        co_await c;
    }
    if (v < 16) {
        // The step above must come first, because one index is on tasksStats. Failures are not
        // ignored here, so a missing table or column makes the upgrade fail.
        auto s = createIndices(db);
        co_await s;
    }
    if (v < 17) {
        auto s = tolerant("ALTER TABLE tasks ADD howToAchieve TEXT;");
        co_await s;
    }
    if (v < 18) {
        auto s = tolerant("ALTER TABLE lists ADD insights TEXT;");
        co_await s;
    }
    if (v < 19) {
        auto a = tolerant("ALTER TABLE tasks ADD calendarEventId TEXT;");
        co_await a;
        auto b = tolerant("ALTER TABLE events ADD calendarEventId TEXT;");
        co_await b;
    }
    if (v < 20) {
        // Because of the default, rows that already exist read 0 in the new column rather than
        // NULL.
        auto s = tolerant("ALTER TABLE themes ADD COLUMN alternativeAppbar INTEGER DEFAULT 0;");
        co_await s;
    }
    if (v < 21) {
        // This comes last, when the earlier steps have added their tables and columns, so that
        // only watched columns still missing are added.
        auto s = createSyncSchema(db);
        co_await s;
    }
}

QCoro::Task<void> onOpenDatabase(SqlExecutor db) {
    // Any missing piece of the change capture (a dropped trigger, the flag row) is put back;
    // the statements only create what is absent.
    auto check = syncSchemaComplete(db);
    const bool complete = co_await check;
    if (!complete) {
        // createSyncSchema catches its own failures, so an unsuccessful repair does not keep the
        // database from opening.
        auto repair = createSyncSchema(db);
        co_await repair;
    }
}

}  // namespace brevola
