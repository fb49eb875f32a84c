#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace brevola::cloud {

// A JSON object whose keys keep the order given (QJsonObject sorts them), for bodies whose
// key order a peer may read.
struct OrderedJson {
    QList<std::pair<QString, QJsonValue>> fields;

    OrderedJson& add(QString key, QJsonValue value) {
        fields.append({std::move(key), std::move(value)});
        return *this;
    }
    OrderedJson& add(QString key, const OrderedJson& nested);
    QByteArray toJson() const;

private:
    QList<std::pair<QString, QByteArray>> _nested;
};

}  // namespace brevola::cloud
