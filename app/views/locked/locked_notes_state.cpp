#include "views/locked/locked_notes_state.h"

#include "base/date_time.h"
#include "services/locked/to_do_builder.h"

#include <QDate>
#include <QPointer>

namespace brevola {

LockedToDo LockedToDo::fromRow(const QVariantMap& row) {
    LockedToDo t;
    // A missing or null id leaves t.id empty, which keeps such a row apart from one whose id is
    // really 0.
    const QVariant id = row.value(QStringLiteral("id"));
    if (id.isValid() && !id.isNull())
        t.id = id.toLongLong();
    t.title = row.value(QStringLiteral("title")).toString();
    t.text = row.value(QStringLiteral("text")).toString();
    t.isdone = row.value(QStringLiteral("isdone")).toString();
    t.date = row.value(QStringLiteral("date")).toString();
    t.favorite = row.value(QStringLiteral("favorite")).toLongLong();
    return t;
}

LockedNotesState::LockedNotesState(QObject* parent) : StateNotifier<LockedToDoLists>({}, parent) {}

void LockedNotesState::tapedItem(int index) {
    if (index < 0 || index >= kTabCount || index == _tab)
        return;
    // Set before the signal goes out, so a slot that reads tabIndex() already gets the new tab.
    _tab = index;
    Q_EMIT tabChanged(index);
}

QList<QVariantMap> LockedNotesState::rowsOf(int tab) const {
    switch (tab) {
        case 0:
            return current().open;
        case 1:
            return current().favorites;
        case 2:
            return current().done;
        default:
            return {};
    }
}

std::optional<QVariantMap> LockedNotesState::rowById(qint64 id) const {
    for (const QVariantMap& row : current().all) {
        const QVariant value = row.value(QStringLiteral("id"));
        // A null id converts to 0, so without the null check a search for 0 would match a row that
        // has no id.
        if (!value.isNull() && value.toLongLong() == id)
            return row;
    }
    return std::nullopt;
}

void LockedNotesState::apply(quint64 ticket, LockedToDoLists lists) {
    // If reload 1 finishes after reload 2, _appliedTicket is already 2, and 1 < 2 drops the older
    // lists.
    if (ticket < _appliedTicket)
        return;  // a later reload was applied already
    _appliedTicket = ticket;
    setState(std::move(lists));
}

QCoro::Task<void> LockedNotesState::refreshInto(QPointer<LockedNotesState> state) {
    if (!state)
        co_return;
    // Taken before the first read, so tickets order the reloads by when they started, not by when
    // they finished.
    const quint64 ticket = state->_nextTicket++;
    LockedToDoLists lists;
    auto all = ToDoBuilder::getToDos();
    lists.all = co_await std::move(all);
    auto open = ToDoBuilder::getToDosIsdoneFalse();
    lists.open = co_await std::move(open);
    auto favorites = ToDoBuilder::getToDosFavorite();
    lists.favorites = co_await std::move(favorites);
    auto done = ToDoBuilder::getToDosIsdoneTrue();
    lists.done = co_await std::move(done);
    if (state)
        state->apply(ticket, std::move(lists));
}

QCoro::Task<void> LockedNotesState::refreshToDos() {
    return refreshInto(QPointer<LockedNotesState>(this));
}

namespace {

// An exception from the write leaves through the first co_await, so a failed write is not followed
// by a reload.
QCoro::Task<void> reloadAfter(QPointer<LockedNotesState> state, QCoro::Task<void> write) {
    co_await std::move(write);
    if (!state)
        co_return;
    auto reloading = state->refreshToDos();
    co_await std::move(reloading);
}

// Turns a write that returns a value into the Task<void> that reloadAfter takes; exceptions still
// pass through.
template <class T>
QCoro::Task<void> dropValue(QCoro::Task<T> write) {
    co_await std::move(write);
}

// Today through the clock seam, as the store keeps days.
QString today() {
    // Day and month are padded with zeros: 7 March 2025 gives "07/03/2025".
    const DateTime now = DateTime::now();
    return QDate(now.year(), now.month(), now.day()).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QCoro::Task<void> LockedNotesState::updateState(qint64 id, QString isdone) {
    return reloadAfter(this, dropValue(ToDoBuilder::updateState(id, std::move(isdone))));
}

QCoro::Task<void> LockedNotesState::addFavorite(qint64 id, int favorite) {
    return reloadAfter(this, dropValue(ToDoBuilder::addFavorite(id, favorite)));
}

QCoro::Task<void> LockedNotesState::deleteItem(qint64 id) {
    return reloadAfter(this, ToDoBuilder::deleteItem(id));
}

QCoro::Task<void> LockedNotesState::addItem(QString title, QString text) {
    // Read once for both date arguments, so they agree even when midnight passes during the call.
    const QString day = today();
    return reloadAfter(
        this, dropValue(ToDoBuilder::createToDo(std::move(title), std::move(text), day, day)));
}

QCoro::Task<void> LockedNotesState::updateItem(qint64 id, QString title, QString text) {
    return reloadAfter(this,
                       dropValue(ToDoBuilder::updateItem(id, std::move(title), std::move(text))));
}

}  // namespace brevola
