/*
 * Turns database names into paths, and opens or deletes the files they stand for. Opening and
 * deleting share one name resolution, so a name reaches the same file while the folder setting
 * stays unchanged. That setting is a single process-wide string behind a mutex.
 */
#include "platform/database/sql_database_factory.h"

#include "platform/database/sql_exception.h"
#include "platform/database/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <sqlite3.h>

namespace brevola {

namespace {
QMutex pathMutex;
// Hands out a reference, so callers hold pathMutex for as long as they use it.
QString& databasesFolder() {
    static QString folder;
    return folder;
}
}  // namespace

void SqlDatabaseFactory::loadLibrary() {
    SqliteConnection::prepareLibrary();
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    // A failed open can still hand back a handle, so it is closed before rc is checked; the
    // message then comes from rc alone.
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        throw SqlException(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
}

void SqlDatabaseFactory::setDatabasesPath(const QString& path) {
    QMutexLocker lock(&pathMutex);
    databasesFolder() = path;
}

QString SqlDatabaseFactory::databasesPath() {
    QMutexLocker lock(&pathMutex);
    return databasesFolder();
}

QString SqlDatabaseFactory::resolve(const QString& name) {
    if (name == QStringLiteral(":memory:") || QFileInfo(name).isAbsolute())
        return name;
    const QString folder = databasesPath();
    // With no folder set, a relative name stays relative to the working directory.
    if (folder.isEmpty())
        return name;
    return QDir(folder).filePath(name);
}

QCoro::Task<SqlDatabase> SqlDatabaseFactory::openDatabase(QString name, SqlOpenOptions options) {
    const QString path = resolve(name);
    if (path != QStringLiteral(":memory:")) {
        const QString dir = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(dir)) {
            throw SqlException(SQLITE_CANTOPEN, QStringLiteral("cannot create folder ") + dir);
        }
    }
    auto opening = SqlDatabase::open(path, std::move(options));
    co_return co_await opening;
}

bool SqlDatabaseFactory::deleteDatabase(const QString& name) {
    const QString path = resolve(name);
    bool ok = true;
    // A missing file counts as removed, and one failure does not stop the others.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            ok = false;
    }
    return ok;
}

}  // namespace brevola
