/*
 * Builds the text of a JSON object whose keys stand in the order of the add calls. A nested object
 * is rendered when it is added, so later changes to it do not show.
 */
#include "cloud/functions/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brevola::cloud {
namespace {

// The JSON text of one value: as the single item of an array, without the brackets.
QByteArray valueText(const QJsonValue& value) {
    // QJsonDocument holds only an array or object at its top, hence the wrapping: true becomes
    // [true], and the cut leaves true.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

OrderedJson& OrderedJson::add(QString key, const OrderedJson& nested) {
    // Undefined marks the place of a nested object: the nth mark takes the nth entry of _nested.
    fields.append({key, QJsonValue::Undefined});
    _nested.append({std::move(key), nested.toJson()});
    return *this;
}

QByteArray OrderedJson::toJson() const {
    QByteArray out = "{";
    qsizetype nestedIndex = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += valueText(QJsonValue(fields[i].first));
        out += ':';
        if (fields[i].second.isUndefined()) {
            out += _nested[nestedIndex++].second;
        } else {
            out += valueText(fields[i].second);
        }
    }
    out += '}';
    return out;
}

}  // namespace brevola::cloud
