/*
 * Exercises the asynchronous SQLite layer against real files in a temporary folder: opening by
 * version, single statements, transactions, batches, mapped reads and the factory. Each call
 * returns a future or task, which wait() turns into a blocking call that returns the value or
 * rethrows the error. The fixture opens the same file on every open() in a test, so closing and
 * reopening shows what was really stored. The open hooks report through one global pointer to the
 * fixture's counters, valid only while a fixture test runs.
 */
#include "platform/database/sql_database.h"
#include "platform/database/sql_batch.h"
#include "platform/database/sql_database_factory.h"
#include "tests/platform/sql_wait.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <stdexcept>

namespace brevola {
namespace {

using sqltest::wait;

// Records which open hooks ran and lets a test make creation fail. An upgradeFrom of -1 means that
// no upgrade has run.
struct Calls {
    int creates = 0;
    int upgrades = 0;
    int opens = 0;
    int upgradeFrom = -1;
    bool failCreate = false;
};
// The hooks are free functions without captures, so they reach the running test's counters through
// this pointer. They use it unchecked, so they may run only between SetUp and TearDown.
Calls* calls = nullptr;

QCoro::Task<void> onCreate(SqlExecutor db, int) {
    ++calls->creates;
    const QString sql =
        QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT UNIQUE, n INTEGER)");
    auto f = db.execute(sql);
    co_await f;
    // Throws after the table was made, so the failure leaves something to undo. If the table
    // stayed, the next creation would fail on an existing table.
    if (calls->failCreate)
        throw std::runtime_error("create failed");
}
QCoro::Task<void> onUpgrade(SqlExecutor db, int from, int) {
    ++calls->upgrades;
    calls->upgradeFrom = from;
    const QString sql = QStringLiteral("ALTER TABLE t ADD extra TEXT");
    auto f = db.execute(sql);
    co_await f;
}
QCoro::Task<void> onOpen(SqlExecutor) {
    ++calls->opens;
    co_return;
}

// A database opened in a test body is a local there, so it is destroyed before the fixture removes
// the folder.
class SqlDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        calls = &counts;
    }
    void TearDown() override { calls = nullptr; }

    // Fixture tests begin with an empty folder, so the first call here creates the file and later
    // calls with a higher version upgrade it.
    SqlDatabase open(int version) {
        SqlOpenOptions options;
        options.version = version;
        options.onCreate = onCreate;
        options.onUpgrade = onUpgrade;
        options.onOpen = onOpen;
        return wait(SqlDatabase::open(dir.filePath(QStringLiteral("t.db")), options));
    }
    static int count(const SqlExecutor& db) {
        return wait(db.rawQuery(QStringLiteral("SELECT COUNT(*) AS c FROM t")))
            .first()
            .at(0)
            .toInt();
    }

    QTemporaryDir dir;
    Calls counts;
};

TEST_F(SqlDatabaseTest, VersionDecidesBetweenCreateUpgradeAndNothing) {
    SqlDatabase db = open(1);
    EXPECT_EQ(counts.creates, 1);
    EXPECT_EQ(wait(db.version()), 1);
    wait(db.close());

    db = open(1);
    EXPECT_EQ(counts.creates, 1);
    EXPECT_EQ(counts.upgrades, 0);
    wait(db.close());

    // Going from version 1 to 3 makes a single upgrade call with 1 as the starting version, not
    // one call for each version between.
    db = open(3);
    EXPECT_EQ(counts.upgrades, 1);
    EXPECT_EQ(counts.upgradeFrom, 1);
    EXPECT_EQ(wait(db.version()), 3);
    wait(db.close());

    // A file of a newer program is left as it is.
    db = open(2);
    EXPECT_EQ(counts.upgrades, 1);
    EXPECT_EQ(wait(db.version()), 3);
    // The open hook ran on all four opens, also on those that neither created nor upgraded.
    EXPECT_EQ(counts.opens, 4);
}

TEST_F(SqlDatabaseTest, FailedCreateLeavesAFreshFileAndTheNextOpenCreatesAgain) {
    counts.failCreate = true;
    // The hook's own exception reaches the caller of open().
    EXPECT_THROW(open(1), std::runtime_error);
    counts.failCreate = false;
    SqlDatabase db = open(1);
    // A second creation shows that the failed open did not leave version 1 in the file. The count
    // of 0 on the next line shows that the table exists this time.
    EXPECT_EQ(counts.creates, 2);
    EXPECT_EQ(count(db), 0);
}

TEST_F(SqlDatabaseTest, StructuredStatementsBindEveryValue) {
    SqlDatabase db = open(1);
    // The quote would end a string literal if the value were pasted into the SQL text. Finding it
    // again unchanged, with the table still there, shows that it was bound.
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    const qint64 id = wait(db.insert(
        QStringLiteral("t"), {{QStringLiteral("name"), hostile}, {QStringLiteral("n"), 7}}));
    EXPECT_GT(id, 0);
    // Conflict rules: ignore gives no row id, replace takes the old row's place.
    EXPECT_EQ(wait(db.insert(QStringLiteral("t"), {{QStringLiteral("name"), hostile}},
                             ConflictAlgorithm::ignore)),
              0);
    EXPECT_THROW(wait(db.insert(QStringLiteral("t"), {{QStringLiteral("name"), hostile}})),
                 SqlException);
    // The insert names no id, so the replacing row gets a new one. The later update and removal
    // have to use this id, since the old row is gone.
    const qint64 replaced = wait(db.insert(
        QStringLiteral("t"), {{QStringLiteral("name"), hostile}, {QStringLiteral("n"), 8}},
        ConflictAlgorithm::replace));
    EXPECT_NE(replaced, id);

    SqlQuery q;
    q.where = QStringLiteral("name = ?");
    q.whereArgs = {hostile};
    SqlRows rows = wait(db.query(QStringLiteral("t"), q));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("n")).toLongLong(), 8);
    // A column that is not in the result gives an invalid value; a column holding NULL is checked
    // separately below.
    EXPECT_FALSE(rows.first().value(QStringLiteral("missing")).isValid());

    // An empty QVariant is bound as NULL. The result is the number of rows changed.
    EXPECT_EQ(wait(db.update(QStringLiteral("t"), {{QStringLiteral("n"), QVariant()}},
                             QStringLiteral("id = ?"), {replaced})),
              1);
    rows = wait(db.rawQuery(QStringLiteral("SELECT n FROM t")));
    EXPECT_TRUE(rows.first().value(QStringLiteral("n")).isNull());
    EXPECT_EQ(wait(db.remove(QStringLiteral("t"), QStringLiteral("id = ?"), {replaced})), 1);
    EXPECT_EQ(count(db), 0);
    // A name containing a double quote is refused with an exception and not escaped.
    EXPECT_THROW(SqlExecutor::quoteIdentifier(QStringLiteral("a\"b")), std::invalid_argument);
}

TEST_F(SqlDatabaseTest, OtherStatementsWaitForTheTransactionAndRollbackUndoesIt) {
    SqlDatabase db = open(1);
    SqlTransaction txn = wait(db.beginTransaction());
    wait(txn.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("inside")}}));
    // Issued outside while the transaction holds the database: it must not join it.
    QFuture<qint64> outside =
        db.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("outside")}});
    wait(txn.rawQuery(QStringLiteral("SELECT 1")));  // the worker has run all it was given
    EXPECT_FALSE(outside.isFinished());
    // Rolling back frees the database for the waiting insert. Waiting for that insert any earlier
    // would last until wait() gives up, because it cannot run while the transaction is open.
    wait(txn.rollback());
    wait(outside);
    const SqlRows rows = wait(db.rawQuery(QStringLiteral("SELECT name FROM t")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().at(0).toString(), QStringLiteral("outside"));
    // A finished transaction takes no more statements.
    EXPECT_THROW(wait(txn.execute(QStringLiteral("DELETE FROM t"))), SqlException);
}

// The transaction's destructor has to undo the insert and release the database. The count
// afterwards proves the first, and the second transaction, which can begin and commit, proves the
// other.
TEST_F(SqlDatabaseTest, ATransactionDroppedWithoutCommitIsRolledBack) {
    SqlDatabase db = open(1);
    {
        SqlTransaction txn = wait(db.beginTransaction());
        wait(txn.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("lost")}}));
    }
    EXPECT_EQ(count(db), 0);
    SqlTransaction next = wait(db.beginTransaction());
    wait(next.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("kept")}}));
    wait(next.commit());
    EXPECT_EQ(count(db), 1);
}

TEST_F(SqlDatabaseTest, ABatchOnTheDatabaseIsAllOrNothing) {
    SqlDatabase db = open(1);
    SqlBatch ok = db.batch();
    ok.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("a")}});
    ok.rawUpdate(QStringLiteral("UPDATE t SET n = ?"), {5});
    ok.rawQuery(QStringLiteral("SELECT n FROM t"));
    const QList<QVariant> results = wait(ok.commit());
    // One result for each statement, in order: the new row's id, the number of rows updated, then
    // the rows read. The last statement reads 5, so it sees what the earlier ones in the batch
    // wrote.
    ASSERT_EQ(results.size(), 3);
    EXPECT_GT(results.at(0).toLongLong(), 0);
    EXPECT_EQ(results.at(1).toInt(), 1);
    EXPECT_EQ(results.at(2).value<SqlRows>().first().at(0).toInt(), 5);

    // Here "b" alone would be accepted, but "a" is already stored by the first batch and name is
    // unique. The count of 1 afterwards shows that "b" was undone too.
    SqlBatch bad = db.batch();
    bad.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("b")}});
    bad.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("a")}});  // unique
    EXPECT_THROW(wait(bad.commit()), SqlException);
    EXPECT_EQ(count(db), 1);
}

TEST_F(SqlDatabaseTest, BatchRowsOfDifferentShapesKeepTheirOwnColumns) {
    SqlDatabase db = open(1);
    SqlBatch batch = db.batch();
    batch.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("a")}});
    batch.insert(QStringLiteral("t"),
                 {{QStringLiteral("name"), QStringLiteral("b")}, {QStringLiteral("n"), 2}});
    // Same columns as the row before but in the other order. If the previous statement were reused
    // by position, 3 would land in name and "c" in n.
    batch.insert(QStringLiteral("t"),
                 {{QStringLiteral("n"), 3}, {QStringLiteral("name"), QStringLiteral("c")}});
    batch.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("d")}});
    wait(batch.commit(true));
    const SqlRows rows = wait(db.rawQuery(QStringLiteral("SELECT name, n FROM t ORDER BY id")));
    ASSERT_EQ(rows.size(), 4);
    const QStringList names{"a", "b", "c", "d"};
    const QList<QVariant> numbers{QVariant(), 2, 3, QVariant()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows.at(i).value(QStringLiteral("name")).toString(), names.at(i));
        // Nulls are compared first because toInt() turns a NULL into 0, which would hide a missing
        // value.
        EXPECT_EQ(rows.at(i).value(QStringLiteral("n")).isNull(), numbers.at(i).isNull());
        if (!numbers.at(i).isNull()) {
            EXPECT_EQ(rows.at(i).value(QStringLiteral("n")).toInt(), numbers.at(i).toInt());
        }
    }
}

// A reader in place sees each row's own values and types, whatever order it asks for the
// columns in (the first row's order is remembered, later rows may differ).
QString readShuffled(const SqlRowView& row) {
    const int id = row.isNull(row.indexOf(QStringLiteral("id")))
                       ? -1
                       : int(row.integer(row.indexOf(QStringLiteral("id"))));
    auto describe = [&row](const char* column) -> QString {
        const int i = row.indexOf(QString::fromLatin1(column));
        // A negative index means that the result has no such column, which differs from a column
        // holding NULL.
        if (i < 0)
            return QStringLiteral("absent");
        switch (row.type(i)) {
            case SqlRowView::Type::integer:
                return QStringLiteral("int ") + QString::number(row.integer(i));
            case SqlRowView::Type::null:
                return QStringLiteral("null");
            default:
                return QStringLiteral("text ") + row.text(i);
        }
    };
    QStringList parts;
    // Odd and even ids ask in different orders, so each row breaks the order set by the one before
    // it. Row 1 asks for name, n, missing and row 2 for n, missing, name.
    if (id % 2 == 1) {
        parts << describe("name") << describe("n") << describe("missing");
    } else {
        parts << describe("n") << describe("missing") << describe("name");
    }
    return QString::number(id) + QLatin1Char(':') + parts.join(QLatin1Char(','));
}

TEST_F(SqlDatabaseTest, AReaderInPlaceSeesEachRowWhateverItsOrderOfColumns) {
    SqlDatabase db = open(1);
    auto batch = db.batch();
    batch.insert(QStringLiteral("t"),
                 {{QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("n"), 1}});
    // SQLite keeps text that does not look like a number as text, even in an INTEGER column. One
    // column therefore yields different types from row to row.
    batch.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("b")},
                                       {QStringLiteral("n"), QStringLiteral("two")}});
    batch.insert(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("c")},
                                       {QStringLiteral("n"), QVariant()}});
    // The accented letter takes two bytes in UTF-8, so a mix-up of byte and character lengths
    // would show in the text.
    batch.insert(QStringLiteral("t"), {{QStringLiteral("name"), QString::fromUtf8("d\u00e9")},
                                       {QStringLiteral("n"), 4}});
    wait(batch.commit(true));
    const QList<QString> read = wait(db.rawQueryMapped<QString>(
        QStringLiteral("SELECT * FROM t ORDER BY id"), {}, &readShuffled));
    // The ids 1 to 4 are those a new table assigns in order of insertion, which readShuffled's odd
    // and even cases depend on.
    const QList<QString> expected{
        QStringLiteral("1:text a,int 1,absent"), QStringLiteral("2:text two,absent,text b"),
        QStringLiteral("3:text c,null,absent"), QString::fromUtf8("4:int 4,absent,text d\u00e9")};
    EXPECT_EQ(read, expected);
}

// Reads the same cell through several accessors, so that each of them is checked: an integer also
// as a real, a real also as text, and text also as raw UTF-8. It touches nothing but its row, so
// it can run on several threads at once. For ids 500, 1500 and so on it throws, to make a row that
// must be skipped.
QString readKinds(const SqlRowView& row) {
    const qint64 id = row.integer(row.indexOf(QStringLiteral("id")));
    if (id % 1000 == 500)
        throw std::runtime_error("unreadable");
    const int n = row.indexOf(QStringLiteral("n"));
    QString kind;
    switch (row.type(n)) {
        case SqlRowView::Type::integer:
            kind = QStringLiteral("int %1 %2").arg(row.integer(n)).arg(row.real(n));
            break;
        case SqlRowView::Type::real:
            kind = QStringLiteral("real %1 ").arg(row.real(n)) + row.text(n);
            break;
        case SqlRowView::Type::null:
            kind = QStringLiteral("null");
            break;
        default:
            kind = QStringLiteral("text ") + row.text(n) +
                   QString::fromUtf8(row.utf8(n).data(), qsizetype(row.utf8(n).size()));
            break;
    }
    return QString::number(id) + QLatin1Char(':') + row.text(row.indexOf(QStringLiteral("name"))) +
           QLatin1Char(':') + kind;
}

// Enough rows for several buffers read on other threads: the order, every kind of value and
// the skipped rows come out as one reading in place would give them.
TEST_F(SqlDatabaseTest, AMappedReadOfManyRowsKeepsOrderValuesAndSkippedRows) {
    SqlDatabase db = open(1);
    auto batch = db.batch();
    constexpr int kRows = 3500;
    QStringList expected;
    // Builds the expected text beside each row, with the kind of value chosen by id % 4: id 1
    // gives "1:r1:real 1.5 1.5", id 2 gives "2:r2:null" and id 4 gives "4:r4:int 4 4". The ids are
    // not inserted but expected to count up from 1.
    for (int id = 1; id <= kRows; ++id) {
        QVariant n;
        QString kind;
        switch (id % 4) {
            case 0:
                n = id;
                kind = QStringLiteral("int %1 %1").arg(id);
                break;
            case 1:
                // The half keeps the value real, since an INTEGER column stores a real without a
                // fraction as an integer. Halves are also exact in binary, so both text forms
                // agree.
                n = id + 0.5;
                kind = QStringLiteral("real %1 %1").arg(id + 0.5);
                break;
            case 2:
                kind = QStringLiteral("null");
                break;
            default:
                n = QStringLiteral("t\u00e9%1").arg(id);
                kind = QStringLiteral("text ") + n.toString() + n.toString();
                break;
        }
        const QString name = QStringLiteral("r%1").arg(id);
        batch.insert(QStringLiteral("t"),
                     {{QStringLiteral("name"), name}, {QStringLiteral("n"), n}});
        // Leaves out the rows on which readKinds throws, so 3496 of the 3500 are expected.
        if (id % 1000 != 500)
            expected << QString::number(id) + QLatin1Char(':') + name + QLatin1Char(':') + kind;
    }
    wait(batch.commit(true));
    QList<qint64> skipped;
    // The last argument is called for each row whose reader threw, with the row still readable. It
    // appends to a plain list without a lock, so the calls must come one at a time, and the final
    // check also expects them in row order.
    const QList<QString> read = wait(db.rawQueryMapped<QString>(
        QStringLiteral("SELECT * FROM t ORDER BY id"), {}, &readKinds,
        [&skipped](const SqlRowView& row, const std::exception& e) {
            EXPECT_STREQ(e.what(), "unreadable");
            skipped.append(row.integer(row.indexOf(QStringLiteral("id"))));
        }));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(skipped, (QList<qint64>{500, 1500, 2500, 3500}));
}

TEST(SqlDatabaseFactoryTest, RelativeNamesOpenInTheDatabasesFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("databases"));
    // Only the path is set; the test does not create the folder, so opening the database has to.
    // The setting is static and outlives this test, hence the reset at the end, when the temporary
    // folder is about to go.
    SqlDatabaseFactory::setDatabasesPath(folder);
    SqlDatabaseFactory::loadLibrary();
    SqlOpenOptions options;
    SqlDatabase db = wait(SqlDatabaseFactory::openDatabase(QStringLiteral("x.db"), options));
    EXPECT_EQ(db.path(), folder + QStringLiteral("/x.db"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/x.db")));
    wait(db.close());
    EXPECT_TRUE(SqlDatabaseFactory::deleteDatabase(QStringLiteral("x.db")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/x.db")));
    SqlDatabaseFactory::setDatabasesPath({});
}

}  // namespace
}  // namespace brevola
