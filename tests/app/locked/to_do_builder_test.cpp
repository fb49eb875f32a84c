// The locked-tasks store against real files in a temporary databases folder: the schema and
// its file, the shared open and its retry after a failure, the queries' contents and order,
// the writes, and the deletions that never fail or keep the id counter.

#include "tests/app/database/database_fixture.h"

#include "services/locked/to_do_builder.h"

#include <QFile>
#include <QFileInfo>

namespace brevola::test {
namespace {

class ToDoBuilderTest : public DatabaseTest {
protected:
    QString filePath() const {
        return QDir(folders.applicationSupport()).filePath(QStringLiteral("databases/todos.db"));
    }
    qint64 create(QString title, QString text = QStringLiteral("t")) {
        return test::waitFor(ToDoBuilder::createToDo(std::move(title), std::move(text),
                                                     QStringLiteral("05/03/2024"),
                                                     QStringLiteral("05/03/2024")));
    }
    static QStringList titles(const QList<QVariantMap>& rows) {
        QStringList out;
        for (const QVariantMap& row : rows) out << row.value(QStringLiteral("title")).toString();
        return out;
    }
};

TEST_F(ToDoBuilderTest, CreatesItsOwnFileWithTheOneTableReadableByTheOwnerOnly) {
    const SqlDatabase db = test::waitFor(ToDoBuilder::db());
    EXPECT_EQ(QFileInfo(db.path()).canonicalFilePath(), QFileInfo(filePath()).canonicalFilePath());
    const SqlRows tables =
        query(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                 "name NOT LIKE 'sqlite_%'"));
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].value(QStringLiteral("name")).toString(), QStringLiteral("todos"));
    EXPECT_EQ(tables[0].value(QStringLiteral("sql")).toString().simplified(),
              ToDoBuilder::createStatement().simplified());
    EXPECT_EQ(query(db, QStringLiteral("PRAGMA user_version")).first().at(0).toInt(), 1);
    // Apart from the main database, which it neither opens nor changes.
    EXPECT_FALSE(QFile::exists(databasePath()));
    const QFile::Permissions mode = QFile::permissions(filePath());
    EXPECT_TRUE(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(mode &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(ToDoBuilderTest, AnExistingFileOpenToOthersIsNarrowedToItsOwner) {
    QDir().mkpath(QFileInfo(filePath()).absolutePath());
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(
        filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    create(QStringLiteral("a"));
    EXPECT_FALSE(QFile::permissions(filePath()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(titles(test::waitFor(ToDoBuilder::getToDos())), QStringList{QStringLiteral("a")});
}

TEST_F(ToDoBuilderTest, CallsShareOneOpenAndAFailedOpenIsTriedAgain) {
    // Two calls before the first open has finished get the same open: closing it through one
    // handle closes the other's too.
    auto first = ToDoBuilder::db();
    auto second = ToDoBuilder::db();
    const SqlDatabase a = test::waitFor(std::move(first));
    const SqlDatabase b = test::waitFor(std::move(second));
    sqltest::wait(a.close());
    EXPECT_THROW(query(b, QStringLiteral("SELECT 1")), SqlException);
    test::waitFor(ToDoBuilder::closeDatabase());

    // The databases folder cannot be made (a file stands in its place): the open fails and
    // the error reaches the caller; once the folder can be made, the next call opens.
    const QString blocked = QDir(folders.applicationSupport()).filePath(QStringLiteral("blocked"));
    QDir().mkpath(folders.applicationSupport());
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SqlDatabaseFactory::setDatabasesPath(QDir(blocked).filePath(QStringLiteral("databases")));
    EXPECT_THROW(test::waitFor(ToDoBuilder::getToDos()), std::exception);
    ASSERT_TRUE(QFile::remove(blocked));
    EXPECT_TRUE(test::waitFor(ToDoBuilder::getToDos()).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(blocked).filePath(QStringLiteral("databases/todos.db"))));
}

TEST_F(ToDoBuilderTest, RowsAndTheirFilters) {
    const qint64 a = create(QStringLiteral("a"), QStringLiteral("first"));
    const qint64 b = create(QStringLiteral("b"));
    const qint64 c = create(QStringLiteral("c"));
    const QList<QVariantMap> fresh = test::waitFor(ToDoBuilder::getToDos());
    ASSERT_EQ(fresh.size(), 3);
    const QVariantMap row = fresh.first();
    EXPECT_EQ(row.value(QStringLiteral("id")).toLongLong(), a);
    EXPECT_EQ(row.value(QStringLiteral("text")).toString(), QStringLiteral("first"));
    EXPECT_EQ(row.value(QStringLiteral("isdone")).toString(), QStringLiteral("false"));
    EXPECT_EQ(row.value(QStringLiteral("favorite")).toInt(), 0);
    EXPECT_EQ(row.value(QStringLiteral("date")).toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(row.value(QStringLiteral("tobedone")).toString(), QStringLiteral("05/03/2024"));

    EXPECT_EQ(test::waitFor(ToDoBuilder::addFavorite(c, 1)), 1);
    EXPECT_EQ(test::waitFor(ToDoBuilder::updateState(b, QStringLiteral("true"))), 1);
    EXPECT_EQ(test::waitFor(ToDoBuilder::updateState(c, QStringLiteral("true"))), 1);
    EXPECT_EQ(test::waitFor(ToDoBuilder::updateItem(a, QString(), QStringLiteral("new"))), 1);
    EXPECT_EQ(test::waitFor(ToDoBuilder::updateItem(999, QStringLiteral("x"), QString())), 0);

    // Favourites first; the filters without an order of their own.
    const QList<QVariantMap> all = test::waitFor(ToDoBuilder::getToDos());
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.first().value(QStringLiteral("title")).toString(), QStringLiteral("c"));
    EXPECT_EQ(titles(test::waitFor(ToDoBuilder::getToDosIsdoneFalse())), QStringList{QString()});
    QStringList done = titles(test::waitFor(ToDoBuilder::getToDosIsdoneTrue()));
    done.sort();
    EXPECT_EQ(done, (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(titles(test::waitFor(ToDoBuilder::getToDosFavorite())),
              QStringList{QStringLiteral("c")});
    const QVariantMap edited = test::waitFor(ToDoBuilder::getToDosIsdoneFalse()).first();
    EXPECT_EQ(edited.value(QStringLiteral("text")).toString(), QStringLiteral("new"));
}

TEST_F(ToDoBuilderTest, DeletionsNeverFailAndIdsKeepCounting) {
    test::waitFor(ToDoBuilder::deleteLockTasksDB());  // an empty table
    const qint64 a = create(QStringLiteral("a"));
    const qint64 b = create(QStringLiteral("b"));
    test::waitFor(ToDoBuilder::deleteItem(12345));  // no such row
    test::waitFor(ToDoBuilder::deleteItem(a));
    EXPECT_EQ(titles(test::waitFor(ToDoBuilder::getToDos())), QStringList{QStringLiteral("b")});
    test::waitFor(ToDoBuilder::deleteLockTasksDB());
    EXPECT_TRUE(test::waitFor(ToDoBuilder::getToDos()).isEmpty());
    EXPECT_TRUE(QFile::exists(filePath()));
    EXPECT_GT(create(QStringLiteral("c")), b);

    // A store that cannot even open: the deletion only prints and returns.
    test::waitFor(ToDoBuilder::closeDatabase());
    const QString blocked = QDir(folders.applicationSupport()).filePath(QStringLiteral("blocked"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SqlDatabaseFactory::setDatabasesPath(QDir(blocked).filePath(QStringLiteral("databases")));
    EXPECT_NO_THROW(test::waitFor(ToDoBuilder::deleteItem(1)));
    EXPECT_THROW(test::waitFor(ToDoBuilder::deleteLockTasksDB()), std::exception);
}

}  // namespace
}  // namespace brevola::test
