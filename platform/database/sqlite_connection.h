#pragma once

#include "platform/database/sql_row.h"
#include "platform/database/sql_row_view.h"
#include "platform/database/sql_types.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brevola {

// One SQLite connection, used synchronously and only on the database worker thread.
// Prepared statements are cached by their text.
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Library-wide settings, applied once before the library's first use (later calls do
    // nothing).
    static void prepareLibrary();

    void open(const QString& path, bool readOnly = false);
    void close();
    bool isOpen() const { return _db != nullptr; }
    QString path() const { return _path; }

    void execute(const QString& sql, const SqlArgs& args = {});
    SqlRows query(const QString& sql, const SqlArgs& args = {});
    // Hands each row to onRow in place, without copying it into values.
    void forEachRow(const QString& sql, const SqlArgs& args,
                    const std::function<void(const SqlRowView&)>& onRow);
    // Copies the rows into buffers of up to rowsPerChunk rows and hands each one over as it
    // fills (the last one possibly short or empty); columns is set before the first.
    void forEachChunk(const QString& sql, const SqlArgs& args, int rowsPerChunk,
                      std::shared_ptr<const SqlColumns>& columns,
                      const std::function<void(std::shared_ptr<SqlRowBuffer>, bool last)>& onChunk);
    qint64 insert(const QString& sql, const SqlArgs& args);  // the new row id, 0 when ignored
    int update(const QString& sql, const SqlArgs& args);     // rows changed

    // Statements without arguments, several at once (no caching).
    void executeScript(const QString& sql);

private:
    sqlite3_stmt* prepare(const QString& sql);
    void bind(sqlite3_stmt* stmt, const SqlArgs& args, const QString& sql);
    void step(sqlite3_stmt* stmt, const QString& sql);
    [[noreturn]] void fail(int code, const QString& sql) const;

    sqlite3* _db = nullptr;
    QString _path;
    QHash<QString, sqlite3_stmt*> _statements;
    std::vector<QByteArray> _boundTexts;  // texts bound to the running statement
    std::string _textBuffer;              // the same for texts held as QString
    QString _lastSql;                     // the statement prepared or found last
    sqlite3_stmt* _lastStatement = nullptr;
};

}  // namespace brevola
