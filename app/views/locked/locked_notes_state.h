#pragma once
// The state of the locked tasks page: the four row lists of the locked-tasks store (all rows,
// the open ones, the favourites and the done ones, as column maps) and the current tab. The
// page changes the store only through the operations here; each one writes, then reloads the
// four lists, which replace the old ones in one change. A reload that started before another
// one was applied is dropped, so the lists never go back to an older read.

#include "view_models/notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <optional>

namespace brevola {

struct LockedToDoLists {
    QList<QVariantMap> all;        // getToDos
    QList<QVariantMap> open;       // getToDosIsdoneFalse
    QList<QVariantMap> favorites;  // getToDosFavorite
    QList<QVariantMap> done;       // getToDosIsdoneTrue
    friend bool operator==(const LockedToDoLists&, const LockedToDoLists&) = default;
};

// One row of the store as the page shows it.
struct LockedToDo {
    std::optional<qint64> id;
    QString title;
    QString text;
    QString isdone;  // "true" or "false"
    QString date;    // the creation day, "dd/MM/yyyy"
    qint64 favorite = 0;

    bool isDone() const { return isdone == QStringLiteral("true"); }
    bool isFavorite() const { return favorite != 0; }
    static LockedToDo fromRow(const QVariantMap& row);
    friend bool operator==(const LockedToDo&, const LockedToDo&) = default;
};

class LockedNotesState : public StateNotifier<LockedToDoLists> {
    Q_OBJECT
public:
    static constexpr int kTabCount = 3;

    explicit LockedNotesState(QObject* parent = nullptr);

    int tabIndex() const { return _tab; }
    // Makes a tab (0 all, 1 favourites, 2 completed) the current one.
    void tapedItem(int index);
    // The rows a tab shows: tab 0 the open rows, 1 the favourites, 2 the done rows.
    QList<QVariantMap> rowsOf(int tab) const;
    // The row with this id among all rows.
    std::optional<QVariantMap> rowById(qint64 id) const;

    // Reads getToDos, getToDosIsdoneFalse, getToDosFavorite and getToDosIsdoneTrue in this
    // order, then replaces the four lists at once.
    QCoro::Task<void> refreshToDos();
    // Each writes through the store and reloads. Store errors reach the caller.
    QCoro::Task<void> updateState(qint64 id, QString isdone);
    QCoro::Task<void> addFavorite(qint64 id, int favorite);
    QCoro::Task<void> deleteItem(qint64 id);
    // A new row created today ("dd/MM/yyyy" for the creation day and the day to be done).
    QCoro::Task<void> addItem(QString title, QString text);
    QCoro::Task<void> updateItem(qint64 id, QString title, QString text);

Q_SIGNALS:
    void tabChanged(int index);

private:
    static QCoro::Task<void> refreshInto(QPointer<LockedNotesState> state);
    void apply(quint64 ticket, LockedToDoLists lists);

    int _tab = 0;
    quint64 _nextTicket = 1;
    quint64 _appliedTicket = 0;
};

}  // namespace brevola
