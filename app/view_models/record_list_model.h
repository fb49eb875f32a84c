#pragma once
// The item model of a long list of records: rows are told apart by their local id, so a new
// state of the notifier reaches the view as removals, inserts, moves and changes, not as a
// reset, and a list of 10,000 records costs what the view paints. A delegate paints the rows
// from RecordRole (or the display function's roles).
//
//     RecordListModel<TaskModel> model([](const TaskModel& t, int role) -> QVariant {
//         return role == Qt::DisplayRole ? QVariant(t.title) : QVariant();
//     });
//     connect(&tasks, &Notifier::changed, &model, [&] { model.setRecords(tasks.state()); });
//     view->setModel(&model);

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

namespace brevola {

class RecordListModelBase : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole + 1, RecordRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_ids.size());
    }
    // The row of a record; -1 when it is not shown.
    int rowOfId(qint64 id) const { return static_cast<int>(_ids.indexOf(id)); }
    qint64 idAt(int row) const { return _ids.value(row, -1); }

    // Past this many moves a new order is reported as a reset (a full re-sort).
    static constexpr int kMaxMoves = 64;

protected:
    // Brings the rows from the current ids to `next` (whose ids are `nextSet`): removes, moves
    // and inserts are reported one by one, then the changes of kept rows. `adopt()` is called
    // once the ids are in their new order (inside the reset when there is one), before the
    // changes are told; until then the holder finds the rows' records by id. `differs(row,
    // oldRow)` tells whether the kept record now at `row` changed from the one at `oldRow`.
    void applyIds(const QList<qint64>& next, const QSet<qint64>& nextSet,
                  const std::function<void()>& adopt,
                  const std::function<bool(qsizetype row, qsizetype oldRow)>& differs);

    QList<qint64> _ids;
};

template <class Record>
class RecordListModel : public RecordListModelBase {
public:
    using Display = std::function<QVariant(const Record&, int role)>;

    explicit RecordListModel(Display display = {}, QObject* parent = nullptr)
        : RecordListModelBase(parent), _display(std::move(display)) {}

    // Shows these records in this order. Records without an id cannot be told apart and are
    // left out, as are later records with an id already taken.
    void setRecords(QList<Record> records) {
        QList<qint64> ids;
        QSet<qint64> taken;
        ids.reserve(records.size());
        taken.reserve(records.size());
        // The rows share the given list unless a record is left out.
        bool leftOut = false;
        QList<Record> kept;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const Record& record = records.at(i);
            const bool take = record.id && !taken.contains(*record.id);
            if (!take && !leftOut) {
                leftOut = true;
                kept = records.first(i);
            }
            if (!take)
                continue;
            taken.insert(*record.id);
            ids.append(*record.id);
            if (leftOut)
                kept.append(record);
        }
        const QList<Record> next = leftOut ? std::move(kept) : std::move(records);
        _incoming = &next;
        applyIds(
            ids, taken,
            [&] {
                _byIdWhileMoving.clear();
                _incoming = nullptr;
                _previous = std::move(_records);
                _records = next;
            },
            [&](qsizetype row, qsizetype oldRow) {
                return !(_previous.at(oldRow) == _records.at(row));
            });
        _previous = {};
    }

    const Record& recordAt(int row) const {
        return _incoming ? recordWhileMoving(_ids.at(row)) : _records.at(row);
    }
    std::optional<Record> recordById(qint64 id) const {
        const int row = rowOfId(id);
        return row < 0 ? std::nullopt : std::optional<Record>(recordAt(row));
    }
    QList<Record> records() const { return _incoming ? *_incoming : _records; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const Record& record = recordAt(index.row());
        if (role == IdRole) {
            return QVariant::fromValue(*record.id);
        }
        if (role == RecordRole) {
            return QVariant::fromValue(index.row());  // delegates call recordAt(row)
        }
        return _display ? _display(record, role) : QVariant();
    }

private:
    // While the rows move a row's record is found by its id: the new record of every id that
    // stays or comes, the old one of an id on its way out. Made only when a row is read then.
    const Record& recordWhileMoving(qint64 id) const {
        if (_byIdWhileMoving.isEmpty()) {
            _byIdWhileMoving.reserve(_records.size() + _incoming->size());
            for (const Record& record : _records) _byIdWhileMoving.insert(*record.id, &record);
            for (const Record& record : *_incoming) _byIdWhileMoving.insert(*record.id, &record);
        }
        return **_byIdWhileMoving.constFind(id);
    }

    Display _display;
    QList<Record> _records;  // in the order of _ids
    QList<Record> _previous;
    const QList<Record>* _incoming = nullptr;  // the new records while the rows move
    mutable QHash<qint64, const Record*> _byIdWhileMoving;
};

}  // namespace brevola
