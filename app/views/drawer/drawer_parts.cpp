/*
 * Draws the drawer's buttons by hand from the theme's tokens, with the icon as a glyph in the icon
 * font. The base button classes still supply the clicks, the key handling and the label text. A
 * DrawerItem's shape is fixed when it is made and selects both its size hint and its painting, so
 * the two have to use the same fonts and spaces.
 */
#include "views/drawer/drawer_parts.h"

#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

DrawerItem::DrawerItem(QString iconName, Shape shape, QWidget* parent)
    : QPushButton(parent), _icon(glyph(iconName)), _shape(shape) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // The hint is computed from tokens, so a theme change needs a new layout as well as a repaint.
    bindTheme(this, [this](const ThemeTokens&) {
        updateGeometry();
        update();
    });
}

QSize DrawerItem::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    // With a 24 icon, a 12 high text and space.s 8 the height is 24 + 12 + 16 = 52.
    if (_shape == Shape::smallAction)
        return {100, t.icon.medium + QFontMetrics(t.text(10)).height() + 2 * t.space.s};
    return {200, std::max(t.icon.medium, QFontMetrics(t.text(14, 500)).height()) + 2 * t.space.m};
}

void DrawerItem::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || hasFocus() || underMouse()) {
        p.setPen(hasFocus() ? QPen(t.primaryAt(0.6), 1.5) : QPen(Qt::NoPen));
        p.setBrush(t.primaryAt(isDown() ? 0.12 : 0.05));
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), t.radius.medium, t.radius.medium);
    }
    if (_shape == Shape::smallAction) {
        p.setPen(t.primaryAt(0.7));
        p.setFont(t.iconFont(t.icon.medium));
        p.drawText(QRect(0, t.space.s, width(), t.icon.medium), Qt::AlignCenter, _icon);
        p.setPen(t.primaryAt(0.6));
        p.setFont(t.text(10));
        // The label is centred in all that is left below the icon: at a height of 52 with space.s
        // 8 and a 24 icon, from y 32, 20 high.
        const QRect label(0, t.space.s + t.icon.medium, width(),
                          height() - t.space.s - t.icon.medium);
        p.drawText(label, Qt::AlignCenter,
                   QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, width() - 8));
        return;
    }
    p.setPen(t.primary);
    p.setFont(t.iconFont(t.icon.medium));
    const QRect icon(t.space.m, 0, t.icon.medium, height());
    p.drawText(icon, Qt::AlignCenter, _icon);
    p.setFont(t.text(14, 500));
    // The + 1 steps past the icon's last pixel: with space.m 12 and a 24 icon that pixel is 35, so
    // the label starts at 50.
    p.drawText(QRect(icon.right() + 1 + 14, 0, width() - icon.right() - 14 - t.space.m, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

SocialIcon::SocialIcon(QString iconName, QWidget* parent)
    : QToolButton(parent), _icon(glyph(iconName)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(36, 36);
}

void SocialIcon::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hasFocus() ? QPen(t.primary, 1.5) : QPen(Qt::NoPen));
    p.setBrush(t.primaryAt(isDown() ? 0.16 : 0.08));
    // Drawn 1 inside the edge so that the focus ring's outer half, 0.75 wide, isn't cut off.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
    p.setPen(t.primaryAt(0.7));
    p.setFont(t.iconFont(18));
    p.drawText(rect(), Qt::AlignCenter, _icon);
}

}  // namespace brevola
