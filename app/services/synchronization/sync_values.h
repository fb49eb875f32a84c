#pragma once
// How local column values and cloud document fields are turned into each other, the size
// estimate of a document, and the checks that pulled values get before they are stored.

#include "cloud/firestore/firestore_value.h"

#include <QString>
#include <QVariant>

namespace brevola {

namespace syncfields {
inline const QString key = QStringLiteral("k");
inline const QString updatedAt = QStringLiteral("updatedAt");
inline const QString device = QStringLiteral("dev");
inline const QString deletedAt = QStringLiteral("deletedAt");
inline const QString changedAt = QStringLiteral("changedAt");
inline const QString changedBy = QStringLiteral("changedBy");
inline const QString version = QStringLiteral("v");
inline const QString migratedAt = QStringLiteral("migratedAt");
// In the metadata: each device's last push time, by device id, so that one device's stamp
// never hides another's.
inline const QString stamps = QStringLiteral("stamps");
// In a pushed document: when the row was last changed on its device (ms since the epoch, the
// database's clock), what a row changed on two devices is decided by.
inline const QString editedAt = QStringLiteral("editedAt");
// The steps ticked on a day, as the steps' keys. The column stepsDoneToday holds local row
// ids, which name other steps (or none) on another device, so it never travels as it is.
inline const QString stepKeysDoneToday = QStringLiteral("stepKeysDoneToday");
}  // namespace syncfields

// A stored column value as a cloud field (null, integer, real, text; bytes as bytes).
cloud::FirestoreValue cloudValue(const QVariant& value);

// A pulled field as a column value: a timestamp becomes local ISO-8601 text, a boolean 1 or
// 0, a list its items joined with ",", a map null; the rest as it is.
QVariant localValue(const cloud::FirestoreValue& value);

// The estimate of a document's size over its data fields: 64, plus for each field its
// name's length + (UTF-8 length + 1 for a text, else 8) + 1. A list of texts counts each
// item like a text.
int estimatedBytes(const cloud::FirestoreMap& fields);

// A note body (the editor's JSON operation list) whose image embeds name bare files of the
// image folder only: a reference with a folder part is cut to its file name, one that is no
// safe name at all becomes "". Assets and web addresses stay. Text that is not such a list is
// given back unchanged, and so is a body that needed no change (byte for byte).
QString withBareImageNames(const QString& delta);

}  // namespace brevola
