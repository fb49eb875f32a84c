/*
 * Changes rows in mirrored tables and checks which of them are queued in syncOutbox, each under
 * its table and key with a revision that rises with every recorded change. Most changes are plain
 * SQL, so recording cannot depend on the access classes. The tests compare the outbox with the
 * expected revisions after each statement or group of statements. They cover ignored columns,
 * changed and missing keys, per-day and child rows, and the flag that suspends recording.
 */
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/synchronization/sync_table.h"
#include "tests/app/database/database_fixture.h"

#include <gtest/gtest.h>
#include <QMap>

namespace brevola {
namespace {

class ChangeCaptureTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // The handle is available only once the base set-up has run.
        database = db();
    }
    void run(const QString& sql) { exec(database, sql); }
    // "table/key" → rev of every outbox row.
    QMap<QString, int> outbox() {
        // A map makes the comparison independent of the order in which the rows are returned.
        QMap<QString, int> rows;
        for (const SqlRow& row : query(database, "SELECT tbl, k, rev FROM syncOutbox")) {
            rows.insert(row.value("tbl").toString() + "/" + row.value("k").toString(),
                        row.value("rev").toInt());
        }
        return rows;
    }
    SqlDatabase database;
};

TEST_F(ChangeCaptureTest, EachChangeOfAMirroredRowRaisesItsRevision) {
    // The expected map is the whole outbox after the statement, not just the change. The steps
    // build on each other, so they cannot be reordered or run alone.
    struct Step {
        const char* sql;
        QMap<QString, int> expected;
    };
    // Following one key: the insert gives tasks/a revision 1, and the title change adds two for 3.
    // Writing the same title again adds nothing. The key change adds one for the old key, making
    // 4, and starts tasks/c at 1, which the delete raises to 2.
    const Step steps[] = {
        {"INSERT INTO tasks(firestoreID, title) VALUES('a', 'x')", {{"tasks/a", 1}}},
        // Old and new key are both recorded: the same key twice.
        {"UPDATE tasks SET title = 'y' WHERE firestoreID = 'a'", {{"tasks/a", 3}}},
        // Columns that never leave the device record nothing.
        {"UPDATE tasks SET pendingUpdate = 1, calendarEventId = 'e', imagePath = 'p'",
         {{"tasks/a", 3}}},
        {"UPDATE tasks SET title = 'y'", {{"tasks/a", 3}}},
        // A new key tombstones the old one.
        {"UPDATE tasks SET firestoreID = 'c'", {{"tasks/a", 4}, {"tasks/c", 1}}},
        {"DELETE FROM tasks", {{"tasks/a", 4}, {"tasks/c", 2}}},
        // No key, nothing queued; a key given later records only the new key.
        {"INSERT INTO lists(firestoreID, title) VALUES('', 'no key')",
         {{"tasks/a", 4}, {"tasks/c", 2}}},
        {"INSERT INTO lists(firestoreID, title) VALUES(NULL, 'no key')",
         {{"tasks/a", 4}, {"tasks/c", 2}}},
        {"UPDATE lists SET firestoreID = 'l' WHERE firestoreID = ''",
         {{"tasks/a", 4}, {"tasks/c", 2}, {"lists/l", 1}}},
        {"INSERT INTO categories(categoryID, name) VALUES('k', 'Home')",
         {{"tasks/a", 4}, {"tasks/c", 2}, {"lists/l", 1}, {"categories/k", 1}}},
    };
    for (const Step& step : steps) {
        run(step.sql);
        EXPECT_EQ(outbox(), step.expected) << step.sql;
    }
}

TEST_F(ChangeCaptureTest, PerDayRowsAreKeyedByTheirTaskAndDay) {
    run("INSERT INTO tasks(id, firestoreID, title) VALUES(7, 'T', 'x')");
    run("INSERT INTO tasksStats(firestoreID, date, isdoneToday, taskId) "
        "VALUES('own', '2024-03-05T08:00:00.000', 'false', 7)");
    // The key is made from the task's key and the day, so the row's own key 'own' plays no part in
    // it.
    EXPECT_EQ(outbox().value("tasksStats/T_2024-03-05"), 1);
    // Another moment of the same day keeps the key; the date is watched, so it counts twice.
    run("UPDATE tasksStats SET date = '2024-03-05T21:00:00.000'");
    EXPECT_EQ(outbox().value("tasksStats/T_2024-03-05"), 3);
    run("UPDATE tasksStats SET pendingUpdate = 1");
    EXPECT_EQ(outbox().value("tasksStats/T_2024-03-05"), 3);
    // A row whose task has no key yet queues nothing.
    run("INSERT INTO tasksStats(firestoreID, date, taskId) VALUES('x', '2024-03-06', 99)");
    EXPECT_FALSE(outbox().contains("tasksStats/_2024-03-06"));
    // The two entries are the task itself and the single per-day row.
    EXPECT_EQ(outbox().size(), 2);
}

TEST_F(ChangeCaptureTest, ARecordsPerDayKeyIsTheOneItsRowQueues) {
    TaskModel task;
    task.title = "Run";
    task.repeatPattern = QString("R1;f=D");
    task.id = test::waitFor(TaskDatabase::createTask(task));
    // Empties the queue of what creating the task recorded, so that only the per-day rows follow.
    run("DELETE FROM syncOutbox");
    // The first and last moment of a local day, and a UTC moment whose local day may differ.
    const DateTime moments[] = {DateTime(2024, 3, 5), DateTime(2024, 3, 6, 23, 59, 59, 999, 999),
                                DateTime::utc(2024, 3, 7, 23, 30)};
    QStringList expected;
    for (const DateTime& moment : moments) {
        const TaskStatsModel row{.date = moment, .taskId = *task.id};
        test::waitFor(TaskStatsDatabase::createTaskStats(row));
        // The model's key is worked out in C++ and the queued one in the database. Both must
        // agree, or one day would be known under two keys.
        expected.append(row.cloudKey(task.firestoreID));
    }
    QStringList queued;
    for (const SqlRow& row : query(database, "SELECT k FROM syncOutbox WHERE tbl = 'tasksStats'"))
        queued.append(row.value("k").toString());
    // The query promises no order. The expected keys are already ascending, because the moments
    // were listed by day, so only this side needs sorting.
    queued.sort();
    EXPECT_EQ(queued, expected);
    EXPECT_EQ(expected.first(), task.firestoreID + "_2024-03-05");
    // The UTC moment keeps its own date of March 7, even where the local clock already shows March
    // 8.
    EXPECT_EQ(expected.last(), task.firestoreID + "_2024-03-07");

    // Each slash becomes an underscore, and a key without one, the empty key included, is returned
    // unchanged.
    const QPair<QString, QString> ids[] = {
        {"plain", "plain"}, {"a/b/c", "a_b_c"}, {"/", "_"}, {"", ""}};
    for (const auto& [key, id] : ids) EXPECT_EQ(SyncTable::documentId(key), id);
}

TEST_F(ChangeCaptureTest, ChildRowsRecordTheirParentColumnToo) {
    run("INSERT INTO steps(firestoreID, text, taskID) VALUES('s', 'x', 1)");
    EXPECT_EQ(outbox().value("steps/s"), 1);
    // A move to another parent counts like any watched change: one for the old key and one for the
    // new, here the same, so 1 becomes 3.
    run("UPDATE steps SET taskID = 2");
    EXPECT_EQ(outbox().value("steps/s"), 3);
    run("INSERT INTO listItems(firestoreID, text, listID) VALUES('i', 'x', 1)");
    run("UPDATE listItems SET listID = 2");
    EXPECT_EQ(outbox().value("listItems/i"), 3);
}

TEST_F(ChangeCaptureTest, NothingIsRecordedWhileRemoteChangesAreApplied) {
    run("INSERT INTO notes(firestoreID, title) VALUES('n', 'x')");
    const QMap<QString, int> before = outbox();
    // While this flag is set, an insert, an update and a delete must all pass unrecorded;
    // otherwise changes that came from outside would be queued to be sent back.
    run("UPDATE syncFlags SET applying = 1 WHERE id = 0");
    run("UPDATE notes SET title = 'remote'");
    run("INSERT INTO events(firestoreID, title) VALUES('e', 'remote')");
    run("DELETE FROM notes");
    EXPECT_EQ(outbox(), before);
    run("UPDATE syncFlags SET applying = 0 WHERE id = 0");
    run("UPDATE events SET title = 'local'");
    // The insert was made under the flag and left no entry, so the update alone accounts for the
    // 2. Had the insert been recorded, this would be 3.
    EXPECT_EQ(outbox().value("events/e"), 2);
}

}  // namespace
}  // namespace brevola
