/*
 * Draws a row of dots and a rounded bar over them that marks a fractional position. The owner
 * feeds in positions through setPosition(), which also updates the spoken description and
 * repaints; there is no timer here.
 */
#include "views/onboarding_screen/page_indicator.h"

#include "views/common/frame_names.h"
#include "widgets/themed.h"

#include <QPainter>

#include <cmath>

namespace brevola {

PageIndicator::PageIndicator(int count, QWidget* parent) : QWidget(parent), _count(count) {
    setAccessibleName(frameNames::pageIndicator());
}

QSize PageIndicator::sizeHint() const {
    // Three dots give 3 * 12 + 2 * 4 = 44 wide.
    return {_count * 12 + (_count - 1) * 4, 12};
}

void PageIndicator::setPosition(double position) {
    _position = position;
    // Rounded to the nearest dot and counted from one: 1.4 of three dots reads "2/3".
    setAccessibleDescription(QString::number(static_cast<int>(std::round(position)) + 1) +
                             QStringLiteral("/") + QString::number(_count));
    update();
}

void PageIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    const double left = (width() - hint.width()) / 2.0;
    const double top = (height() - 12) / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 66));
    for (int i = 0; i < _count; ++i) p.drawEllipse(QRectF(left + i * 16, top, 12, 12));
    // The worm: the front moves first over the first half, the back follows in the second.
    const int from = static_cast<int>(std::floor(_position));
    // At 1.25 the head is at 24 and the tail at 16, so the bar is 20 long. At 1.5 it reaches its
    // full 28, at 1.75 it is 20 again, and at a whole position it is a 12 x 12 circle.
    const double f = _position - from;
    const double head = left + (from + std::min(1.0, 2 * f)) * 16;
    const double tail = left + (from + std::max(0.0, 2 * f - 1)) * 16;
    p.setBrush(Themes::tokens().primary);
    p.drawRoundedRect(QRectF(tail, top, head - tail + 12, 12), 6, 6);
}

}  // namespace brevola
