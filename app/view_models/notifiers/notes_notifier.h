#pragma once
// The app-wide list of rich-text notes and every write the screens make to them. A new note
// is stored as a copy that carries its row id (the caller's record stays without one).
// Deletions go through the five-second undo window.

#include "models/note_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class NotesNotifier : public RecordListNotifier<NoteModel> {
    Q_OBJECT
public:
    explicit NotesNotifier(std::shared_ptr<NotifierContext> context, QObject* parent = nullptr);
    ~NotesNotifier() override;  // commits the pending deletions

    QCoro::Task<void> loadNotes();
    QCoro::Task<void> addNote(NoteModel note);
    // Replaces the note and writes it; nothing when it is not in the state.
    QCoro::Task<void> updateNote(NoteModel note);
    // field "notesOrder" renumbers the notes' order, any other the favourite order; the
    // column named by field is written in one transaction.
    QCoro::Task<void> reorderNotes(QList<NoteModel> notes, QString field);
    void deleteNote(NoteModel note);
    QCoro::Task<void> flushPendingDeletes();

private:
    QCoro::Task<void> loadOnce() override;
    QCoro::Task<void> _hardDelete(NoteModel note);

    PendingDeletes<NoteModel> _pending;
};

}  // namespace brevola
