/*
 * Works on the notes through the helpers of RecordListNotifier: loads replace the whole state, a
 * new note is appended once its row exists, and edits are shown before they are written. Deletion
 * has two stages, softDelete for the state and _hardDelete for the row and its reminder, with
 * _pending holding the note in between.
 */
#include "view_models/notifiers/notes_notifier.h"

#include "services/database/note_database.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/preference_write.h"

namespace brevola {

NotesNotifier::NotesNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<NoteModel>(std::move(context), parent), _pending(this) {}

NotesNotifier::~NotesNotifier() {
    _pending.commitAllDetached();
}

QCoro::Task<void> NotesNotifier::loadNotes() {
    return load();
}

QCoro::Task<void> NotesNotifier::loadOnce() {
    QPointer<NotesNotifier> self = this;
    const quint64 mark = editMark();
    auto reading = NoteDatabase::getNotes();
    QList<NoteModel> rows = co_await std::move(reading);
    // A note in its undo window still has its row, so the rows read are filtered; otherwise a load
    // would show the deleted note again.
    if (self)
        applyLoaded(withoutPending(std::move(rows), _pending), mark);
}

QCoro::Task<void> NotesNotifier::addNote(NoteModel note) {
    QPointer<NotesNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto inserting = NoteDatabase::createNote(note);
    const qint64 id = co_await std::move(inserting);
    if (self)
        append(note.copyWith({.id = id}));
    ctx->services->logFirstItemCreated(QStringLiteral("note"));
}

QCoro::Task<void> NotesNotifier::updateNote(NoteModel note) {
    auto write = [note] {
        return ignoreResult(NoteDatabase::update(note));
    };
    auto updating = replaceThenWrite(note, write);
    co_await std::move(updating);
}

QCoro::Task<void> NotesNotifier::reorderNotes(QList<NoteModel> notes, QString field) {
    // With "notesOrder" three notes get order 0, 1 and 2 and keep their favoriteOrder; with
    // another field it is the reverse.
    const bool allNotes = field == QLatin1String("notesOrder");
    for (qsizetype i = 0; i < notes.size(); ++i) {
        if (allNotes)
            notes[i].order = i;
        else
            notes[i].favoriteOrder = i;
    }
    // Built after the loop because it copies the notes, which must already carry their new
    // numbers.
    auto write = [notes, field] {
        return NoteDatabase::reorder(notes, field);
    };
    auto reordering = replaceAllThenWrite(notes, write);
    co_await std::move(reordering);
}

void NotesNotifier::deleteNote(NoteModel note) {
    auto hardDelete = [this](NoteModel n) {
        return _hardDelete(std::move(n));
    };
    softDelete(_pending, note, currentTexts().noteDeleted(), note.title, hardDelete);
}

QCoro::Task<void> NotesNotifier::_hardDelete(NoteModel note) {
    std::shared_ptr<NotifierContext> ctx = context();
    removeFromState(*note.id);
    auto deleting = NoteDatabase::remove(*note.id);
    co_await std::move(deleting);
    // Reached only when the row was deleted; if that fails, the exception leaves first and the
    // reminder stays.
    auto cancelling = ctx->services->cancelReminder(note.firestoreID);
    co_await std::move(cancelling);
}

QCoro::Task<void> NotesNotifier::flushPendingDeletes() {
    return _pending.flushAll();
}

}  // namespace brevola
