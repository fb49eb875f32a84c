#pragma once
// The app-wide list of the items of all checklists (screens filter it by listID) and every
// write the screens make to them. Deletions of one item or of a selection go through the
// five-second undo window.

#include "models/list_item_model.h"
#include "models/list_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class ListsItemsNotifier : public RecordListNotifier<ListItemModel> {
    Q_OBJECT
public:
    explicit ListsItemsNotifier(std::shared_ptr<NotifierContext> context,
                                QObject* parent = nullptr);
    ~ListsItemsNotifier() override;  // commits the pending deletions

    QCoro::Task<void> loadlistItems();
    // Stores the item under the checklist (which must have a row id) and appends a copy with
    // the new row id and the checklist's id; the caller's record is not changed.
    QCoro::Task<void> createListItem(ListItemModel item, ListModel list);
    // Replace the item and write its text / its done flag; nothing when not in the state.
    QCoro::Task<void> updateListItem(ListItemModel item);
    QCoro::Task<void> updateState(ListItemModel item);
    // Inverts the done flag (the write is not awaited); when the item became done, tells the
    // review hook whether its checklist (3 or more items) is all done.
    void completeListStep(ListItemModel item);
    // The items of one checklist get 0 .. n-1 in list order, written in one transaction.
    QCoro::Task<void> reorderListItems(QList<ListItemModel> items, qint64 listId);
    void deleteListItem(ListItemModel item);
    // A selection: one prompt and one undo for all of them.
    void deleteListItems(QList<ListItemModel> items);
    // Drops the items of a checklist from the state only (a preview); writes nothing.
    void removeDeepLinkItems(qint64 listId);
    QCoro::Task<void> flushPendingDeletes();

private:
    QCoro::Task<void> loadOnce() override;
    QCoro::Task<void> _hardDelete(ListItemModel item);

    PendingDeletes<ListItemModel> _pending;
};

}  // namespace brevola
