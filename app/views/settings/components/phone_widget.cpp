/*
 * Paints a small phone screen from the given theme, back to front: background, title bar, sample
 * rows, navigation bar and outline. Sizes are fractions of the widget's own size, so the picture
 * scales with the width set in the constructor. Only the outline colour and the base font come
 * from the app's current theme.
 */
#include "views/settings/components/phone_widget.h"

#include "generated/current_texts.h"
#include "widgets/themed.h"

#include <QPainter>
#include <QPainterPath>

namespace brevola {

PhoneWidget::PhoneWidget(ThemeModel theme, bool alternativeAppbar, int width, QWidget* parent)
    : QWidget(parent), _theme(std::move(theme)), _alternative(alternativeAppbar) {
    setObjectName(QStringLiteral("phoneWidget"));
    // A negative width becomes 0; a width of 200 gives 200 by 400.
    setFixedSize(std::max(0, width), std::max(0, 2 * width));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(_theme.name);
}

void PhoneWidget::paintEvent(QPaintEvent*) {
    if (width() <= 0)
        return;
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double corner = width() * 0.12;
    QPainterPath screen;
    screen.addRoundedRect(frame, corner, corner);
    // The clip keeps the square corners of the two bars inside the rounded screen.
    p.setClipPath(screen);
    p.fillRect(frame, _theme.background);

    // A width of 180 gives 10; a width of 90 would give 5 and is raised to 6.
    QFont font = t.text(std::max(6, width() / 18));
    if (_theme.fontFamily && !_theme.fontFamily->isEmpty())
        font.setFamily(*_theme.fontFamily);
    const QColor barFill = _alternative ? _theme.primaryColor : _theme.background;
    const QColor barInk = _alternative ? _theme.background : _theme.primaryColor;
    const double bar = height() * 0.1;
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), bar), barFill);
    QFont title = font;
    title.setBold(true);
    p.setFont(title);
    p.setPen(barInk);
    p.drawText(
        QRectF(frame.left() + width() * 0.08, frame.top() + bar * 0.3, frame.width(), bar * 0.7),
        Qt::AlignLeft | Qt::AlignVCenter, _theme.name);

    QColor tile = _theme.primaryColor;
    // setAlphaF takes values from 0 to 1, so an opacity outside that range is clamped.
    tile.setAlphaF(std::clamp(_theme.opacity, 0.0, 1.0));
    const double margin = width() * 0.07;
    const double rowH = height() * 0.08;
    p.setFont(font);
    const S& s = currentTexts();
    const QString samples[4] = {s.tasks(), s.notes(), s.lists(), s.events()};
    // Five rows share four texts, so the last one repeats the first. At width 200 the rows are 32
    // high and start at 55, 94, 133, 172 and 211, ending well above the navigation bar at 363.
    for (int i = 0; i < 5; ++i) {
        const QRectF row(frame.left() + margin,
                         frame.top() + bar + margin + i * (rowH + margin / 2),
                         frame.width() - 2 * margin, rowH);
        p.setPen(Qt::NoPen);
        p.setBrush(tile);
        p.drawRoundedRect(row, rowH / 4, rowH / 4);
        p.setPen(_theme.fontColor);
        p.drawText(row.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   samples[i % 4]);
    }
    const double navH = height() * 0.09;
    const QRectF nav(frame.left(), frame.bottom() - navH, frame.width(), navH);
    p.fillRect(nav, _theme.primaryColor);
    QFont small = font;
    small.setPixelSize(std::max(5, width() / 24));
    p.setFont(small);
    p.setPen(_theme.fontColor);
    for (int i = 0; i < 4; ++i)
        p.drawText(
            QRectF(nav.left() + i * nav.width() / 4, nav.top(), nav.width() / 4, nav.height()),
            Qt::AlignCenter, samples[i]);
    // With the clip still on, the outer half of the outline's stroke would be cut off.
    p.setClipping(false);
    p.setPen(QPen(t.primaryAt(0.3), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(screen);
}

}  // namespace brevola
