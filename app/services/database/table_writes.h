#pragma once
// Writes that several access classes share: one column of a row by id, and the guarded
// delete that prints its failure and reports it as false.

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

namespace brevola::rows {

// Sets one column of the row with this id; gives the number of rows changed.
QCoro::Task<int> updateColumnById(QString table, qint64 id, QString column, QVariant value);

// Deletes the rows where `column = value`; a failure is printed and gives false.
QCoro::Task<bool> guardedRemoveWhere(QString table, QString column, qint64 value);

// Deletes the rows where `column = value`; a failure reaches the caller.
QCoro::Task<void> removeWhere(QString table, QString column, qint64 value);

}  // namespace brevola::rows
