/*
 * Runs SQL on one SQLite handle and delivers results as value rows, in-place views or chunks.
 * Calls that take arguments share one path: prepare() finds or compiles the statement, a
 * StatementReset guards it, bind() fills its parameters, and it is stepped until SQLITE_DONE, with
 * errors going to fail(). The cached statements and the bound-text buffers belong to the
 * connection, so one call's cleanup must come before the next call binds. open() has to succeed
 * first; without a handle, prepare() and executeScript() throw.
 */
#include "platform/database/sqlite_connection.h"

#include "platform/database/sql_exception.h"

#include <sqlite3.h>

#include <mutex>

namespace brevola {

namespace {
constexpr int kStatementCacheLimit = 128;

// Resets a cached statement on every way out of a call.
class StatementReset {
public:
    // Built right after prepare() and before bind(), so a bind, step or row callback that throws
    // still leaves the statement ready for its next use.
    StatementReset(sqlite3_stmt* s, std::vector<QByteArray>& texts, std::string& buffer)
        : _s(s), _texts(texts), _buffer(buffer) {}
    ~StatementReset() {
        // The reset ends the run and its hold on the database. Bindings are cleared before the
        // texts because SQLite keeps plain pointers into those bytes.
        sqlite3_reset(_s);
        sqlite3_clear_bindings(_s);
        _texts.clear();
        _buffer.clear();  // keeps its capacity for the next statement
    }

private:
    sqlite3_stmt* _s;
    std::vector<QByteArray>& _texts;
    std::string& _buffer;
};

// Appends text as UTF-8. Plain ASCII, which most stored texts are, is copied directly.
void appendUtf8(std::string& out, const QString& text) {
    // Grows the output by one byte per UTF-16 unit and copies until a unit of 0x80 or more
    // appears. For "aéb" it grows by 3, copies 'a', stops at 'é', shrinks back to start and
    // appends the 4 bytes of the full conversion. Text already in the output is kept.
    const qsizetype n = text.size();
    const QChar* chars = text.constData();
    qsizetype i = 0;
    const std::size_t start = out.size();
    out.resize(start + std::size_t(n));
    char* dst = out.data() + start;
    for (; i < n; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= 0x80)
            break;
        dst[i] = char(c);
    }
    if (i == n)
        return;
    out.resize(start);
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
}
}  // namespace

void SqliteConnection::prepareLibrary() {
    // Allocation statistics take a global mutex around every SQLite allocation (and this
    // build has no lookaside, so statements allocate a lot); nothing here reads them. They
    // can only be switched off before the library starts.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

SqliteConnection::~SqliteConnection() {
    close();
}

void SqliteConnection::open(const QString& path, bool readOnly) {
    // Opening again drops the current database first. If the new open then fails, the connection
    // stays closed, since _db is set only after success.
    close();
    prepareLibrary();
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on the handle, so two threads must not use
    // it at the same time. A read-only open does not create a missing file.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle, which owns the message and has to be closed.
        // The text is therefore copied before the close; without a handle the code's general text
        // is used.
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqlException(rc, QStringLiteral("open failed: ") + message + QStringLiteral(" (") +
                                   path + QStringLiteral(")"));
    }
    // Errors then carry the detailed code, such as 2067 for a broken UNIQUE constraint instead of
    // the general 19.
    sqlite3_extended_result_codes(db, 1);
    _db = db;
    _path = path;
}

void SqliteConnection::close() {
    // The shortcut in prepare() must be forgotten along with the cache, or the same text after a
    // reopen would return a finalized statement.
    _lastSql.clear();
    _lastStatement = nullptr;
    // sqlite3_close_v2 keeps a handle alive while it has unfinalized statements, so they go first.
    for (sqlite3_stmt* s : std::as_const(_statements)) sqlite3_finalize(s);
    _statements.clear();
    if (_db)
        sqlite3_close_v2(_db);
    _db = nullptr;
}

// sqlite3_errmsg describes the latest call on the handle, so this must run before any other SQLite
// call. The message is copied, so the reset during unwinding cannot change it.
void SqliteConnection::fail(int code, const QString& sql) const {
    const QString message =
        _db ? QString::fromUtf8(sqlite3_errmsg(_db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw SqlException(code, message, sql);
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql) {
    if (!_db)
        throw SqlException(SQLITE_MISUSE, QStringLiteral("database is closed"), sql);
    // Repeated statements (a batch's rows share one text) skip hashing the text: the same
    // shared text is the same statement. _lastSql holds a reference, so the data cannot be
    // reused for another text meanwhile.
    if (_lastStatement && sql.size() == _lastSql.size() && sql.constData() == _lastSql.constData())
        return _lastStatement;
    // Equal text held in another buffer fails the pointer comparison above but is found here by
    // its content.
    if (sqlite3_stmt* cached = _statements.value(sql, nullptr)) {
        _lastSql = sql;
        _lastStatement = cached;
        return cached;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long. Only the first
    // statement of the text is compiled; several at once belong in executeScript().
    const int rc = sqlite3_prepare_v3(_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    // Text with nothing but spaces or comments compiles without an error but yields no statement.
    if (!stmt)
        throw SqlException(SQLITE_MISUSE, QStringLiteral("empty statement"), sql);
    // A full cache is emptied as a whole: the 129th distinct text finalizes the 128 held and
    // leaves one entry. Pointers from earlier prepare() calls end here, which is why
    // _lastStatement is replaced below.
    if (_statements.size() >= kStatementCacheLimit) {
        for (sqlite3_stmt* s : std::as_const(_statements)) sqlite3_finalize(s);
        _statements.clear();
    }
    _statements.insert(sql, stmt);
    _lastSql = sql;
    _lastStatement = stmt;
    return stmt;
}

void SqliteConnection::bind(sqlite3_stmt* stmt, const SqlArgs& args, const QString& sql) {
    // SQLite reads an unbound parameter as NULL without complaint, so the count is checked here.
    // "a = ? AND b = ?" with one argument throws "expected 2 arguments, got 1".
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(args.size())) {
        throw SqlException(
            SQLITE_RANGE,
            QStringLiteral("expected %1 arguments, got %2").arg(expected).arg(args.size()), sql);
    }
    _boundTexts.clear();
    _textBuffer.clear();
    // All texts go into one buffer that never moves while they are bound: sized up front
    // (UTF-8 takes at most three bytes per UTF-16 unit).
    std::size_t room = 0;
    for (const QVariant& v : args) {
        if (v.typeId() == QMetaType::QString)
            room += std::size_t(static_cast<const QString*>(v.constData())->size()) * 3;
    }
    // Growth during the loop could move the buffer and leave earlier bindings pointing at freed
    // memory. Texts of 3 and 5 units reserve 24 bytes, enough for any content.
    _textBuffer.reserve(room);
    for (int i = 0; i < int(args.size()); ++i) {
        const QVariant& v = args.at(i);
        // SQLite numbers parameters from 1, while the list starts at 0.
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::ULong:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Char:
                case QMetaType::SChar:
                case QMetaType::UChar:
                    rc = sqlite3_bind_int64(stmt, pos, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, pos, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray blob = v.toByteArray();
                    // The local blob ends with this case, so SQLite is told to take its own copy.
                    rc = sqlite3_bind_blob64(stmt, pos, blob.constData(),
                                             sqlite3_uint64(blob.size()), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QString: {
                    // UTF-8 is what the file stores; the bytes stay alive until the statement
                    // is reset, so SQLite need not copy them.
                    const std::size_t start = _textBuffer.size();
                    appendUtf8(_textBuffer, *static_cast<const QString*>(v.constData()));
                    // The start offset marks where this text begins among those already in the
                    // buffer. An empty string binds as empty text, not NULL, because data() is not
                    // a null pointer.
                    rc = sqlite3_bind_text(stmt, pos, _textBuffer.data() + start,
                                           int(_textBuffer.size() - start), SQLITE_STATIC);
                    break;
                }
                default: {
                    // Other types are stored in their string form. When the vector grows, the byte
                    // arrays move but their heap data stays put, so pointers bound earlier remain
                    // good.
                    _boundTexts.push_back(v.toString().toUtf8());
                    const QByteArray& text = _boundTexts.back();
                    rc = sqlite3_bind_text(stmt, pos, text.constData(), int(text.size()),
                                           SQLITE_STATIC);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc, sql);
    }
}

void SqliteConnection::step(sqlite3_stmt* stmt, const QString& sql) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

void SqliteConnection::execute(const QString& sql, const SqlArgs& args) {
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset(stmt, _boundTexts, _textBuffer);
    bind(stmt, args, sql);
    step(stmt, sql);
}

SqlRows SqliteConnection::query(const QString& sql, const SqlArgs& args) {
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset(stmt, _boundTexts, _textBuffer);
    bind(stmt, args, sql);
    const int count = sqlite3_column_count(stmt);
    auto columns = std::make_shared<SqlColumns>();
    for (int c = 0; c < count; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        // With repeated column names the first one wins the lookup: for "SELECT 1 AS id, 2 AS id"
        // names has two entries and index maps id to 0. The second is reachable only by position.
        columns->names.append(name);
        if (!columns->index.contains(name))
            columns->index.insert(name, c);
    }
    std::shared_ptr<const SqlColumns> shared = columns;
    SqlRows rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QList<QVariant> values;
        values.reserve(count);
        for (int c = 0; c < count; ++c) {
            // The type is asked before the value is read, since SQLite leaves it undefined after a
            // conversion.
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    values.append(QVariant(qint64(sqlite3_column_int64(stmt, c))));
                    break;
                case SQLITE_FLOAT:
                    values.append(QVariant(sqlite3_column_double(stmt, c)));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    // The byte count is asked after sqlite3_column_text, so it matches the UTF-8
                    // form, and text with embedded zero bytes keeps its full length.
                    values.append(QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, c))));
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                    values.append(QVariant(QByteArray(blob, sqlite3_column_bytes(stmt, c))));
                    break;
                }
                default:
                    // NULL becomes an invalid QVariant, which bind() turns back into NULL.
                    values.append(QVariant());
                    break;
            }
        }
        rows.append(SqlRow(shared, std::move(values)));
    }
    // An error midway throws away the rows collected so far; the caller gets all rows or an
    // exception.
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return rows;
}

void SqliteConnection::forEachRow(const QString& sql, const SqlArgs& args,
                                  const std::function<void(const SqlRowView&)>& onRow) {
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset(stmt, _boundTexts, _textBuffer);
    bind(stmt, args, sql);
    SqlColumns columns;
    const int count = sqlite3_column_count(stmt);
    for (int c = 0; c < count; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        columns.names.append(name);
        if (!columns.index.contains(name))
            columns.index.insert(name, c);
    }
    // The view points at the local columns and the live statement, so both must outlast the loop.
    const SqlRowView view(stmt, &columns);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // One view serves all rows, so the types remembered from the previous row must be
        // forgotten before the callback.
        view.startRow();
        onRow(view);
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

void SqliteConnection::forEachChunk(
    const QString& sql, const SqlArgs& args, int rowsPerChunk,
    std::shared_ptr<const SqlColumns>& columns,
    const std::function<void(std::shared_ptr<SqlRowBuffer>, bool last)>& onChunk) {
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset(stmt, _boundTexts, _textBuffer);
    bind(stmt, args, sql);
    auto names = std::make_shared<SqlColumns>();
    const int count = sqlite3_column_count(stmt);
    for (int c = 0; c < count; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        names->names.append(name);
        if (!names->index.contains(name))
            names->index.insert(name, c);
    }
    // Set before the first step, so onChunk can already use the names, even for an empty result.
    columns = names;
    // A chunk's texts take about as many bytes as the chunk before: reserved at once rather
    // than grown by doubling.
    auto fresh = [count, rowsPerChunk](std::size_t bytes) {
        auto buffer = std::make_shared<SqlRowBuffer>();
        buffer->columnCount = count;
        buffer->cells.reserve(std::size_t(rowsPerChunk) * std::size_t(count));
        // Adds an eighth as slack: 8000 bytes used before reserve 9000 now.
        buffer->bytes.reserve(bytes + bytes / 8);
        return buffer;
    };
    auto buffer = fresh(0);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A full buffer is handed over only when another row arrives, so the final one can be
        // flagged as last. With 100 per chunk, 250 rows give 100, 100 and 50, while 200 rows give
        // 100 and 100, the second flagged.
        if (buffer->rowCount == rowsPerChunk) {
            // Read before the move, which leaves buffer empty.
            const std::size_t used = buffer->bytes.size();
            onChunk(std::move(buffer), false);
            buffer = fresh(used);
        }
        buffer->append(stmt);
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    // Reached only after a complete run: on an error the partly filled buffer is dropped and no
    // chunk is flagged as last. A result without rows gives one empty chunk.
    onChunk(std::move(buffer), true);
}

qint64 SqliteConnection::insert(const QString& sql, const SqlArgs& args) {
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset(stmt, _boundTexts, _textBuffer);
    bind(stmt, args, sql);
    step(stmt, sql);
    // An insert that the conflict rule ignored changes nothing and has no new row.
    if (sqlite3_changes(_db) == 0)
        return 0;
    // SQLite keeps this id from the latest successful insert, so without the check above an
    // ignored insert would return an older row's id.
    return sqlite3_last_insert_rowid(_db);
}

int SqliteConnection::update(const QString& sql, const SqlArgs& args) {
    sqlite3_stmt* stmt = prepare(sql);
    StatementReset reset(stmt, _boundTexts, _textBuffer);
    bind(stmt, args, sql);
    step(stmt, sql);
    // Counts rows the statement itself changed, without those changed by triggers. A row set to
    // the value it already had counts too.
    return sqlite3_changes(_db);
}

void SqliteConnection::executeScript(const QString& sql) {
    if (!_db)
        throw SqlException(SQLITE_MISUSE, QStringLiteral("database is closed"), sql);
    char* error = nullptr;
    const QByteArray text = sql.toUtf8();
    // Statements run in order and stop at the first error. Those before it keep their effect
    // unless the script opened a transaction.
    const int rc = sqlite3_exec(_db, text.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied and then freed before the throw.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw SqlException(rc, message, sql);
    }
}

}  // namespace brevola
