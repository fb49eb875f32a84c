#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace brevola {

// The column names of one result set, shared by all of its rows.
struct SqlColumns {
    QStringList names;
    QHash<QString, int> index;
};

// One result row: values by column name (an absent column reads as null).
class SqlRow {
public:
    SqlRow() = default;
    SqlRow(std::shared_ptr<const SqlColumns> columns, QList<QVariant> values)
        : _columns(std::move(columns)), _values(std::move(values)) {}

    // A reference into the row (no copy of the value); an absent column reads as null.
    const QVariant& value(const QString& column) const {
        static const QVariant null;
        if (!_columns)
            return null;
        const int i = _columns->index.value(column, -1);
        return i < 0 ? null : _values.at(i);
    }
    bool contains(const QString& column) const {
        return _columns && _columns->index.contains(column);
    }
    QVariant at(int i) const { return _values.value(i); }
    int size() const { return int(_values.size()); }
    QStringList columns() const { return _columns ? _columns->names : QStringList(); }
    QVariantMap toMap() const {
        QVariantMap map;
        for (int i = 0; i < size(); ++i) map.insert(_columns->names.at(i), _values.at(i));
        return map;
    }

private:
    std::shared_ptr<const SqlColumns> _columns;
    QList<QVariant> _values;
};

using SqlRows = QList<SqlRow>;

}  // namespace brevola
