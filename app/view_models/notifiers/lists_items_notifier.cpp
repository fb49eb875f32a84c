/*
 * Keeps the items of all lists in one flat state, tied to their list by listID, and handles edits,
 * completion, reordering and deletion with undo. A deletion takes the item out of the state at
 * once and parks it in _pending. Undo puts it back at its old position; closing the undo offer
 * commits it, which leads to _hardDelete() and the database.
 */
#include "view_models/notifiers/lists_items_notifier.h"

#include "services/database/list_item_database.h"

#include <algorithm>
#include <stdexcept>

namespace brevola {

namespace {
QString truthText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

ListsItemsNotifier::ListsItemsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<ListItemModel>(std::move(context), parent), _pending(this) {}

ListsItemsNotifier::~ListsItemsNotifier() {
    // Deletions still waiting for their undo window are committed here, while _pending still
    // exists.
    _pending.commitAllDetached();
}

QCoro::Task<void> ListsItemsNotifier::loadlistItems() {
    return load();
}

QCoro::Task<void> ListsItemsNotifier::loadOnce() {
    QPointer<ListsItemsNotifier> self = this;
    const quint64 mark = editMark();
    auto reading = ListItemDatabase::getListItems();
    QList<ListItemModel> rows = co_await std::move(reading);
    // A parked item keeps its database row until the commit, so without this filter a reload would
    // bring it back on screen.
    if (self)
        applyLoaded(withoutPending(std::move(rows), _pending), mark);
}

QCoro::Task<void> ListsItemsNotifier::createListItem(ListItemModel item, ListModel list) {
    // Checked before the insert starts. As this is a coroutine, the exception reaches whoever
    // awaits the task.
    if (!list.id)
        throw std::invalid_argument("createListItem: the list has no row id");
    QPointer<ListsItemsNotifier> self = this;
    auto inserting = ListItemDatabase::createListItem(item, *list.id);
    const qint64 id = co_await std::move(inserting);
    // The appended copy carries the new row id and the list id; later lookups and the per-list
    // count in completeListStep() depend on them.
    if (self)
        append(item.copyWith({.id = id, .listID = *list.id}));
}

QCoro::Task<void> ListsItemsNotifier::updateListItem(ListItemModel item) {
    auto write = [item] {
        // Writes the text alone; the done flag has its own write in updateState().
        return ignoreResult(ListItemDatabase::update(item.id.value_or(0), item.text));
    };
    auto updating = replaceThenWrite(item, write);
    co_await std::move(updating);
}

QCoro::Task<void> ListsItemsNotifier::updateState(ListItemModel item) {
    auto write = [item] {
        return ListItemDatabase::isdone(item.id.value_or(0), truthText(item.isdone));
    };
    auto updating = replaceThenWrite(item, write);
    co_await std::move(updating);
}

void ListsItemsNotifier::completeListStep(ListItemModel item) {
    const ListItemModel toggled = item.copyWith({.isdone = !item.isdone});
    // Not awaited: the state holds the copy once this returns to us.
    async::fireAndForget(updateState(toggled));
    // Only completing an item is reported; taking the mark off ends here.
    if (!toggled.isdone)
        return;
    // Counts over the state that already holds the toggled copy. Completing the last open item of
    // three gives a count of 3 with all done, so true is reported; a fully done list of two gives
    // false.
    qsizetype count = 0;
    bool allDone = true;
    for (const ListItemModel& i : current()) {
        if (i.listID != toggled.listID)
            continue;
        ++count;
        allDone = allDone && i.isdone;
    }
    context()->services->onListItemCompleted(count >= 3 && allDone);
}

QCoro::Task<void> ListsItemsNotifier::reorderListItems(QList<ListItemModel> items, qint64 listId) {
    // The position becomes the order, counted from 0, in both the state and the write.
    for (qsizetype i = 0; i < items.size(); ++i) items[i].order = i;
    auto write = [items, listId] {
        return ListItemDatabase::reorder(items, listId);
    };
    auto reordering = replaceAllThenWrite(items, write);
    co_await std::move(reordering);
}

void ListsItemsNotifier::deleteListItem(ListItemModel item) {
    // Runs when the deletion is committed, not when it is requested.
    auto hardDelete = [this](ListItemModel i) {
        return _hardDelete(std::move(i));
    };
    softDelete(_pending, item, currentTexts().itemDeleted(), item.text, hardDelete);
}

void ListsItemsNotifier::deleteListItems(QList<ListItemModel> items) {
    QList<ListItemModel> kept;
    for (const ListItemModel& i : items) {
        // Items without a row id are skipped, since the pending entries are keyed by it and
        // _hardDelete() dereferences it.
        if (i.id)
            kept.append(i);
    }
    if (kept.isEmpty())
        return;
    if (kept.size() == 1) {
        deleteListItem(kept.first());
        return;
    }
    QList<qint64> ids;
    QList<qsizetype> positions;
    // All positions are measured against the same full list, before any item leaves it; the undo
    // below relies on that.
    for (const ListItemModel& i : kept) {
        ids.append(*i.id);
        positions.append(indexById(current(), i.id));
    }
    QList<ListItemModel> next;
    for (const ListItemModel& i : current()) {
        if (!i.id || !ids.contains(*i.id))
            next.append(i);
    }
    // One replacement for the whole batch, so listeners hear of it once.
    setState(std::move(next));
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const ListItemModel item = kept.at(k);
        _pending.schedule(ids.at(k), item, positions.at(k),
                          [this, item] { return _hardDelete(item); });
    }
    QPointer<ListsItemsNotifier> self = this;
    UndoRequest request;
    request.title = currentTexts().itemsDeleted(int(kept.size()));
    // The offer may outlive the notifier, so the callbacks hold a guard and their own copy of the
    // ids, not a bare pointer.
    request.onUndo = [self, ids] {
        if (!self)
            return;
        QList<PendingDeletes<ListItemModel>::Undone> back;
        for (const qint64 id : ids) {
            // An id without a pending entry gives nothing back and is left out of the restore.
            if (auto undone = self->_pending.undo(id))
                back.append(*undone);
        }
        // Ascending positions restore the earlier arrangement when all come back.
        std::stable_sort(back.begin(), back.end(),
                         [](const auto& a, const auto& b) { return a.index < b.index; });
        QList<ListItemModel> restored = self->current();
        // From A, B, C, D with A (0) and C (2) deleted, B, D remain: A at 0 gives A, B, D, then C
        // at 2 gives A, B, C, D. Putting C in first would end in A, B, D, C.
        for (const auto& undone : back) restored = reinsert(restored, undone.item, undone.index);
        self->setState(std::move(restored));
    };
    request.onClosed = [self, ids] {
        if (!self)
            return;
        for (const qint64 id : ids) self->_pending.commit(id);
    };
    showUndo(std::move(request));
}

// Takes the items of one list out of the state only; no database call is made and nothing is
// parked for undo.
void ListsItemsNotifier::removeDeepLinkItems(qint64 listId) {
    QList<ListItemModel> next;
    for (const ListItemModel& i : current()) {
        if (i.listID != listId)
            next.append(i);
    }
    setState(std::move(next));
}

QCoro::Task<void> ListsItemsNotifier::_hardDelete(ListItemModel item) {
    // Taken out of the state before the row is deleted, so the item is not shown during the wait.
    // No member is used after the wait, so no guard is needed.
    removeFromState(*item.id);
    auto deleting = ListItemDatabase::remove(*item.id);  // prints its own failure
    co_await std::move(deleting);
}

QCoro::Task<void> ListsItemsNotifier::flushPendingDeletes() {
    return _pending.flushAll();
}

}  // namespace brevola
