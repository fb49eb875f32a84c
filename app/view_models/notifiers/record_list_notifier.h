#pragma once
// The shared part of the record notifiers: a list state of records told apart by their local
// row id, single-flight loads, replacing a record before its row is written (and putting it
// back when the write fails: the screen never shows what is not stored), and the soft delete
// of the undo window with its prompt.

#include "base/async/single_flight_runner.h"
#include "generated/current_texts.h"
#include "view_models/list_state.h"
#include "view_models/notifier.h"
#include "view_models/notifiers/notifier_context.h"
#include "view_models/notifiers/pending_deletes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

template <class T>
class RecordListNotifier : public StateNotifier<QList<T>> {
public:
    using List = QList<T>;

    explicit RecordListNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
        : StateNotifier<List>(List{}, parent),
          _context(std::move(context)),
          _loads([this] { return loadOnce(); }) {}

protected:
    // One read of the table into the state; runs through the single-flight runner.
    virtual QCoro::Task<void> loadOnce() = 0;
    // Starts a load or, while one runs, marks one more to follow it; completes when the load
    // that covers this request has ended (and fails with it).
    QCoro::Task<void> load() { return _loads.run(); }

    const std::shared_ptr<NotifierContext>& context() const { return _context; }

    // Every change of the state outside a load counts as an edit.
    void setState(List next) {
        ++_edits;
        StateNotifier<List>::setState(std::move(next));
    }
    // A load takes the mark before its read and hands the rows to applyLoaded: rows read
    // before an edit of the state may not hold it yet (its write was issued after the read),
    // so they are dropped and one more load follows, whose read comes after that write. Gives
    // whether the rows were taken.
    quint64 editMark() const { return _edits; }
    bool applyLoaded(List rows, quint64 mark) {
        if (_edits != mark) {
            _loads.trigger();
            return false;
        }
        StateNotifier<List>::setState(std::move(rows));
        return true;
    }

    void append(T record) {
        ++_edits;
        this->editState([&record](List& list) { list.append(std::move(record)); });
    }
    // Replaces the first record of the same id; gives the one it replaced, none when the id is
    // not in the state (nothing changes then).
    std::optional<T> replaceInState(const T& record) {
        const qsizetype i = indexById(this->current(), record.id);
        if (i < 0)
            return std::nullopt;
        std::optional<T> before = this->current().at(i);
        if (!(*before == record)) {
            ++_edits;
            this->editState([i, &record](List& list) { list[i] = record; });
        }
        return before;
    }
    // Removes every record of that id.
    void removeFromState(qint64 id) {
        if (indexById(this->current(), id) < 0)
            return;
        ++_edits;
        this->editState(
            [id](List& list) { list.removeIf([id](const T& r) { return r.id == id; }); });
    }
    // After a failed write: each record that still shows what was written goes back to what
    // the database holds. A record changed again meanwhile keeps the later change.
    void restoreInState(const List& before, const List& written) {
        List next = this->current();
        bool changed = false;
        for (qsizetype k = 0; k < before.size() && k < written.size(); ++k) {
            const qsizetype i = indexById(next, written.at(k).id);
            if (i >= 0 && next.at(i) == written.at(k)) {
                next[i] = before.at(k);
                changed = true;
            }
        }
        if (changed)
            this->setState(std::move(next));
    }

    // Replaces the record, then awaits the write; a failing write puts the record back and
    // reaches the caller. Gives false (and writes nothing) when the record is not in the state.
    QCoro::Task<bool> replaceThenWrite(T record, std::function<QCoro::Task<void>()> write) {
        QPointer<QObject> self = this;
        const std::optional<T> before = replaceInState(record);
        if (!before)
            co_return false;
        try {
            auto writing = write();
            co_await std::move(writing);
        } catch (...) {
            if (self)
                restoreInState({*before}, {record});
            throw;
        }
        co_return true;
    }

    // Each record of `records` replaces the first of its id (a reorder); the write is then
    // awaited and, when it fails, the replaced records go back.
    QCoro::Task<void> replaceAllThenWrite(List records, std::function<QCoro::Task<void>()> write) {
        QPointer<QObject> self = this;
        List next = this->current();
        List before;
        List written;
        for (const T& r : records) {
            const qsizetype i = indexById(next, r.id);
            if (i < 0)
                continue;
            before.append(next.at(i));
            written.append(r);
            next[i] = r;
        }
        this->setState(std::move(next));
        try {
            auto writing = write();
            co_await std::move(writing);
        } catch (...) {
            if (self)
                restoreInState(before, written);
            throw;
        }
    }

    // A deletion without undo: the record leaves the state, then its row is deleted; when
    // that fails the record goes back where it was and the failure reaches the caller. A
    // record without a row id only leaves nothing.
    QCoro::Task<void> removeThenDelete(T record, std::function<QCoro::Task<void>()> remove) {
        if (!record.id)
            co_return;
        QPointer<QObject> self = this;
        const qsizetype index = indexById(this->current(), record.id);
        removeFromState(*record.id);
        try {
            auto removing = remove();
            co_await std::move(removing);
        } catch (...) {
            if (self && index >= 0 && indexById(this->current(), record.id) < 0)
                this->setState(reinsert(this->current(), record, index));
            throw;
        }
    }

    // The soft delete of the undo window: the record leaves the state at once (every copy of
    // its id), the prompt offers "Undo", and hardDelete runs when the window ends or the
    // prompt closes. A record without a row id is not deleted.
    void softDelete(PendingDeletes<T>& pending, T record, QString title, QString message,
                    std::function<QCoro::Task<void>(T)> hardDelete) {
        if (!record.id)
            return;
        const qint64 id = *record.id;
        const qsizetype index = indexById(this->current(), id);
        removeFromState(id);
        pending.schedule(id, record, index, [hardDelete, record] { return hardDelete(record); });
        QPointer<QObject> self = this;
        UndoRequest request;
        request.title = std::move(title);
        request.message = std::move(message);
        request.onUndo = [this, self, &pending, id] {
            if (!self)
                return;
            if (auto undone = pending.undo(id))
                this->setState(reinsert(this->current(), undone->item, undone->index));
        };
        request.onClosed = [self, &pending, id] {
            if (self)
                pending.commit(id);
        };
        showUndo(std::move(request));
    }

    void showUndo(UndoRequest request) {
        request.duration = PendingDeletes<T>::kWindow;
        if (request.actionLabel.isEmpty())
            request.actionLabel = currentTexts().undo();
        if (_context->undoPrompt)
            _context->undoPrompt->show(std::move(request));
    }

    // Without an id, or pending: left out of a load.
    static List withoutPending(List rows, const PendingDeletes<T>& pending) {
        if (pending.isEmpty() &&
            std::all_of(rows.cbegin(), rows.cend(), [](const T& r) { return r.id.has_value(); }))
            return rows;  // the usual case: the rows as read, not moved into a second list
        List kept;
        kept.reserve(rows.size());
        for (T& r : rows) {
            if (!r.id || !pending.contains(*r.id))
                kept.append(std::move(r));
        }
        return kept;
    }

private:
    std::shared_ptr<NotifierContext> _context;
    async::SingleFlightRunner _loads;
    quint64 _edits = 0;
};

}  // namespace brevola
