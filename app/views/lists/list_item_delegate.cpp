/*
 * Draws one item row and answers which link lies under a point. The static rectangle functions
 * split a row into box, text and pencil, and paint takes its places from them just as the hit
 * tests do, so a change there moves the picture and its click area together. Both paint and linkAt
 * cut the text into spans with the same helper and add up the span widths from the left. A swipe
 * is just a stored row and offset that paint reads.
 */
#include "views/lists/list_item_delegate.h"

#include "themes/themes.h"
#include "views/common/view_icons.h"
#include "views/lists/hand_drawn_checkbox.h"
#include "views/lists/list_item_text.h"
#include "views/lists/list_item_ticks.h"
#include "widgets/swipe_delete_background.h"

#include <QPainter>

namespace brevola {
namespace {

QFont plainFont() {
    return Themes::tokens().text(13);
}
QFont linkFont() {
    QFont f = plainFont();
    f.setBold(true);
    f.setUnderline(true);
    return f;
}
QList<ParsedSpan> spansOf(const QString& text) {
    return ParsedText::buildSpans(text, listLinkEntries(plainFont(), Themes::tokens().fontColor));
}
// The entry number is a position in the list of link entries, so this order has to match the order
// there: 0 gives email, 1 phone and 2 url.
ParsedType typeOf(int entry) {
    static const ParsedType kinds[3] = {ParsedType::email, ParsedType::phone, ParsedType::url};
    return kinds[std::clamp(entry, 0, 2)];
}

}  // namespace

ListItemDelegate::ListItemDelegate(RecordListModel<ListItemModel>* model, ListItemTicks* ticks,
                                   QObject* parent)
    : QStyledItemDelegate(parent), _model(model), _ticks(ticks) {}

// Larger taps widen the tappable square only; paint draws the box glyph from a base size of 15
// either way.
int ListItemDelegate::boxSize() {
    return Themes::tokens().largerTaps ? 48 : 25;
}

int ListItemDelegate::rowHeight() {
    return std::max(boxSize(), QFontMetrics(linkFont()).height() + 14);
}

QRect ListItemDelegate::boxRect(const QRect& row) {
    const int b = boxSize();
    return {row.left(), row.center().y() - b / 2, b, b};
}

QRect ListItemDelegate::editRect(const QRect& row) {
    const int s = std::max(28, Themes::tokens().largerTaps ? 48 : 28);
    // right() is the last pixel inside the row, hence the + 1: in a row from x 0 to 299, a 28 wide
    // square starts at 272 and ends at 299.
    return {row.right() - s + 1, row.center().y() - s / 2, s, s};
}

QRect ListItemDelegate::textRect(const QRect& row) {
    const QRect box = boxRect(row);
    const QRect edit = editRect(row);
    return QRect(QPoint(box.right() + 9, row.top()), QPoint(edit.left() - 4, row.bottom()));
}

std::optional<std::pair<ParsedType, QString>> ListItemDelegate::linkAt(const QString& text,
                                                                       const QRect& row,
                                                                       QPoint pos) {
    const QRect area = textRect(row);
    if (!area.contains(pos))
        return std::nullopt;
    int x = area.left();
    for (const ParsedSpan& span : spansOf(text)) {
        const int w =
            QFontMetrics(span.entry < 0 ? plainFont() : linkFont()).horizontalAdvance(span.text);
        // The right edge is left out, so a point where two spans meet belongs to the second one
        // alone. A hit on a plain span ends the search with no link.
        if (pos.x() >= x && pos.x() < x + w)
            return span.entry < 0 ? std::nullopt
                                  : std::optional<std::pair<ParsedType, QString>>(
                                        {typeOf(span.entry), span.text.trimmed()});
        x += w;
    }
    return std::nullopt;
}

// Only stores the values; the caller has to repaint the viewport. Row -1 with offset 0 shows no
// row as swiped.
void ListItemDelegate::setSwipe(int row, int offset) {
    _swipeRow = row;
    _swipeOffset = offset;
}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight()};
}

void ListItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= _model->rowCount())
        return;
    const ThemeTokens& t = Themes::tokens();
    const ListItemModel& item = _model->recordAt(index.row());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QRect row = option.rect;
    if (index.row() == _swipeRow && _swipeOffset != 0) {
        SwipeDeleteBackground::paint(*p, option.rect, option.direction);
        // The background stays in place and only row moves, so everything drawn from here on has
        // to use row, not option.rect.
        row.translate(_swipeOffset, 0);
    }
    if (option.state & QStyle::State_HasFocus) {
        p->setPen(QPen(t.fontColorAt(0.7), 1.5));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(row).adjusted(1, 1, -1, -1), 6, 6);
    }
    // The ticks' state wins over the item's own, so a tap is visible before the stored value
    // changes.
    const bool done = _ticks ? _ticks->shown(item) : item.isdone;
    const double scale = _ticks && item.id ? _ticks->scale(*item.id) : 1.0;
    paintHandBoxGlyph(*p, QRectF(boxRect(row)).center(), 15 * scale, done, 0, t.fontColor);

    const QRect text = textRect(row);
    int x = text.left();
    p->setPen(t.fontColor);
    for (const ParsedSpan& span : spansOf(item.text)) {
        QFont f = span.entry < 0 ? plainFont() : linkFont();
        f.setStrikeOut(done);
        p->setFont(f);
        const int w = QFontMetrics(f).horizontalAdvance(span.text);
        if (x >= text.right())
            break;
        // A span that fits only partly is narrowed to the room left: at x 250, with the text
        // ending at 268, a 60 wide span gets 18.
        p->drawText(QRect(x, text.top(), std::min(w, text.right() - x), text.height()),
                    Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, span.text);
        x += w;
    }
    p->setPen(QPen(t.fontColorAt(0.25), 0.6));
    p->drawLine(text.left(), text.bottom() - 2, text.right(), text.bottom() - 2);

    QFont pencil = t.iconFont(18);
    p->setFont(pencil);
    p->setPen(t.fontColor);
    p->drawText(editRect(row), Qt::AlignCenter, glyph(u"edit"));
    p->restore();
}

}  // namespace brevola
