#pragma once
// The payload every reminder carries: a JSON object whose keys keep the order they are given
// in, and the builders for each kind of record.

#include "models/list_model.h"
#include "models/task_model.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace brevola {

using NotificationPayload = QList<std::pair<QString, QJsonValue>>;

// Compact JSON text with the keys in the payload's order.
QString encodePayload(const NotificationPayload& payload);

// {"taskID": row id, "listID": "", "index": "0", "firestoreID": key}
NotificationPayload taskPayload(const TaskModel& task);
// {"listID": row id, "index": "2"}
NotificationPayload listPayload(const ListModel& list);
// {"taskID": "", "listID": "", "index": "1"}
NotificationPayload notePayload();
// {"taskID": "", "listID": "", "index": "3"}
NotificationPayload eventPayload();

}  // namespace brevola
