#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace brevola {

// Values travel as QVariant: invalid/null, qint64 (bool and smaller ints too), double,
// QString or QByteArray.
using SqlArgs = QList<QVariant>;

// Column → value pairs in the order given (inserts and updates keep it in their SQL).
using SqlValues = std::vector<std::pair<QString, QVariant>>;

// The conflict rule of an insert or update ("INSERT OR REPLACE ...").
enum class ConflictAlgorithm { none, rollback, abort, fail, ignore, replace };

// Options of a structured query; every value goes through whereArgs.
struct SqlQuery {
    QStringList columns;  // empty = all
    QString where;
    SqlArgs whereArgs;
    QString groupBy;
    QString having;
    QString orderBy;
    int limit = -1;
    int offset = -1;
    bool distinct = false;
};

}  // namespace brevola
