#pragma once
// The delete confirmation: "Yes" gives true; "Cancel" or a dismissal gives false.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace brevola {

QCoro::Task<bool> showDeleteDialog(QPointer<QWidget> context, bool hideWarning = false);

}  // namespace brevola
