#include "view_models/record_list_model.h"

#include <QSet>

namespace brevola {

void RecordListModelBase::applyIds(const QList<qint64>& next, const std::function<void()>& adopt,
                                   const std::function<bool(qint64 id)>& differs) {
    const QSet<qint64> nextSet(next.begin(), next.end());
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

    adopt();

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
            for (qsizetype k = i; k <= last; ++k) {
                _ids.insert(k, next[k]);
            }
            endInsertRows();
            i = last;
        }
    }

    // Changes of kept rows, as contiguous ranges.
    for (qsizetype row = 0; row < _ids.size();) {
        if (!currentSet.contains(_ids[row]) || !differs(_ids[row])) {
            ++row;
            continue;
        }
        qsizetype last = row;
        while (last + 1 < _ids.size() && currentSet.contains(_ids[last + 1]) &&
               differs(_ids[last + 1])) {
            ++last;
        }
        Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(last)));
        row = last + 1;
    }
}

}  // namespace brevola
