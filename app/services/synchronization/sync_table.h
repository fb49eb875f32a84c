#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brevola {

// One table mirrored to the cloud: its key column, the data columns sent as document fields
// of the same names, and for a child table the local parent column, the parent's table and
// the cloud field that carries the parent's key.
struct SyncTable {
    QString table;
    QString keyColumn;
    QStringList columns;
    QString parentColumn;    // empty for a top-level table
    QString parentTable;     // empty for a top-level table
    QString parentKeyField;  // empty for a top-level table

    bool isChild() const { return !parentTable.isEmpty(); }
    // The table description of parentTable; none for a top-level table.
    std::optional<SyncTable> parent() const;

    // The SQL expression of a row's sync key for a table alias (NEW, OLD, s): the key column,
    // or for per-day statistics the task's key, "_" and the day of the row's date.
    QString keyExpr(const QString& alias) const;

    // Key column, data columns and parent column, without repeats, in that order.
    QStringList watchedColumns() const;

    // The cloud document id of a row key: every "/" becomes "_" (the key itself travels in the
    // document's field "k").
    static QString documentId(const QString& key);
    // Whether the key's document id can name a cloud document: not empty, "." or "..", not
    // of the reserved form "__...__", at most 1,500 bytes.
    static bool namesDocument(const QString& key);
};

// The nine mirrored tables, parents first.
const QList<SyncTable>& syncTables();
std::optional<SyncTable> syncTableNamed(const QString& table);

// The outbox, the flag table with its one row, then each table's three change triggers.
QStringList syncSchemaStatements();

// Names of every trigger that syncSchemaStatements creates.
QStringList syncTriggerNames();

}  // namespace brevola
