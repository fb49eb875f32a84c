/*
 * Works out, paints and hit-tests the card of one row, all from the rectangles that geometry()
 * computes. sizeHint() runs it at the origin to get a row's height, paint() runs it on the view's
 * rect, and hitTest() on the rect its caller passes, so a click meets what was drawn. The delegate
 * also keeps two pieces of state by record id: which rows are open, and the one part the keyboard
 * is on. The setters for them repaint nothing, so the caller must ask the view for a repaint, and
 * for a new layout when a row opens or closes.
 */
#include "views/locked/locked_item_delegate.h"

#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "themes/themes.h"
#include "views/common/frame_names.h"
#include "views/common/row_card.h"
#include "views/common/view_icons.h"

#include <QPainter>

#include <algorithm>

namespace brevola {
namespace {

// Pixels per side, fixed: the button slots do not grow with the theme's icon size.
constexpr int kSlot = 40;

struct Metrics {
    QFont title;
    QFont body;
    QFont small;
    QFont icon;
    QFont slotIcon;
    int pad;
    int box;
};

Metrics metricsOf(const ThemeTokens& t) {
    return {t.text(13),
            t.text(13),
            t.text(10),
            t.iconFont(t.icon.standard),
            t.iconFont(t.icon.medium),
            t.space.m,
            t.icon.standard};
}

}  // namespace

QString LockedItemDelegate::createdText(const LockedToDo& row) {
    return currentTexts().created() + row.date;
}

LockedItemDelegate::LockedItemDelegate(const RecordListModel<LockedToDo>* model,
                                       std::shared_ptr<SharedPreferencesService> prefs,
                                       QObject* parent)
    : QStyledItemDelegate(parent), _model(model), _prefs(std::move(prefs)) {}

// The whole height of a closed row, with the gap around the card. With a box of 24, a title line
// of 18, pad 12 and xs 4 it is 24 + 24 + 8 = 56, of which the card takes 48.
int LockedItemDelegate::collapsedHeight(const ThemeTokens& t) const {
    const Metrics m = metricsOf(t);
    return std::max(m.box, QFontMetrics(m.title).height()) + 2 * m.pad + 2 * t.space.xs;
}

// Kept by id, not by row number, so an open card stays open when the records are reloaded or
// change order.
void LockedItemDelegate::setExpanded(qint64 id, bool expanded) {
    if (expanded)
        _expanded.insert(id);
    else
        _expanded.remove(id);
}

// Uses the left, top and width of rect but not its height. Rectangles of parts that are not shown
// stay null, which paint() and hitTest() test for.
LockedRowGeometry LockedItemDelegate::geometry(const QRect& rect, const LockedToDo& row) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    const int collapsed = collapsedHeight(t);
    LockedRowGeometry g;
    g.card = rect.adjusted(t.space.s, t.space.xs, -t.space.s, -t.space.xs);
    g.card.setHeight(collapsed - 2 * t.space.xs);
    const int headTop = g.card.top() + m.pad;
    const int headHeight = collapsed - 2 * m.pad - 2 * t.space.xs;
    g.doneBox = QRect(g.card.left() + m.pad, headTop + (headHeight - m.box) / 2, m.box, m.box);
    g.expand = QRect(g.card.right() - m.pad - m.box, g.doneBox.top(), m.box, m.box);
    // QRect::right() is the last pixel inside, hence the + 1: a box at 20 that is 24 wide ends at
    // 43, so with pad 12 the title starts at 56.
    const int titleLeft = g.doneBox.right() + 1 + m.pad;
    g.title =
        QRect(titleLeft, headTop, std::max(0, g.expand.left() - titleLeft - t.space.s), headHeight);
    // A row without an id cannot be in the open set, so it is laid out closed.
    if (!row.id || !isExpanded(*row.id))
        return g;

    const int left = g.card.left() + m.pad;
    const int width = std::max(0, g.card.width() - 2 * m.pad);
    // The first pixel below the closed card; the opened content continues from there.
    int y = g.card.top() + collapsed - 2 * t.space.xs;
    if (!row.text.isEmpty()) {
        // The huge height leaves only the width to limit the text. The font and the word wrap must
        // match those paint() uses, or the text outgrows its rectangle.
        const QRect bound = QFontMetrics(m.body).boundingRect(QRect(0, 0, width, 100000),
                                                              Qt::TextWordWrap, row.text);
        g.description = QRect(left, y, width, bound.height());
        y = g.description.bottom() + 1 + t.space.s;
    }
    const int smallHeight = QFontMetrics(m.small).height();
    g.createdLine = QRect(left, y, width, smallHeight);
    y += smallHeight + t.space.xs;
    int x = left;
    // The slots run left to right; the icons in paint() and the parts in hitTest() rely on this
    // order.
    for (QRect& slot : g.slots) {
        slot = QRect(x, y, kSlot, kSlot);
        x += kSlot;
    }
    // Moves only the bottom edge, so the card stretches downwards; sizeHint() reads the open
    // height from it.
    g.card.setBottom(y + kSlot + m.pad / 2);
    return g;
}

QSize LockedItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    // Falls back to 400 when the option brings no width; wrapped text needs some width to get a
    // height.
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    if (!index.isValid())
        return {width, collapsedHeight(t)};
    const LockedToDo& row = _model->recordAt(index.row());
    const LockedRowGeometry g = geometry(QRect(0, 0, width, collapsedHeight(t)), row);
    // The rect starts at 0, so the card's bottom plus the lower gap is the row's height. For the
    // closed row of 56 the card covers 4 to 51, and 51 + 1 + 4 gives 56 again.
    return {width, g.card.bottom() + 1 + t.space.xs};
}

void LockedItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const ThemeTokens& t = Themes::tokens();
    const Metrics m = metricsOf(t);
    const LockedToDo& row = _model->recordAt(index.row());
    const LockedRowGeometry g = geometry(option.rect, row);
    const bool expanded = row.id && isExpanded(*row.id);
    // Without initialized preferences the card is painted opaque.
    const double opacity = _prefs && _prefs->isInitialized() ? _prefs->opacity() : 1.0;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    paintRowCard(p, t, g.card, opacity, option.state & QStyle::State_HasFocus);

    p->setPen(t.fontColor);
    p->setFont(m.icon);
    p->drawText(g.doneBox, Qt::AlignCenter,
                glyph(row.isDone() ? u"check_box" : u"check_box_outline_blank"));
    QFont title = m.title;
    title.setStrikeOut(row.isDone());
    p->setFont(title);
    p->drawText(g.title, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(title).elidedText(row.title, Qt::ElideRight, g.title.width()));
    p->setFont(m.icon);
    p->drawText(g.expand, Qt::AlignCenter, glyph(expanded ? u"expand_less" : u"expand_more"));

    if (expanded) {
        if (!g.description.isNull()) {
            p->setFont(m.body);
            p->drawText(g.description, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row.text);
        }
        p->setFont(m.small);
        p->drawText(g.createdLine, Qt::AlignRight | Qt::AlignVCenter, createdText(row));
        p->setFont(m.slotIcon);
        const std::array<QString, 3> icons = {
            glyph(row.isFavorite() ? u"favorite" : u"favorite_border"), glyph(u"edit"),
            glyph(u"delete")};
        for (size_t i = 0; i < icons.size(); ++i)
            p->drawText(g.slots[i], Qt::AlignCenter, icons[i]);
    }

    // The part is remembered while the view lacks the focus, but its ring shows only with it. A
    // row without an id asks with -1.
    if (const std::optional<LockedPart> focused = focusedPart(row.id.value_or(-1));
        focused && (option.state & QStyle::State_HasFocus)) {
        QRect ring;
        switch (*focused) {
            case LockedPart::doneBox:
                ring = g.doneBox;
                break;
            case LockedPart::expand:
                ring = g.expand;
                break;
            case LockedPart::favorite:
            case LockedPart::edit:
            case LockedPart::remove:
                // Needs favorite, edit and remove to stay neighbours in LockedPart, in slot order:
                // edit is 5 and favorite 4, so edit takes slot 1.
                ring = g.slots[static_cast<int>(*focused) - static_cast<int>(LockedPart::favorite)];
                break;
            default:
                break;
        }
        if (!ring.isNull()) {
            p->setPen(QPen(t.fontColor, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(ring.adjusted(-3, -3, 3, 3), t.radius.small, t.radius.small);
        }
    }
    p->restore();
}

// The rect and the point must share one coordinate system. The order of the tests counts: the done
// box lies inside the head, so it has to be asked before the head claims the click for expand.
LockedPart LockedItemDelegate::hitTest(const QRect& rect, const QModelIndex& index,
                                       const QPoint& at) const {
    if (!index.isValid())
        return LockedPart::none;
    const LockedToDo& row = _model->recordAt(index.row());
    const LockedRowGeometry g = geometry(rect, row);
    if (!g.card.contains(at))
        return LockedPart::none;
    // Eight pixels more on each side, so a box of 24 answers over 40, though not beyond the card.
    if (g.doneBox.adjusted(-8, -8, 8, 8).contains(at))
        return LockedPart::doneBox;
    const std::array<LockedPart, 3> parts = {LockedPart::favorite, LockedPart::edit,
                                             LockedPart::remove};
    for (size_t i = 0; i < g.slots.size(); ++i) {
        if (!g.slots[i].isNull() && g.slots[i].contains(at))
            return parts[i];
    }
    if (at.y() <= g.doneBox.bottom() + Themes::tokens().space.m)
        return LockedPart::expand;  // the card's head opens and closes it
    return LockedPart::card;
}

// The order is the order the arrow keys walk. The list shrinks when a card closes, so a part held
// before may no longer be in it.
QList<LockedPart> LockedItemDelegate::keyboardParts(const LockedToDo& row) const {
    QList<LockedPart> parts = {LockedPart::doneBox, LockedPart::expand};
    if (row.id && isExpanded(*row.id))
        parts << LockedPart::favorite << LockedPart::edit << LockedPart::remove;
    return parts;
}

// Stores both values or neither. Just one row can hold a part, so passing no part clears it
// whichever id is given.
void LockedItemDelegate::setFocusedPart(std::optional<qint64> id, std::optional<LockedPart> part) {
    _focusedRow = part ? id : std::nullopt;
    _focusedPart = _focusedRow ? part : std::nullopt;
}

std::optional<LockedPart> LockedItemDelegate::focusedPart(qint64 id) const {
    return _focusedRow == id ? _focusedPart : std::nullopt;
}

// The arrow is named by what pressing it will do, so its name changes with the open state.
QString LockedItemDelegate::partName(const LockedToDo& row, LockedPart part) const {
    const S s = currentTexts();
    switch (part) {
        case LockedPart::doneBox:
            return frameNames::done();
        case LockedPart::expand:
            return row.id && isExpanded(*row.id) ? frameNames::collapseRow()
                                                 : frameNames::expandRow();
        case LockedPart::favorite:
            return s.tooltipFavorite();
        case LockedPart::edit:
            return s.tooltipEdit();
        case LockedPart::remove:
            return s.delete_();
        default:
            return {};
    }
}

}  // namespace brevola
