#include "view_models/record_list_model.h"

#include <algorithm>

namespace brevola {

void RecordListModelBase::applyIds(
    const QList<qint64>& next, const QSet<qint64>& nextSet, const std::function<void()>& adopt,
    const std::function<bool(qsizetype row, qsizetype oldRow)>& differs) {
    const QSet<qint64> currentSet(_ids.begin(), _ids.end());

    // How many rows would move: kept rows out of their relative order. Too many is a re-sort.
    {
        QList<qint64> kept;
        for (qint64 id : _ids) {
            if (nextSet.contains(id)) {
                kept.append(id);
            }
        }
        QList<qint64> target;
        target.reserve(kept.size());
        for (qint64 id : next) {
            if (currentSet.contains(id)) {
                target.append(id);
            }
        }
        int outOfPlace = 0;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            outOfPlace += kept[i] != target[i] ? 1 : 0;
        }
        if (outOfPlace > kMaxMoves) {
            beginResetModel();
            _ids = next;
            adopt();
            endResetModel();
            return;
        }
    }

    // The old row of every kept id, for the changes.
    QHash<qint64, qsizetype> oldRows;
    for (qsizetype row = 0; row < _ids.size(); ++row) {
        if (nextSet.contains(_ids[row])) {
            oldRows.insert(_ids[row], row);
        }
    }

    // Removals, as contiguous ranges from the bottom up.
    for (qsizetype row = _ids.size() - 1; row >= 0;) {
        if (nextSet.contains(_ids[row])) {
            --row;
            continue;
        }
        qsizetype first = row;
        while (first > 0 && !nextSet.contains(_ids[first - 1])) {
            --first;
        }
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(row));
        _ids.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }

    // Moves and inserts, walking the target order.
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (i < _ids.size() && _ids[i] == next[i]) {
            continue;
        }
        const qsizetype from = currentSet.contains(next[i]) ? _ids.indexOf(next[i], i) : -1;
        if (from > i) {
            beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {},
                          static_cast<int>(i));
            _ids.move(from, i);
            endMoveRows();
        } else {
            // A run of new ids goes in at once.
            qsizetype last = i;
            while (last + 1 < next.size() && !currentSet.contains(next[last + 1])) {
                ++last;
            }
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(last));
            _ids.insert(i, last - i + 1, 0);
            std::copy(next.begin() + i, next.begin() + last + 1, _ids.begin() + i);
            endInsertRows();
            i = last;
        }
    }

    // The ids are in their new order: the new records are taken, then the changes of kept rows
    // are told as contiguous ranges.
    adopt();
    const auto changed = [&](qsizetype row) {
        const auto old = oldRows.constFind(_ids[row]);
        return old != oldRows.constEnd() && differs(row, *old);
    };
    for (qsizetype row = 0; row < _ids.size();) {
        if (!changed(row)) {
            ++row;
            continue;
        }
        qsizetype last = row;
        while (last + 1 < _ids.size() && changed(last + 1)) {
            ++last;
        }
        Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(last)));
        row = last + 1;
    }
}

}  // namespace brevola
