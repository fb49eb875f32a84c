#pragma once

#include "platform/database/sql_database.h"

#include <QString>

namespace brevola {

// The process-wide way to open database files: a relative name opens inside the databases
// folder (created when missing); an absolute path opens as given.
class SqlDatabaseFactory {
public:
    // Opens and closes one in-memory database, so that a broken engine shows at start-up.
    static void loadLibrary();

    static void setDatabasesPath(const QString& path);
    static QString databasesPath();
    static QString resolve(const QString& name);

    static QCoro::Task<SqlDatabase> openDatabase(QString name, SqlOpenOptions options);
    // Removes the file and its journal files; true when nothing is left.
    static bool deleteDatabase(const QString& name);
};

}  // namespace brevola
