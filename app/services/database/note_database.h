#pragma once

#include "models/note_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "notes".
class NoteDatabase {
public:
    static QCoro::Task<QList<NoteModel>> getNotes();
    static QCoro::Task<qint64> createNote(NoteModel note);
    // Writes title, category, favorite, delta and canvaColor (not the date or the orders).
    static QCoro::Task<int> update(NoteModel note);
    static QCoro::Task<void> remove(qint64 id);
    // column (notesOrder or favoriteOrder) = position, in one transaction.
    static QCoro::Task<void> reorder(QList<NoteModel> notes, QString column);

    static SqlValues toValues(const NoteModel& note);
    static const QStringList& orderColumns();
};

}  // namespace brevola
