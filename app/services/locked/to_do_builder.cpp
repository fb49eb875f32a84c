/*
 * Keeps one table of tasks in its own SQLite file and reads and writes it through coroutines. The
 * operations start at db(), which hands out a single shared open: the first call narrows the
 * file's permissions, opens it and creates the table if the file is new, and later calls reuse
 * that handle. Reads turn rows into column maps, and the filtered reads and updates by id go
 * through two small helpers. closeDatabase drops the shared open, after which the next call opens
 * the file again.
 */
#include "services/locked/to_do_builder.h"

#include "base/async/shared_future.h"
#include "platform/database/sql_database_factory.h"
#include "services/debug_console.h"

#include <qcoro/qcorofuture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brevola {

namespace {

const QString kTable = QStringLiteral("todos");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// SQLite makes a new file with the process's usual mode and gives its journal files the mode
// of the database file, so the file is made (or narrowed) owner-only before it is opened.
void keepOwnerOnly(const QString& path) {
    // An in-memory database has no file to protect, and a relative path is left alone, so no stray
    // file is made in the working directory.
    if (path == QStringLiteral(":memory:") || !QFileInfo(path).isAbsolute())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists()) {
        // Opening for writing creates an empty file, which SQLite accepts as a new database. The
        // exists() check above matters, because WriteOnly would truncate a file that already holds
        // tasks.
        if (!file.open(QIODevice::WriteOnly))
            return;  // the open that follows reports why
        file.close();
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough to reset the mode: 0644 becomes 0600, while a file already
    // at 0600 is not touched.
    if (file.permissions() & others)
        file.setPermissions(kOwnerOnly);
}

QCoro::Task<SqlDatabase> openToDosFile() {
    const QString name = QString::fromLatin1(ToDoBuilder::kFileName);
    keepOwnerOnly(SqlDatabaseFactory::resolve(name));
    SqlOpenOptions options;
    options.version = ToDoBuilder::kVersion;
    // Only creation is handled here, so a column added to createStatement reaches new files but
    // not a file that already has this version.
    options.onCreate = [](SqlExecutor database, int) {
        return ToDoBuilder::createTables(std::move(database));
    };
    auto opening = SqlDatabaseFactory::openDatabase(name, std::move(options));
    co_return co_await opening;
}

async::SharedFuture<SqlDatabase>& openFlight() {
    // The static is built on first use and lives until the program ends, so db() and closeDatabase
    // work on the same open. The lambda runs when an open is needed, not when the flight is built.
    static async::SharedFuture<SqlDatabase> flight([] { return openToDosFile(); });
    return flight;
}

QList<QVariantMap> columnMaps(const SqlRows& rows) {
    QList<QVariantMap> maps;
    maps.reserve(rows.size());
    for (const SqlRow& row : rows) maps.append(row.toMap());
    return maps;
}

// The column name is joined into the SQL text because a placeholder can stand only for a value, so
// callers must pass a fixed column name. The value itself is bound. No order is asked for, unlike
// in getToDos.
QCoro::Task<QList<QVariantMap>> rowsWhere(QString column, QVariant value) {
    auto opening = ToDoBuilder::db();
    const SqlDatabase database = co_await opening;
    const QString sql =
        QStringLiteral("SELECT * FROM todos WHERE ") + column + QStringLiteral(" = ?");
    auto reading = database.rawQuery(sql, SqlArgs{std::move(value)});
    const SqlRows rows = co_await reading;
    co_return columnMaps(rows);
}

// Changes just the columns named in `values`. An id that matches no row is no error and gives 0.
QCoro::Task<int> updateWhereId(qint64 id, SqlValues values) {
    auto opening = ToDoBuilder::db();
    const SqlDatabase database = co_await opening;
    auto updating =
        database.update(kTable, values, QStringLiteral("id = ?"), SqlArgs{QVariant(id)});
    co_return co_await updating;
}

}  // namespace

// isdone is text, so it holds the words "true" and "false" that the filtered reads compare with.
// AUTOINCREMENT keeps the id of a deleted row from being given out again.
QString ToDoBuilder::createStatement() {
    return QStringLiteral(
        "CREATE TABLE todos(\n"
        "      id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,\n"
        "      title TEXT,\n"
        "      text TEXT,\n"
        "      isdone TEXT,\n"
        "      date TEXT,\n"
        "      favorite INTEGER,\n"
        "      tobedone DATE\n"
        "    )");
}

QCoro::Task<SqlDatabase> ToDoBuilder::db() {
    return openFlight().get();
}

// Works on the executor it is handed, since the open is still under way at this point. Calling
// db() here would wait for the very open that is waiting for this table.
QCoro::Task<void> ToDoBuilder::createTables(SqlExecutor database) {
    auto creating = database.execute(createStatement());
    co_await creating;
}

QCoro::Task<QList<QVariantMap>> ToDoBuilder::getToDos() {
    auto opening = db();
    const SqlDatabase database = co_await opening;
    SqlQuery query;
    // Descending puts 1 before 0, which brings the favourites to the top.
    query.orderBy = QStringLiteral("favorite DESC");
    auto reading = database.query(kTable, query);
    const SqlRows rows = co_await reading;
    co_return columnMaps(rows);
}

QCoro::Task<QList<QVariantMap>> ToDoBuilder::getToDosIsdoneFalse() {
    return rowsWhere(QStringLiteral("isdone"), QStringLiteral("false"));
}

QCoro::Task<QList<QVariantMap>> ToDoBuilder::getToDosIsdoneTrue() {
    return rowsWhere(QStringLiteral("isdone"), QStringLiteral("true"));
}

QCoro::Task<QList<QVariantMap>> ToDoBuilder::getToDosFavorite() {
    return rowsWhere(QStringLiteral("favorite"), 1);
}

QCoro::Task<qint64> ToDoBuilder::createToDo(QString title, QString text, QString date,
                                            QString tobedone) {
    auto opening = db();
    const SqlDatabase database = co_await opening;
    // No id is given, so the database assigns one. The id is the table's only unique column, so
    // the replace rule finds no existing row to overwrite.
    const SqlValues values{{QStringLiteral("title"), title},
                           {QStringLiteral("text"), text},
                           {QStringLiteral("isdone"), QStringLiteral("false")},
                           {QStringLiteral("date"), date},
                           {QStringLiteral("favorite"), 0},
                           {QStringLiteral("tobedone"), tobedone}};
    auto inserting = database.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

QCoro::Task<int> ToDoBuilder::updateItem(qint64 id, QString title, QString text) {
    return updateWhereId(id, {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}});
}

// The text is stored as given. Anything but "true" or "false" would drop the row out of both
// isdone reads, though getToDos would still list it.
QCoro::Task<int> ToDoBuilder::updateState(qint64 id, QString isdone) {
    return updateWhereId(id, {{QStringLiteral("isdone"), isdone}});
}

QCoro::Task<int> ToDoBuilder::addFavorite(qint64 id, int favorite) {
    return updateWhereId(id, {{QStringLiteral("favorite"), favorite}});
}

QCoro::Task<void> ToDoBuilder::deleteItem(qint64 id) {
    try {
        // The open is inside the try as well, so a database that cannot be opened is also just
        // printed.
        auto opening = db();
        const SqlDatabase database = co_await opening;
        auto removing = database.remove(kTable, QStringLiteral("id = ?"), SqlArgs{QVariant(id)});
        co_await removing;
    } catch (...) {
        debugPrint(QStringLiteral("Somothing went wrong"));
    }
}

QCoro::Task<void> ToDoBuilder::deleteLockTasksDB() {
    auto opening = db();
    const SqlDatabase database = co_await opening;
    // Without a condition the removal covers the whole table. Errors reach the caller here, unlike
    // in deleteItem.
    auto removing = database.remove(kTable);
    co_await removing;
}

QCoro::Task<void> ToDoBuilder::closeDatabase() {
    auto& flight = openFlight();
    // Nothing was opened, so there is nothing to close; going on would open the file just to close
    // it.
    if (!flight.hasValue() && !flight.isRunning())
        co_return;
    auto pending = flight.get();  // joins the open under way or takes the kept one
    // Forgotten before the wait, so a db() call made while this one is suspended starts a new open
    // instead of receiving the handle that is about to be closed.
    flight.reset();
    SqlDatabase database;
    try {
        database = co_await pending;
    } catch (const std::exception&) {
        // The open itself failed, so no handle exists to close.
        co_return;
    }
    auto closing = database.close();
    co_await closing;
}

}  // namespace brevola
