/*
 * Keeps the checklists in the state and in the database in step through the helpers of
 * RecordListNotifier. An insert is written before the state changes, because the record needs its
 * row id first; updates and reorders change the state first and put the old records back when the
 * write fails. A deleted list leaves the state at once and waits in _pending until the timer, the
 * closing prompt, a flush or the destructor starts _hardDelete.
 */
#include "view_models/notifiers/lists_notifier.h"

#include "services/database/list_database.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/preference_write.h"

#include <stdexcept>

namespace brevola {

namespace {
qint64 ListModel::*orderMember(const QString& field) {
    if (field == QLatin1String("listsOrder"))
        return &ListModel::order;
    if (field == QLatin1String("favoriteOrder"))
        return &ListModel::favoriteOrder;
    if (field == QLatin1String("categoryOrder"))
        return &ListModel::categoryOrder;
    // reorderLists asks for the member before it touches anything, so an unknown name changes
    // neither state nor database.
    throw std::invalid_argument("not an order field of lists: " + field.toStdString());
}
}  // namespace

ListsNotifier::ListsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<ListModel>(std::move(context), parent), _pending(this) {}

ListsNotifier::~ListsNotifier() {
    // PendingDeletes only cancels its timers when it is destroyed; without this call the rows
    // would stay in the database and a later load would bring the lists back.
    _pending.commitAllDetached();
}

QCoro::Task<void> ListsNotifier::loadLists() {
    return load();
}

QCoro::Task<void> ListsNotifier::loadOnce() {
    QPointer<ListsNotifier> self = this;
    // Taken before the read starts: with a mark of 4, an append during the read makes the counter
    // 5, and applyLoaded drops the rows and triggers another load.
    const quint64 mark = editMark();
    auto reading = ListDatabase::geLists();
    QList<ListModel> rows = co_await std::move(reading);
    if (self)
        applyLoaded(withoutPending(std::move(rows), _pending), mark);
}

QCoro::Task<qint64> ListsNotifier::addList(ListModel list) {
    QPointer<ListsNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto inserting = ListDatabase::createList(list);
    const qint64 id = co_await std::move(inserting);
    list.id = id;
    // The notifier may be gone after the insert; ctx is held locally so that the log call still
    // works.
    if (self)
        append(list);
    ctx->services->logFirstItemCreated(QStringLiteral("list"));
    co_return id;
}

QCoro::Task<void> ListsNotifier::updateList(ListModel list) {
    auto write = [list] {
        return ignoreResult(ListDatabase::update(list));
    };
    auto updating = replaceThenWrite(list, write);
    co_await std::move(updating);
}

QCoro::Task<void> ListsNotifier::updateState(ListModel list) {
    auto updating = updateList(std::move(list));
    co_await std::move(updating);
}

QCoro::Task<void> ListsNotifier::addListToFavorite(ListModel list) {
    // The new flag comes from the caller's record, not from the state; any value other than 0
    // becomes 0.
    auto updating = updateState(list.copyWith({.favorite = list.favorite == 0 ? 1 : 0}));
    co_await std::move(updating);
}

QCoro::Task<void> ListsNotifier::reorderLists(QList<ListModel> lists, QString field) {
    qint64 ListModel::*member = orderMember(field);
    for (qsizetype i = 0; i < lists.size(); ++i) lists[i].*member = i;
    auto write = [lists, field] {
        return ListDatabase::reorder(lists, field);
    };
    auto reordering = replaceAllThenWrite(lists, write);
    co_await std::move(reordering);
}

void ListsNotifier::deleteList(ListModel list) {
    auto hardDelete = [this](ListModel l) {
        return _hardDelete(std::move(l));
    };
    softDelete(_pending, list, currentTexts().listDeleted(), list.title, hardDelete);
}

QCoro::Task<void> ListsNotifier::_hardDelete(ListModel list) {
    std::shared_ptr<NotifierContext> ctx = context();
    // Usually finds nothing, since softDelete has already taken the list out; the id is set
    // because softDelete turns away records without one.
    removeFromState(*list.id);
    // The checklist and its items in one transaction: no item outlives its list.
    auto deleting = ListDatabase::deleteWithItems(*list.id);
    co_await std::move(deleting);
    auto cancelling = ctx->services->cancelReminder(list.firestoreID);
    co_await std::move(cancelling);
}

QCoro::Task<void> ListsNotifier::flushPendingDeletes() {
    return _pending.flushAll();
}

}  // namespace brevola
