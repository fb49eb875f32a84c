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
    // Brings the rows from the current ids to `next`: removes, moves and inserts are reported
    // one by one; `adopt(rows)` is called between the begin/end pairs to take the new
    // records, and `differs(id)` tells which kept rows changed.
    void applyIds(const QList<qint64>& next, const std::function<void()>& adopt,
                  const std::function<bool(qint64 id)>& differs);

    QList<qint64> _ids;
};

template <class Record>
class RecordListModel : public RecordListModelBase {
public:
    using Display = std::function<QVariant(const Record&, int role)>;

    explicit RecordListModel(Display display = {}, QObject* parent = nullptr)
        : RecordListModelBase(parent), _display(std::move(display)) {}

    // Shows these records in this order. Records without an id cannot be told apart and are
    // left out.
    void setRecords(QList<Record> records) {
        QList<qint64> ids;
        QHash<qint64, Record> byId;
        ids.reserve(records.size());
        byId.reserve(records.size());
        for (const Record& record : records) {
            if (record.id && !byId.contains(*record.id)) {
                ids.append(*record.id);
                byId.insert(*record.id, record);
            }
        }
        QHash<qint64, Record> previous = _byId;
        // While rows move, both the old and the new records must be found.
        applyIds(
            ids,
            [&] {
                for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
                    _byId.insert(it.key(), it.value());
                }
            },
            [&](qint64 id) {
                auto it = previous.constFind(id);
                return it == previous.constEnd() || !(*it == byId.value(id));
            });
        _byId = std::move(byId);
    }

    const Record& recordAt(int row) const { return *_byId.constFind(_ids.at(row)); }
    std::optional<Record> recordById(qint64 id) const {
        auto it = _byId.constFind(id);
        return it == _byId.constEnd() ? std::nullopt : std::optional<Record>(*it);
    }
    QList<Record> records() const {
        QList<Record> out;
        out.reserve(_ids.size());
        for (qint64 id : _ids) {
            out.append(_byId.value(id));
        }
        return out;
    }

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
    Display _display;
    QHash<qint64, Record> _byId;
};

}  // namespace brevola
