/*
 * Loads the SQLite library and sets the folder in which the shared open, which passes only a bare
 * file name, finds its file.
 */
#include "services/database/database.h"

#include "base/standard_paths.h"
#include "platform/database/sql_database_factory.h"

#include <QDir>

namespace brevola {

QCoro::Task<void> initDatabaseFactory() {
    SqlDatabaseFactory::loadLibrary();
    const QString support = StandardPaths::applicationSupport();
    SqlDatabaseFactory::setDatabasesPath(QDir(support).filePath(QStringLiteral("databases")));
    co_return;
}

}  // namespace brevola
