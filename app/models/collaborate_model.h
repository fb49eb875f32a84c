#pragma once

#include "base/date_time.h"
#include "models/collaborate_item_model.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace brevola {

enum class CollaborateType { task, note, list };

QString collaborateTypeName(CollaborateType type);  // "task", "note", "list"
QString collaborateTypeText(CollaborateType type);  // "CollaborateType.task", ...

// A shared item: one document of the top-level collection "collaborations" (no local table).
struct CollaborateModel {
    std::optional<QString> id{};  // the document id; never written into the document
    CollaborateType type = CollaborateType::task;
    QString title{};
    QString text{};
    DateTime date{};
    DateTime updatedAt = DateTime::now();
    QStringList receivers{};  // e-mail addresses in lower case
    QString sender{};
    QString senderUid{};
    bool isDone = false;
    bool receiverCanEdit = false;
    QMap<QString, bool> isFavorite{};
    QList<CollaborateItemModel> items{};

    CollaborateModel copyWith(bool canEdit) const {
        CollaborateModel m = *this;
        m.receiverCanEdit = canEdit;
        return m;
    }

    // The twelve document fields; date-times as DateTime values for the cloud client to store
    // as timestamps.
    QVariantMap toMap() const;
    // Fails with RecordFormatError on a field of the wrong type.
    static CollaborateModel fromFirestore(const QString& documentId, const QVariantMap& data);

    friend bool operator==(const CollaborateModel&, const CollaborateModel&) = default;
};

}  // namespace brevola
