#pragma once

#include "base/date_time.h"
#include "base/uuid.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// A note (table "notes"): delta is the rich-text document as JSON text; canvaColor the
// background colour as hexadecimal text (empty or absent: none). order → notesOrder.
struct NoteModel {
    std::optional<qint64> id{};
    QString firestoreID = Uuid::v1();
    QString title{};
    std::optional<QString> delta{};
    DateTime date{};
    std::optional<QString> category{};
    qint64 order = 0;
    qint64 favoriteOrder = 0;
    qint64 favorite = 0;
    std::optional<QString> canvaColor{};

    // canvaColor: unset keeps the colour, an empty text clears it.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> title{};
        std::optional<QString> delta{};
        std::optional<QString> category{};
        std::optional<qint64> order{};
        std::optional<qint64> favoriteOrder{};
        std::optional<qint64> favorite{};
        std::optional<QString> canvaColor{};
    };
    NoteModel copyWith(const Changes& changes) const;
    NoteModel copyWith() const;

    std::optional<QColor> canvas() const;

    static NoteModel fromFirestore(const QVariantMap& map);

    friend bool operator==(const NoteModel&, const NoteModel&) = default;
};

}  // namespace brevola
