#pragma once

#include "platform/database/sql_database.h"
#include "platform/database/sql_database_factory.h"
#include "services/database/database.h"
#include "services/locked/to_do_builder.h"
#include "tests/platform/sql_wait.h"
#include "tests/support/app_folders_fixture.h"
#include "tests/support/wait_for.h"

#include <QDir>

namespace brevola::test {

// A fresh application-support folder with the factory pointed at its "databases" folder;
// the shared database and the locked-tasks store are closed and forgotten after each test.
class DatabaseTest : public AppFoldersTest {
protected:
    void SetUp() override { test::waitFor(initDatabaseFactory()); }
    void TearDown() override {
        test::waitFor(closeDatabase());
        test::waitFor(ToDoBuilder::closeDatabase());
        SqlDatabaseFactory::setDatabasesPath({});
    }

    SqlDatabase db() { return test::waitFor(database()); }
    QString databasePath() const {
        return QDir(folders.applicationSupport()).filePath(QStringLiteral("databases/database.db"));
    }
    // A plain connection to the file, without the app's open callbacks.
    SqlDatabase rawOpen() {
        QDir().mkpath(QFileInfo(databasePath()).absolutePath());
        return test::waitFor(SqlDatabase::open(databasePath(), SqlOpenOptions{}));
    }

public:
    static SqlRows query(const SqlExecutor& e, const QString& sql, const SqlArgs& args = {}) {
        return sqltest::wait(e.rawQuery(sql, args));
    }
    static void exec(const SqlExecutor& e, const QString& sql, const SqlArgs& args = {}) {
        sqltest::wait(e.execute(sql, args));
    }
};

}  // namespace brevola::test
