#include "services/database/database_schema.h"
#include "tests/app/database/database_fixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QMap>
#include <QSet>

namespace brevola {
namespace {

using test::DatabaseTest;

// The schema of a current file, statement for statement, as the stored schema keeps it
// (without "IF NOT EXISTS" and the closing semicolon).
const QMap<QString, QString> kExpectedTablesAndIndices{
    {"categories",
     "CREATE TABLE categories(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, categoryID TEXT, "
     "name TEXT, categoriesOrdering INTEGER, date TEXT, iconKey TEXT)"},
    {"tasks",
     "CREATE TABLE tasks(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
     "title TEXT, text TEXT, isdone TEXT, date TEXT, favorite INTEGER, tobedone DATE, category "
     "TEXT, allTasksOrder INTEGER, favoriteOrder INTEGER, completedOrder INTEGER, calendarOrder "
     "INTEGER, categoryOrder INTEGER, imagePath TEXT, underlineIndex INTEGER, boldIndex INTEGER, "
     "alignIndex INTEGER, repeatPatern TEXT, repeatFrom DATE, repeatUntil DATE, pendingUpdate "
     "INTEGER DEFAULT 0, howToAchieve TEXT, calendarEventId TEXT)"},
    {"steps",
     "CREATE TABLE steps(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, text "
     "TEXT, isdone TEXT, time TEXT, stepsOrder INTEGER, taskID INTEGER)"},
    {"lists",
     "CREATE TABLE lists(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, title "
     "TEXT, date TEXT, isdone TEXT, favorite INTEGER, category TEXT, listsOrder INTEGER, "
     "categoryOrder INTEGER, favoriteOrder INTEGER, insights TEXT)"},
    {"listItems",
     "CREATE TABLE listItems(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
     "text TEXT, isdone TEXT, time TEXT, listsItemsOrder INTEGER, listID INTEGER)"},
    {"notes",
     "CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, title "
     "TEXT, delta TEXT, date TEXT, category TEXT, notesOrder INTEGER, favoriteOrder INTEGER, "
     "favorite INTEGER, canvaColor TEXT)"},
    {"events",
     "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, title "
     "TEXT, startDate TEXT, endDate TEXT, startTime TEXT, endTime TEXT, eventType INTEGER, "
     "calendarEventId TEXT)"},
    {"themes",
     "CREATE TABLE themes(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, user "
     "TEXT, name TEXT, primaryColor INTEGER, fontColor INTEGER, background INTEGER, opacity "
     "DOUBLE, themesOrder INTEGER, fontFamily TEXT, alternativeAppbar INTEGER DEFAULT 0)"},
    {"tasksStats",
     "CREATE TABLE tasksStats(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
     "date TEXT, isdoneToday TEXT, stepsDoneToday TEXT, pendingUpdate INTEGER, taskId INTEGER)"},
    {"idx_steps_taskID", "CREATE INDEX idx_steps_taskID ON steps(taskID)"},
    {"idx_listItems_listID", "CREATE INDEX idx_listItems_listID ON listItems(listID)"},
    {"idx_stats_taskId_date", "CREATE INDEX idx_stats_taskId_date ON tasksStats(taskId, date)"},
    {"idx_tasks_firestoreID", "CREATE INDEX idx_tasks_firestoreID ON tasks(firestoreID)"},
    {"idx_lists_firestoreID", "CREATE INDEX idx_lists_firestoreID ON lists(firestoreID)"},
    {"idx_notes_firestoreID", "CREATE INDEX idx_notes_firestoreID ON notes(firestoreID)"},
    {"idx_events_firestoreID", "CREATE INDEX idx_events_firestoreID ON events(firestoreID)"},
    {"syncOutbox",
     "CREATE TABLE syncOutbox(tbl TEXT NOT NULL, k TEXT NOT NULL, rev INTEGER NOT NULL DEFAULT "
     "1, PRIMARY KEY(tbl, k))"},
    {"syncFlags",
     "CREATE TABLE syncFlags(id INTEGER PRIMARY KEY, applying INTEGER NOT NULL DEFAULT 0)"},
};

// The row with id 0 has to exist for a trigger to fire. Without it the subquery yields NULL, NULL
// = 0 is NULL, and the WHEN clause counts that as false, so changes would go unrecorded without an
// error.
const char* kGuard = "(SELECT applying FROM syncFlags WHERE id = 0) = 0";

// The record step of a trigger, written out from its template.
QString record(const QString& table, const QString& key) {
    // The first change to a key finds no outbox row, so COALESCE gives 0 and rev becomes 1; the
    // next change reads 1 and writes 2. OR REPLACE relies on the primary key (tbl, k) to keep a
    // single row per key. The closing WHERE makes the SELECT return no row when the key is null or
    // empty, so a row without a key queues nothing.
    return "INSERT OR REPLACE INTO syncOutbox(tbl, k, rev) SELECT '" + table + "', " + key +
           ", COALESCE((SELECT rev FROM syncOutbox WHERE tbl = '" + table + "' AND k = " + key +
           "), 0) + 1 WHERE " + key + " IS NOT NULL AND " + key + " != '';";
}

// Maps each name to its stored statement. The sql IS NOT NULL condition drops the automatic
// indices, such as the one behind the primary key of syncOutbox, and the name filter drops
// internal tables such as sqlite_sequence, which AUTOINCREMENT brings in. As the result is sorted
// by name, two schemas compare equal whatever order their parts were created in.
QMap<QString, QString> schemaOf(const SqlExecutor& db) {
    QMap<QString, QString> schema;
    const SqlRows rows = sqltest::wait(db.rawQuery(
        "SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'"));
    for (const SqlRow& row : rows) {
        schema.insert(row.value("name").toString(), row.value("sql").toString());
    }
    return schema;
}

// The comparison is by exact text, so a reordered column or a changed space in a statement fails
// here even where SQLite would treat both forms alike.
TEST_F(DatabaseTest, AFreshFileHasTheCurrentSchemaStatementForStatement) {
    const SqlDatabase database = db();
    EXPECT_EQ(sqltest::wait(database.version()), 21);
    const QMap<QString, QString> schema = schemaOf(database);

    // A name missing from the file reads as an empty string, so it fails this comparison with its
    // name in the message and needs no separate check.
    for (auto it = kExpectedTablesAndIndices.cbegin(); it != kExpectedTablesAndIndices.cend();
         ++it) {
        EXPECT_EQ(schema.value(it.key()), it.value()) << it.key().toStdString();
    }

    const QString tasksKey = "NEW.firestoreID";
    // An insert trigger has only a NEW row, hence the single record step.
    EXPECT_EQ(schema.value("sync_tasks_ins"),
              "CREATE TRIGGER sync_tasks_ins AFTER INSERT ON tasks WHEN " + QString(kGuard) +
                  " BEGIN " + record("tasks", tasksKey) + " END");
    // IS NOT is used in place of != because it treats NULL as an ordinary value: a text going from
    // NULL to 'x' counts as a change, whereas != would yield NULL and miss it. Both the old and
    // the new key are recorded, so a row whose firestoreID changes leaves an entry under each.
    // When the key stays the same, both steps hit one outbox row and its rev rises by 2.
    EXPECT_EQ(schema.value("sync_steps_upd"),
              "CREATE TRIGGER sync_steps_upd AFTER UPDATE ON steps WHEN " + QString(kGuard) +
                  " AND (OLD.firestoreID IS NOT NEW.firestoreID OR OLD.text IS NOT NEW.text OR "
                  "OLD.isdone IS NOT NEW.isdone OR OLD.time IS NOT NEW.time OR OLD.stepsOrder IS "
                  "NOT NEW.stepsOrder OR OLD.taskID IS NOT NEW.taskID) BEGIN " +
                  record("steps", "OLD.firestoreID") + " " + record("steps", "NEW.firestoreID") +
                  " END");
    // Columns absent from this list do not queue a task when they change alone: id, imagePath,
    // pendingUpdate and calendarEventId. The order matters too, because the joined text has to
    // equal the trigger's condition.
    QStringList taskChanges;
    for (const char* c :
         {"firestoreID",    "title",         "text",          "isdone",         "date",
          "favorite",       "tobedone",      "category",      "allTasksOrder",  "favoriteOrder",
          "completedOrder", "calendarOrder", "categoryOrder", "underlineIndex", "boldIndex",
          "alignIndex",     "repeatPatern",  "repeatFrom",    "repeatUntil",    "howToAchieve"}) {
        // One arg() call fills both places, so title becomes "OLD.title IS NOT NEW.title".
        taskChanges.append(QString("OLD.%1 IS NOT NEW.%1").arg(c));
    }
    EXPECT_EQ(schema.value("sync_tasks_upd"),
              "CREATE TRIGGER sync_tasks_upd AFTER UPDATE ON tasks WHEN " + QString(kGuard) +
                  " AND (" + taskChanges.join(" OR ") + ") BEGIN " +
                  record("tasks", "OLD.firestoreID") + " " + record("tasks", "NEW.firestoreID") +
                  " END");
    // The key of a statistics row is built, not read from its own firestoreID: a row of task 't1'
    // dated '2024-01-01T10:00:00.000' gets 't1_2024-01-01'. If the task no longer exists the
    // subquery is NULL, joining with || keeps it NULL, and the record step then skips the row.
    const auto statsKeyOf = [](const QString& alias) -> QString {
        return "(SELECT firestoreID FROM tasks WHERE id = " + alias + ".taskId) || '_' || substr(" +
               alias + ".date, 1, 10)";
    };
    // The key column is watched once although it is also a mirrored column.
    EXPECT_EQ(schema.value("sync_tasksStats_upd"),
              "CREATE TRIGGER sync_tasksStats_upd AFTER UPDATE ON tasksStats WHEN " +
                  QString(kGuard) +
                  " AND (OLD.firestoreID IS NOT NEW.firestoreID OR OLD.date IS NOT NEW.date OR "
                  "OLD.isdoneToday IS NOT NEW.isdoneToday OR OLD.stepsDoneToday IS NOT "
                  "NEW.stepsDoneToday OR OLD.taskId IS NOT NEW.taskId) BEGIN " +
                  record("tasksStats", statsKeyOf("OLD")) + " " +
                  record("tasksStats", statsKeyOf("NEW")) + " END");
    const QString statsKey = statsKeyOf("OLD");
    // After a delete only OLD can be read, so the key comes from the row that has just gone. The
    // task it belongs to still has to be there for the lookup to succeed.
    EXPECT_EQ(schema.value("sync_tasksStats_del"),
              "CREATE TRIGGER sync_tasksStats_del AFTER DELETE ON tasksStats WHEN " +
                  QString(kGuard) + " BEGIN " + record("tasksStats", statsKey) + " END");
    // Categories are recorded under categoryID, as their table has no firestoreID column.
    EXPECT_EQ(schema.value("sync_categories_del"),
              "CREATE TRIGGER sync_categories_del AFTER DELETE ON categories WHEN " +
                  QString(kGuard) + " BEGIN " + record("categories", "OLD.categoryID") + " END");

    // Nothing more than the tables, indices and 27 triggers.
    int triggers = 0;
    // This is the reverse of the first loop: that one finds missing or altered statements, this
    // one finds tables and indices nobody listed. Names that start with sync_ are only counted, so
    // a trigger whose text is not compared above is covered by the total alone.
    for (const QString& name : schema.keys()) {
        if (name.startsWith("sync_")) {
            ++triggers;
        } else {
            EXPECT_TRUE(kExpectedTablesAndIndices.contains(name)) << name.toStdString();
        }
    }
    // Nine data tables times the three suffixes seen above, ins, upd and del, give 27.
    EXPECT_EQ(triggers, 27);
    // The trigger guard reads exactly this row, so a new file has to be created with it.
    EXPECT_EQ(query(database, "SELECT applying FROM syncFlags WHERE id = 0").size(), 1);
}

// Two callers who ask before the open has finished share its outcome, be it an error or a
// connection, and an error is not kept for callers who come later.
TEST_F(DatabaseTest, CallersShareOneOpenAndAFailedOpenIsRetried) {
    // The databases folder cannot be made: a file stands in its place.
    QFile blocker(QFileInfo(databasePath()).absolutePath());
    // Opening for writing creates an empty file at the folder's own path, which is enough to make
    // creating the folder fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Both requests are made before either is awaited, so the second one arrives while the first
    // is still held by the test. Awaiting them one after the other would exercise a retry instead
    // of a shared open.
    auto first = database();
    auto second = database();
    EXPECT_THROW(test::waitFor(std::move(first)), std::exception);
    EXPECT_THROW(test::waitFor(std::move(second)), std::exception);

    // With the obstacle gone, the next request has to start afresh. Had the earlier failure been
    // stored, the third and fourth calls would throw as well.
    ASSERT_TRUE(QFile::remove(blocker.fileName()));
    auto third = database();
    auto fourth = database();
    const SqlDatabase a = test::waitFor(std::move(third));
    const SqlDatabase b = test::waitFor(std::move(fourth));
    sqltest::wait(a.execute("CREATE TEMP TABLE marker(x)"));
    // A temporary table lives in its connection only: b is the same open.
    EXPECT_NO_THROW(sqltest::wait(b.execute("INSERT INTO marker VALUES (1)")));
}

// The file keeps its version number of 21 throughout, so the repair cannot depend on an upgrade
// step being due; it has to happen on an ordinary open.
TEST_F(DatabaseTest, MissingChangeCaptureIsRebuiltAtTheNextOpen) {
    SqlDatabase database = db();
    exec(database, "DROP TRIGGER sync_steps_del");
    exec(database, "DROP TRIGGER sync_tasks_ins");
    // Removing the flag row is a quieter kind of damage than a dropped trigger: the remaining
    // triggers still exist, but their guard no longer holds and they record nothing.
    exec(database, "DELETE FROM syncFlags");
    // The repair belongs to opening, so the shared connection must be closed for the next db() to
    // open the file again.
    test::waitFor(closeDatabase());

    const QMap<QString, QString> schema = schemaOf(db());
    EXPECT_TRUE(schema.contains("sync_steps_del"));
    EXPECT_TRUE(schema.contains("sync_tasks_ins"));
    EXPECT_EQ(query(db(), "SELECT applying FROM syncFlags WHERE id = 0").size(), 1);
}

// Builds a file as an older version left it: the first schema, then the upgrade steps up to
// the given version, with one row in each table made under the first schema.
void buildOlderFile(test::DatabaseTest& t, SqlDatabase raw, int version) {
    // Differences from today's tables that the upgrade has to bridge include an integer repeat
    // column on tasks, a separate table also called repeat, and notes without favoriteOrder. There
    // are no indices, no statistics, no events and no sync tables yet.
    const QStringList first{
        "CREATE TABLE categories(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, categoryID TEXT, "
        "name TEXT, categoriesOrdering INTEGER, date TEXT)",
        "CREATE TABLE tasks(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
        "title TEXT, text TEXT, isdone TEXT, date TEXT, favorite INTEGER, tobedone DATE, "
        "category TEXT, allTasksOrder INTEGER, favoriteOrder INTEGER, completedOrder INTEGER, "
        "calendarOrder INTEGER, categoryOrder INTEGER, repeat INTEGER)",
        "CREATE TABLE steps(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
        "text TEXT, isdone TEXT, time TEXT, stepsOrder INTEGER, taskID INTEGER)",
        "CREATE TABLE lists(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
        "title TEXT, date TEXT, isdone TEXT, favorite INTEGER, category TEXT, listsOrder "
        "INTEGER, categoryOrder INTEGER, favoriteOrder INTEGER)",
        "CREATE TABLE listItems(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
        "text TEXT, isdone TEXT, time TEXT, listsItemsOrder INTEGER, listID INTEGER)",
        "CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
        "title TEXT, delta TEXT, date TEXT, category TEXT, notesOrder INTEGER, favorite INTEGER)",
        "CREATE TABLE themes(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
        "user TEXT, name TEXT, primaryColor INTEGER, fontColor INTEGER, background INTEGER, "
        "opacity DOUBLE, themesOrder INTEGER)",
        "CREATE TABLE repeat(id INTEGER PRIMARY KEY, taskID INTEGER)",
    };
    for (const QString& sql : first) t.exec(raw, sql);
    t.exec(raw,
           "INSERT INTO categories(categoryID, name, categoriesOrdering, date) "
           "VALUES('c1', 'Home', 0, '2021-03-05 10:00:00.000')");
    // With repeat set to 1, this row is one the version 5 step rewrites into a weekday list. It is
    // the first task, so it gets id 1, the taskID that the step inserted next refers to.
    t.exec(raw,
           "INSERT INTO tasks(firestoreID, title, text, isdone, date, favorite, tobedone, "
           "category, allTasksOrder, favoriteOrder, completedOrder, calendarOrder, "
           "categoryOrder, repeat) VALUES('t1', 'Water', 'plants', 'false', "
           "'2021-03-05T10:00:00.000', 0, '05/03/2021', 'c1', 0, 0, 0, 0, 0, 1)");
    t.exec(raw,
           "INSERT INTO steps(firestoreID, text, isdone, time, stepsOrder, taskID) "
           "VALUES('s1', 'fill can', 'true', '2021-03-05T10:00:00.000', 0, 1)");
    t.exec(raw,
           "INSERT INTO lists(firestoreID, title, date, isdone, favorite, category, "
           "listsOrder, categoryOrder, favoriteOrder) VALUES('l1', 'Shop', "
           "'2021-03-05T10:00:00.000', 'false', 1, '', 0, 0, 0)");
    t.exec(raw,
           "INSERT INTO notes(firestoreID, title, delta, date, category, notesOrder, "
           "favorite) VALUES('n1', 'Idea', '[]', '2021-03-05T10:00:00.000', '', 0, 0)");
    // The colour values are above 2147483647, the largest signed 32-bit integer, so they need the
    // 64-bit integers SQLite stores.
    t.exec(raw,
           "INSERT INTO themes(firestoreID, name, primaryColor, fontColor, background, "
           "opacity, themesOrder) VALUES('th1', 'Dark', 4278190080, 4294967295, 4278190080, "
           "1.0, 0)");
    // Entries have to stay in ascending order, since the loop below stops at the first one beyond
    // the wanted version. Versions 11 to 14 have no entry, so a file built for 14 differs from one
    // built for 10 only in its version number. In the version 5 entry the column must be added
    // before the UPDATE can fill it, and the DROP removes the repeat table while the repeat column
    // on tasks stays.
    const QList<std::pair<int, QStringList>> steps{
        {2, {"ALTER TABLE tasks ADD imagePath TEXT;"}},
        {3,
         {"ALTER TABLE tasks ADD underlineIndex INTEGER;",
          "ALTER TABLE tasks ADD boldIndex INTEGER;", "ALTER TABLE tasks ADD alignIndex INTEGER;"}},
        {4,
         {"CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, firestoreID TEXT, "
          "title TEXT, startDate TEXT, endDate TEXT, startTime TEXT, endTime TEXT, eventType "
          "INTEGER, calendarEventId TEXT)"}},
        {5,
         {"ALTER TABLE tasks ADD repeatPatern TEXT;",
          "UPDATE tasks SET repeatPatern = "
          "'MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY' WHERE repeat = 1;",
          "DROP TABLE IF EXISTS repeat;"}},
        {6, {"ALTER TABLE notes ADD favoriteOrder INTEGER;"}},
        {7, {"ALTER TABLE tasks ADD pendingUpdate INTEGER DEFAULT 0;"}},
        {8, {"ALTER TABLE themes ADD fontFamily TEXT;"}},
        {9, {"ALTER TABLE categories ADD iconKey TEXT;"}},
        {10, {"ALTER TABLE notes ADD canvaColor TEXT;"}},
        {15,
         {"ALTER TABLE tasks ADD repeatFrom DATE;", "ALTER TABLE tasks ADD repeatUntil DATE;",
          kExpectedTablesAndIndices.value("tasksStats")}},
        {16, indexStatements()},
        {17, {"ALTER TABLE tasks ADD howToAchieve TEXT;"}},
        {18, {"ALTER TABLE lists ADD insights TEXT;"}},
        {19, {"ALTER TABLE tasks ADD calendarEventId TEXT;"}},
        {20, {"ALTER TABLE themes ADD COLUMN alternativeAppbar INTEGER DEFAULT 0;"}},
    };
    // For version 4 the entries 2, 3 and 4 run and entry 5 ends the loop; for version 1 none runs
    // and the first schema is left as it is.
    for (const auto& [reached, statements] : steps) {
        if (reached > version)
            break;
        for (const QString& sql : statements) t.exec(raw, sql);
    }
    t.exec(raw, "PRAGMA user_version = " + QString::number(version));
    // The file is handed over closed, so the app's own open is the sole connection when it
    // migrates.
    sqltest::wait(raw.close());
}

// Starting at 10 leaves the later upgrades to the code under test: statistics, indices, the added
// columns and change capture.
TEST_F(DatabaseTest, AVersion10FileMigratesToTheCurrentVersionKeepingItsRows) {
    buildOlderFile(*this, rawOpen(), 10);
    const SqlDatabase database = db();
    EXPECT_EQ(sqltest::wait(database.version()), 21);

    const SqlRows tasks = query(database, "SELECT * FROM tasks");
    // The size is asserted, not just expected, because first() must not be called on an empty
    // list.
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.first().value("title").toString(), "Water");
    // The weekday list was written while the file was being built, as version 5 lies below 10.
    // Here it shows that the later upgrades leave it alone.
    EXPECT_EQ(tasks.first().value("repeatPatern").toString(),
              "MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY");
    // Only the presence of the columns is checked; their values are null for a row older than they
    // are.
    for (const char* column : {"repeatFrom", "repeatUntil", "howToAchieve", "calendarEventId"}) {
        EXPECT_TRUE(tasks.first().contains(column)) << column;
    }
    // A column added without a default reads as null in existing rows, while one added with
    // DEFAULT 0 reads as 0, as the next check shows.
    EXPECT_TRUE(query(database, "SELECT insights FROM lists").first().value("insights").isNull());
    EXPECT_EQ(query(database, "SELECT alternativeAppbar FROM themes").first().at(0).toInt(), 0);
    // The tasks table was counted above, and listItems and events received no row, so neither
    // appears here.
    for (const char* table : {"categories", "steps", "lists", "notes", "themes"}) {
        EXPECT_EQ(query(database, QString("SELECT COUNT(*) FROM ") + table).first().at(0).toInt(),
                  1)
            << table;
    }
    const QMap<QString, QString> schema = schemaOf(database);
    // The full text can be compared because this table is created by one statement. A table
    // extended by ALTER TABLE keeps its added columns at the end, so its stored text differs from
    // that of a fresh file.
    EXPECT_EQ(schema.value("tasksStats"), kExpectedTablesAndIndices.value("tasksStats"));
    EXPECT_TRUE(schema.contains("idx_stats_taskId_date"));
    EXPECT_TRUE(schema.contains("sync_tasksStats_upd"));
    // The migration itself records nothing; the rows are sent by the first synchronisation.
    EXPECT_EQ(query(database, "SELECT COUNT(*) FROM syncOutbox").first().at(0).toInt(), 0);
}

// Every table's columns with their declared types and defaults, as the file holds them.
QMap<QString, QMap<QString, QString>> columnsOf(const SqlExecutor& db) {
    // The maps are keyed by table and column name, which makes the comparison blind to column
    // order. That is needed because upgraded tables have their columns in the order they were
    // added.
    QMap<QString, QMap<QString, QString>> columns;
    const SqlRows tables = sqltest::wait(
        db.rawQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                    "'sqlite_%'"));
    for (const SqlRow& table : tables) {
        const QString name = table.value("name").toString();
        for (const SqlRow& row : sqltest::wait(db.rawQuery("PRAGMA table_info(" + name + ")"))) {
            // A column without a default gives an empty ending, as in "INTEGER default ", and
            // alternativeAppbar gives "INTEGER default 0".
            columns[name].insert(
                row.value("name").toString(),
                row.value("type").toString() + " default " + row.value("dflt_value").toString());
        }
    }
    return columns;
}

// A fresh file serves as the yardstick, so a column added to new files but forgotten in the
// upgrade steps fails here.
TEST_F(DatabaseTest, EveryOlderVersionEndsWithTheColumnsIndicesAndTriggersOfAFreshFile) {
    QMap<QString, QMap<QString, QString>> fresh = columnsOf(db());
    // The oldest files had a repeat flag on tasks; no step drops that column.
    fresh["tasks"].insert("repeat", "INTEGER default ");
    // Only names are collected, as the statement text of an altered table cannot match that of a
    // fresh one.
    QSet<QString> freshNames;
    for (const QString& name : schemaOf(db()).keys()) freshNames.insert(name);
    test::waitFor(closeDatabase());

    // The choice includes files from both sides of a step: 4 still has the repeat flag unconverted
    // and 5 does not, 14 has no statistics table and 15 has, 15 lacks the indices and 16 has them.
    // A file of version 20 lacks only the sync tables and triggers.
    for (int version : {1, 2, 4, 5, 9, 14, 15, 16, 18, 20}) {
        SCOPED_TRACE(version);
        // The previous round's file must go, or the plain CREATE TABLE statements of the builder
        // would fail on tables that already exist.
        ASSERT_TRUE(SqlDatabaseFactory::deleteDatabase(databasePath()));
        buildOlderFile(*this, rawOpen(), version);
        const SqlDatabase database = db();
        EXPECT_EQ(sqltest::wait(database.version()), 21);
        // Since the outer map holds the table names, a leftover repeat table from the versions
        // before 5 would also show up here.
        EXPECT_EQ(columnsOf(database), fresh);
        QSet<QString> names;
        for (const QString& name : schemaOf(database).keys()) names.insert(name);
        EXPECT_EQ(names, freshNames);
        // The rows of the first schema are kept, with the defaults of the added columns.
        const SqlRow task = query(database, "SELECT * FROM tasks").value(0);
        // value(0) gives an empty row when there is none, so a lost task fails the title check
        // without stopping the run.
        EXPECT_EQ(task.value("title").toString(), "Water");
        EXPECT_EQ(task.value("pendingUpdate").toInt(), 0);
        EXPECT_EQ(query(database, "SELECT alternativeAppbar FROM themes").value(0).at(0).toInt(),
                  0);
        EXPECT_EQ(query(database, "SELECT COUNT(*) FROM steps").value(0).at(0).toInt(), 1);
        // Closing here frees the file for deletion at the start of the next round.
        test::waitFor(closeDatabase());
    }
}

// At version 3 the repeat flag is still unconverted, so the weekday list checked at the end is the
// work of the migration itself, not of the builder.
TEST_F(DatabaseTest, AVersion3FileGetsItsEventsTableAndOlderRepeatFlagsBecomeRules) {
    buildOlderFile(*this, rawOpen(), 3);
    const SqlDatabase database = db();
    EXPECT_EQ(sqltest::wait(database.version()), 21);
    const QMap<QString, QString> schema = schemaOf(database);
    EXPECT_EQ(schema.value("events"), kExpectedTablesAndIndices.value("events"));
    // Only the table called repeat is dropped; the column of that name remains on tasks.
    EXPECT_FALSE(schema.contains("repeat"));
    EXPECT_EQ(query(database, "SELECT repeatPatern FROM tasks").first().at(0).toString(),
              "MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY");
}

// An open with nothing to upgrade must not rewrite statements, duplicate parts or lose rows.
// Comparing the whole map covers tables, indices and triggers at once.
TEST_F(DatabaseTest, ReopeningACurrentFileKeepsItsRowsAndSchema) {
    SqlDatabase database = db();
    exec(database, "INSERT INTO notes(firestoreID, title) VALUES('n', 'kept')");
    const QMap<QString, QString> before = schemaOf(database);
    test::waitFor(closeDatabase());
    database = db();
    EXPECT_EQ(schemaOf(database), before);
    EXPECT_EQ(query(database, "SELECT title FROM notes").first().at(0).toString(), "kept");
}

// Deleting rows normally fires the delete triggers, which would fill the outbox with deletions.
// Emptying therefore has to leave no entry behind, neither from the deletes nor from earlier
// changes.
TEST_F(DatabaseTest, EmptyingDeletesEveryRowWithoutQueuingAnything) {
    const SqlDatabase database = db();
    exec(database, "INSERT INTO tasks(firestoreID, title) VALUES('t', 'x')");
    exec(database, "INSERT INTO categories(categoryID, name) VALUES('c', 'x')");
    exec(database,
         "INSERT INTO tasksStats(firestoreID, date, taskId) VALUES('s', '2024-01-01', 1)");
    // Confirms that the triggers were recording before the call; without this, an empty outbox
    // afterwards would prove nothing.
    ASSERT_GT(query(database, "SELECT COUNT(*) FROM syncOutbox").first().at(0).toInt(), 0);

    test::waitFor(emptyDatabase());
    for (const char* table : {"tasks", "categories", "tasksStats", "syncOutbox"}) {
        EXPECT_EQ(query(database, QString("SELECT COUNT(*) FROM ") + table).first().at(0).toInt(),
                  0)
            << table;
    }
    // The flag has to be back at 0 with its row still in place. A value left at 1 would keep the
    // trigger guard false and stop later changes from being recorded.
    EXPECT_EQ(query(database, "SELECT applying FROM syncFlags").first().at(0).toInt(), 0);
}

// Emptying has to cope with a file that has data tables but no change capture.
TEST_F(DatabaseTest, EmptyingAFileWithoutTheOutboxTouchesNoSyncTable) {
    const SqlDatabase database = db();
    // The triggers go before the tables they use. If they stayed, the insert into lists below
    // would run a trigger that refers to a table that no longer exists, and fail.
    for (const QString& trigger : schemaOf(database).keys()) {
        if (trigger.startsWith("sync_"))
            exec(database, "DROP TRIGGER " + trigger);
    }
    exec(database, "DROP TABLE syncOutbox");
    exec(database, "DROP TABLE syncFlags");
    exec(database, "INSERT INTO lists(firestoreID, title) VALUES('l', 'x')");

    // An error inside the call would be thrown by the wait, so reaching the next line already
    // shows that no missing table was touched.
    test::waitFor(emptyDatabase());
    EXPECT_EQ(query(database, "SELECT COUNT(*) FROM lists").first().at(0).toInt(), 0);
    // The sync tables must not be created as a side effect; that is left to opening the file.
    const QMap<QString, QString> schema = schemaOf(database);
    EXPECT_FALSE(schema.contains("syncOutbox"));
    EXPECT_FALSE(schema.contains("syncFlags"));
}

}  // namespace
}  // namespace brevola
