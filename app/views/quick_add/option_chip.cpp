/*
 * Paints a rounded button with an icon and a short label whose colours swap when it is selected.
 * Size and painting use the same theme fonts and spacing, so a theme change both asks for a new
 * layout and repaints.
 */
#include "views/quick_add/option_chip.h"

#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

OptionChip::OptionChip(QString iconName, QWidget* parent) : QAbstractButton(parent) {
    setIconName(std::move(iconName));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    bindTheme(this, [this](const ThemeTokens&) {
        updateGeometry();
        update();
    });
}

void OptionChip::setIconName(QString iconName) {
    _icon = glyph(iconName);
    update();
}

// Separate from the button's own checked state: a click does not change it here, so the owner has
// to call this.
void OptionChip::setSelected(bool selected) {
    _selected = selected;
    update();
}

QSize OptionChip::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(t.text(12, 600));
    // The hint caps the label at 140, and paintEvent() elides to the same limit, so a longer text
    // ends in an ellipsis.
    const int label = std::min(140, fm.horizontalAdvance(text()));
    return {label + 14 + 3 * t.space.s, std::max(fm.height() + t.space.s, t.scaled(28))};
}

void OptionChip::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hasFocus() ? QPen(t.primary, 1.5) : QPen(Qt::NoPen));
    p.setBrush(_selected ? t.primary : t.primaryAt(0.08));
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
    const QColor ink = _selected ? t.fontColor : t.primary;
    p.setPen(ink);
    p.setFont(t.iconFont(14));
    const QRect icon(t.space.s, 0, 14, height());
    p.drawText(icon, Qt::AlignCenter, _icon);
    p.setFont(t.text(12, 600));
    // right() is the last column inside the icon, hence the + 1 before the gap.
    const QRect label(icon.right() + 1 + t.space.xs, 0,
                      width() - icon.right() - t.space.s - t.space.xs, height());
    p.drawText(
        label, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, std::min(140, label.width())));
}

}  // namespace brevola
