/*
 * Builds the text a reminder carries and the fixed key lists behind it. The builders return
 * ordered pairs, and encodePayload writes them out by hand, because a QJsonObject would sort its
 * keys.
 */
#include "services/notification_payload.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brevola {
namespace {

// One JSON value as compact text ("[v]" written by Qt, without its brackets).
QString valueText(const QJsonValue& value) {
    // The array lets Qt do the quoting and escaping of a single value. For the text 2 it writes
    // ["2"], five bytes, and mid(1, 3) leaves "2" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A record without a row id gives JSON null, which is distinct from the empty string used for keys
// that do not apply.
QJsonValue rowId(const std::optional<qint64>& id) {
    return id ? QJsonValue(static_cast<qint64>(*id)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QString encodePayload(const NotificationPayload& payload) {
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < payload.size(); ++i) {
        if (i > 0) {
            text += QLatin1Char(',');
        }
        // Keys pass through valueText too, so they are quoted and escaped like the values.
        text += valueText(payload[i].first) + QLatin1Char(':') + valueText(payload[i].second);
    }
    return text + QLatin1Char('}');
}

NotificationPayload taskPayload(const TaskModel& task) {
    return {{QStringLiteral("taskID"), rowId(task.id)},
            {QStringLiteral("listID"), QString()},
            {QStringLiteral("index"), QStringLiteral("0")},
            {QStringLiteral("firestoreID"), task.firestoreID}};
}

NotificationPayload listPayload(const ListModel& list) {
    return {{QStringLiteral("listID"), rowId(list.id)},
            {QStringLiteral("index"), QStringLiteral("2")}};
}

NotificationPayload notePayload() {
    return {{QStringLiteral("taskID"), QString()},
            {QStringLiteral("listID"), QString()},
            {QStringLiteral("index"), QStringLiteral("1")}};
}

NotificationPayload eventPayload() {
    return {{QStringLiteral("taskID"), QString()},
            {QStringLiteral("listID"), QString()},
            {QStringLiteral("index"), QStringLiteral("3")}};
}

}  // namespace brevola
