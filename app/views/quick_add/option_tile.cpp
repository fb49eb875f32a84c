/*
 * Draws one selectable row: an inset rounded tile, then the icon, the label and, when selected, a
 * check mark at the far end. The look follows the selected flag given to the constructor, which
 * painting reads in place of the button's own checked state, so showing another choice takes a new
 * tile.
 */
#include "views/quick_add/option_tile.h"

#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

OptionTile::OptionTile(QString iconName, QString label, bool selected, QWidget* parent)
    : QAbstractButton(parent), _icon(glyph(iconName)), _selected(selected) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize OptionTile::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    // The extra 6 matches the 3 pixels that paintEvent() leaves free above and below the tile.
    return {240,
            std::max(t.tap.button, QFontMetrics(t.text(14, 600)).height() + 2 * t.space.m) + 6};
}

void OptionTile::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect tile = rect().adjusted(1, 3, -1, -3);
    p.setPen(QPen(t.primaryAt(_selected || hasFocus() ? 0.35 : 0.12), hasFocus() ? 2 : 1));
    p.setBrush(_selected ? t.primaryAt(0.1) : QColor(Qt::transparent));
    p.drawRoundedRect(tile, t.radius.card, t.radius.card);
    p.setPen(t.primary);
    p.setFont(t.iconFont(20));
    const QRect icon(tile.left() + t.space.m, tile.top(), 20, tile.height());
    p.drawText(icon, Qt::AlignCenter, _icon);
    p.setFont(t.text(14, _selected ? 600 : 500));
    // QRect::right() is left + width - 1, so the + 1 reaches the first pixel past the icon.
    p.drawText(QRect(icon.right() + 1 + t.space.m, tile.top(), tile.width() - 80, tile.height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());
    if (_selected) {
        p.setFont(t.iconFont(20));
        p.drawText(QRect(tile.right() - t.space.m - 20, tile.top(), 20, tile.height()),
                   Qt::AlignCenter, glyph(u"check_circle"));
    }
}

}  // namespace brevola
