/*
 * Paints note cards and answers where a click or a link lies, using the same rectangle functions
 * for both so that the picture and the click areas agree. The geometry is derived from the cell:
 * the card is inset, the buttons hang from its top right corner, the title takes the width left of
 * them and the body starts below. Decoded previews sit in a cache that painting and link lookup
 * share, and both go through laidOutPreview, which sets font and width before the layout is used.
 */
#include "views/notes/note_item_delegate.h"

#include "generated/current_texts.h"
#include "services/debug_console.h"
#include "themes/themes.h"
#include "views/common/view_icons.h"
#include "views/notes/note_delta.h"

#include <QAbstractTextDocumentLayout>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

namespace brevola {
namespace {

constexpr int kMargin = 6;
constexpr int kPadding = 12;
constexpr int kButton = 32;

}  // namespace

// A cell of 200 by 285 at the origin gives a card of 188 by 273 at (6, 6); the examples below use
// this cell.
QRect NoteItemDelegate::cardRect(const QRect& cell) {
    return cell.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

// QRect::right() is left + width - 1, here 193, so the button starts at x = 193 - 6 - 32 = 155 and
// y = 12.
QRect NoteItemDelegate::editRect(const QRect& cell) {
    const QRect card = cardRect(cell);
    return QRect(card.right() - kPadding / 2 - kButton, card.top() + kPadding / 2, kButton,
                 kButton);
}

QRect NoteItemDelegate::removeRect(const QRect& cell) {
    return editRect(cell).translated(-kButton, 0);
}

// The two button areas touch without overlapping (x 123 to 154 and 155 to 186). Every other
// position counts as the card, even the margin around it.
NoteItemDelegate::Part NoteItemDelegate::partAt(const QRect& cell, const QPoint& pos) {
    if (removeRect(cell).contains(pos))
        return Part::remove;
    if (editRect(cell).contains(pos))
        return Part::edit;
    return Part::card;
}

// The cache owns the returned document. The pointer must not be kept, because a changed body
// replaces the entry under the same key and frees the old document.
QTextDocument* NoteItemDelegate::preview(const NoteModel& note) const {
    const QString body = note.delta.value_or(QString());
    auto it = _previews.find(note.firestoreID);
    if (it != _previews.end() && it->body == body)
        return it->document.get();
    Cached cached{body, nullptr};
    if (!body.trimmed().isEmpty()) {
        QJsonParseError error{};
        // The parsed value is dropped; this pass only supplies the error text that tells broken
        // JSON from JSON that decodeDelta rejects.
        QJsonDocument::fromJson(body.toUtf8(), &error);
        auto document = std::make_shared<QTextDocument>();
        if (error.error != QJsonParseError::NoError)
            debugPrint(QStringLiteral("Error parsing JSON: ") + error.errorString());
        else if (!decodeDelta(body, document.get()))
            debugPrint(QStringLiteral("Error parsing JSON: not an operation list"));
        else
            cached.document = std::move(document);
    }
    // A failed or empty body is stored too, with a null document, so it is not parsed and printed
    // again at each repaint.
    _previews.insert(note.firestoreID, cached);
    return cached.document.get();
}

// The width ends just before the delete button: 123 - 6 - 12 = 105, from x = 18 to 122. The height
// is two lines.
QRect NoteItemDelegate::titleRect(const QRect& cell) {
    const QRect card = cardRect(cell);
    const QFontMetrics metrics(Themes::tokens().text(16, 600));
    return {card.left() + kPadding, card.top() + kPadding,
            removeRect(cell).left() - card.left() - kPadding, 2 * metrics.lineSpacing()};
}

QRect NoteItemDelegate::bodyRect(const QRect& cell, const NoteModel& note) {
    const QRect card = cardRect(cell);
    const QRect titleBox = titleRect(cell);
    const QFontMetrics metrics(Themes::tokens().text(16, 600));
    // This must use the same font, box and elision as the title in paint, or the body would start
    // at a different height from where the drawn title ends.
    const QString title = metrics.elidedText(note.title, Qt::ElideRight, titleBox.width() * 2);
    const QRect usedTitle =
        metrics.boundingRect(titleBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
    // Under a short title the buttons decide: they end at y = 43, so the body starts at 49.
    const int top = std::max(usedTitle.bottom(), editRect(cell).bottom()) + kPadding / 2;
    return {card.left() + kPadding, top, card.width() - 2 * kPadding,
            card.bottom() - top - kPadding};
}

// Font and width are set on each call because the cached document outlives theme changes and cell
// resizes.
QTextDocument* NoteItemDelegate::laidOutPreview(const NoteModel& note, const QRect& body) const {
    QTextDocument* document = preview(note);
    if (document) {
        document->setDefaultFont(Themes::tokens().font(TextRole::bodyMedium));
        document->setTextWidth(body.width());
    }
    return document;
}

QString NoteItemDelegate::linkAt(const QRect& cell, const NoteModel& note, QPoint pos) const {
    const QRect body = bodyRect(cell, note);
    if (!body.contains(pos))
        return {};
    QTextDocument* document = laidOutPreview(note, body);
    // The layout counts from the document's own origin, so the body's corner is subtracted,
    // matching the translate in paint.
    return document ? document->documentLayout()->anchorAt(pos - body.topLeft()) : QString();
}

void NoteItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // An index beyond the model's rows draws nothing, which keeps recordAt within its range.
    if (!index.isValid() || index.row() >= _model->rowCount())
        return;
    const NoteModel& note = _model->recordAt(index.row());
    const ThemeTokens& t = Themes::tokens();
    const std::optional<QColor> canvas = note.canvas();
    const QColor fill = canvas.value_or(t.background);
    const QColor ink = canvas ? Themes::readableOn(*canvas) : t.primary;
    const QRect card = cardRect(option.rect);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card), t.radius.card, t.radius.card);
    p->fillPath(shape, fill);
    const bool focused = option.state & QStyle::State_HasFocus;
    p->setPen(QPen(focused ? ink : t.primaryAt(0.25), focused ? 2 : 1));
    p->drawPath(shape);

    // The two buttons at the top right.
    p->setFont(t.iconFont(t.icon.medium));
    p->setPen(ink);
    p->drawText(removeRect(option.rect), Qt::AlignCenter, glyph(u"delete"));
    p->drawText(editRect(option.rect), Qt::AlignCenter, glyph(u"edit"));

    // The title, at most two lines, beside the buttons.
    p->setFont(t.text(16, 600));
    const QRect titleBox = titleRect(option.rect);
    const QString title =
        QFontMetrics(p->font()).elidedText(note.title, Qt::ElideRight, titleBox.width() * 2);
    p->drawText(titleBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
    const QRect body = bodyRect(option.rect, note);
    if (QTextDocument* document = laidOutPreview(note, body)) {
        p->save();
        p->translate(body.topLeft());
        // Cuts off a body longer than the card. The rectangle starts at (0, 0) because the painter
        // has already been moved to the body's corner.
        p->setClipRect(QRect(QPoint(0, 0), body.size()));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, ink);
        context.clip = QRectF(QPoint(0, 0), body.size());
        document->documentLayout()->draw(p, context);
        p->restore();
    } else {
        p->setFont(t.font(TextRole::bodyMedium));
        p->setPen(ThemeTokens::withAlpha(ink, 0.7));
        p->drawText(body, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                    currentTexts().editNote());
    }
    p->restore();
}

}  // namespace brevola
