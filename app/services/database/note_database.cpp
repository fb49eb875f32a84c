/*
 * Stores NoteModel records as rows and reads them back through coroutines. A new note is written
 * whole through toValues, but a later update writes only a chosen set of columns, so the stored
 * date and orders survive an edit. Orders change through reorder, which checks the column name
 * first and then commits one batch. Unreadable rows are printed and left out of a read, whereas
 * failures of the writes reach the awaiting caller.
 */
#include "services/database/note_database.h"

#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("notes");
// An empty optional becomes SQL null, while an empty string is stored as text, so the two stay
// distinct in the table.
QVariant orNull(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}
}  // namespace

// A column added here can be passed to reorder at once, so it must exist in the table.
const QStringList& NoteDatabase::orderColumns() {
    static const QStringList columns{QStringLiteral("notesOrder"), QStringLiteral("favoriteOrder")};
    return columns;
}

// Used for inserting. A new column has to be added here, in readRecord and, if editing may change
// it, in the separate list in update.
SqlValues NoteDatabase::toValues(const NoteModel& n) {
    return {{QStringLiteral("firestoreID"), n.firestoreID},
            {QStringLiteral("title"), n.title},
            {QStringLiteral("delta"), orNull(n.delta)},
            {QStringLiteral("date"), n.date.toIso8601String()},
            {QStringLiteral("category"), orNull(n.category)},
            {QStringLiteral("notesOrder"), n.order},
            {QStringLiteral("favoriteOrder"), n.favoriteOrder},
            {QStringLiteral("favorite"), n.favorite},
            {QStringLiteral("canvaColor"), orNull(n.canvaColor)}};
}

namespace {
template <class Row>
NoteModel readRecord(const Row& row) {
    NoteModel n{.id = rows::integerOr(row, QStringLiteral("id")),
                .firestoreID = rows::textOr(row, QStringLiteral("firestoreID"))};
    n.title = rows::textOr(row, QStringLiteral("title"));
    // A null category reads as empty text, whereas a null delta or canvaColor stays an empty
    // optional.
    n.category = rows::textOr(row, QStringLiteral("category"));
    n.date = rows::dateOrNow(row, QStringLiteral("date"));
    n.delta = rows::optionalText(row, QStringLiteral("delta"));
    n.canvaColor = rows::optionalText(row, QStringLiteral("canvaColor"));
    n.favorite = rows::integerOr(row, QStringLiteral("favorite"));
    n.order = rows::integerOr(row, QStringLiteral("notesOrder"));
    n.favoriteOrder = rows::integerOr(row, QStringLiteral("favoriteOrder"));
    return n;
}
NoteModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<NoteModel>> NoteDatabase::getNotes() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    auto reading = db.rawQueryMapped<NoteModel>(sql, SqlArgs(), &readRecordView,
                                                rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<qint64> NoteDatabase::createNote(NoteModel note) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(note);
    // A clash on a unique key makes SQLite delete the old row first, so nothing of it is merged
    // into the new one.
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

QCoro::Task<int> NoteDatabase::update(NoteModel note) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // Columns missing from this list keep their stored values, so saving a note loaded before a
    // reorder does not bring its old position back.
    const SqlValues values{{QStringLiteral("title"), note.title},
                           {QStringLiteral("category"), orNull(note.category)},
                           {QStringLiteral("favorite"), note.favorite},
                           {QStringLiteral("delta"), orNull(note.delta)},
                           {QStringLiteral("canvaColor"), orNull(note.canvaColor)}};
    // A note without an id binds null, which equals no id in SQL, so no row is updated.
    const SqlArgs where{note.id ? QVariant(*note.id) : QVariant()};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_return co_await updating;
}

// An id that is not in the table deletes nothing. A failure is passed on, unlike in
// ListDatabase::deleteItem, which returns false.
QCoro::Task<void> NoteDatabase::remove(qint64 id) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlArgs where{id};
    auto removing = db.remove(kTable, QStringLiteral("id = ?"), where);
    co_await removing;
}

QCoro::Task<void> NoteDatabase::reorder(QList<NoteModel> notes, QString column) {
    // The name becomes a column in the statement and cannot be bound like a value, so anything
    // outside orderColumns is refused before the database is opened. The exception reaches the
    // caller when it awaits the task.
    if (!orderColumns().contains(column)) {
        throw std::invalid_argument("not an order column of notes: " + column.toStdString());
    }
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < notes.size(); ++i) {
        // Nothing has been committed yet, so a missing id leaves all stored positions unchanged.
        if (!notes.at(i).id)
            throw std::invalid_argument("reorder: a note has no row id");
        // With column "favoriteOrder" and notes 8 and 2, note 8 gets 0 and note 2 gets 1;
        // notesOrder is not touched.
        batch.update(kTable, {{column, i}}, QStringLiteral("id = ?"), {*notes.at(i).id});
    }
    auto committing = batch.commit(true);
    co_await committing;
}

}  // namespace brevola
