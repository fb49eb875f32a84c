/*
 * Builds a note from a decoded document map, makes copies with chosen fields replaced, and derives
 * the background colour from its stored text.
 */
#include "models/note_model.h"

#include "helpers/color_extensions.h"
#include "models/document_fields.h"

namespace brevola {

NoteModel NoteModel::copyWith() const {
    return copyWith(Changes{});
}

// Starts from a full copy, so date and firestoreID, which Changes does not offer, carry over.
NoteModel NoteModel::copyWith(const Changes& c) const {
    NoteModel n = *this;
    if (c.id)
        n.id = *c.id;
    if (c.title)
        n.title = *c.title;
    if (c.delta)
        n.delta = *c.delta;
    if (c.category)
        n.category = *c.category;
    if (c.order)
        n.order = *c.order;
    if (c.favoriteOrder)
        n.favoriteOrder = *c.favoriteOrder;
    if (c.favorite)
        n.favorite = *c.favorite;
    if (c.canvaColor)
        n.canvaColor = *c.canvaColor;
    return n;
}

// Converted on each call, so there is no second copy of the colour to keep in step with the text.
std::optional<QColor> NoteModel::canvas() const {
    return ColorExtensions::fromHex(canvaColor);
}

NoteModel NoteModel::fromFirestore(const QVariantMap& map) {
    NoteModel n;
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        n.firestoreID = *key;
    n.title = fields::text(map, QStringLiteral("title"));
    // An absent delta or canvaColor becomes an engaged empty text, whereas an absent category
    // stays unset. Code that tests these optionals sees the difference.
    n.delta = fields::textOr(map, QStringLiteral("delta"), QString());
    // An unreadable date becomes the current time instead of failing the whole note, unlike a
    // missing title.
    n.date = fields::isoDateOr(map, QStringLiteral("date"), DateTime::now());
    n.order = fields::integerOr(map, QStringLiteral("order"), 0);
    n.favorite = fields::integerOr(map, QStringLiteral("favorite"), 0);
    n.favoriteOrder = fields::integerOr(map, QStringLiteral("favoriteOrder"), 0);
    n.category = fields::optionalText(map, QStringLiteral("category"));
    n.canvaColor = fields::textOr(map, QStringLiteral("canvaColor"), QString());
    return n;
}

}  // namespace brevola
