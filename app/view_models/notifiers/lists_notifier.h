#pragma once
// The app-wide list of checklists and every write the screens make to them. Deletions go
// through the five-second undo window and take the checklist's items with them.

#include "models/list_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class ListsNotifier : public RecordListNotifier<ListModel> {
    Q_OBJECT
public:
    explicit ListsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent = nullptr);
    ~ListsNotifier() override;  // commits the pending deletions

    QCoro::Task<void> loadLists();
    // Stores and appends the checklist; gives the new row id, which the caller keeps.
    QCoro::Task<qint64> addList(ListModel list);
    // Replaces the checklist and writes it; nothing when it is not in the state.
    QCoro::Task<void> updateList(ListModel list);
    QCoro::Task<void> updateState(ListModel list);
    QCoro::Task<void> addListToFavorite(ListModel list);  // favourite 0 <-> 1
    // field: listsOrder, favoriteOrder or categoryOrder; 0 .. n-1 in list order. The rows are
    // updated one by one without a transaction (a single failure is printed).
    QCoro::Task<void> reorderLists(QList<ListModel> lists, QString field);
    void deleteList(ListModel list);
    QCoro::Task<void> flushPendingDeletes();

private:
    QCoro::Task<void> loadOnce() override;
    QCoro::Task<void> _hardDelete(ListModel list);

    PendingDeletes<ListModel> _pending;
};

}  // namespace brevola
