/*
 * Shows a spin box as a wheel of rows that can be dragged or tapped. Value, range, wrapping and
 * keys stay with QSpinBox; the code here adds the painting and the mouse. A press records the
 * position and the value, and moves and the release are measured against them. Painting and mouse
 * handling share rowHeight, so a drag of one row turns the wheel by one value.
 */
#include "widgets/wheel_column.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace brevola {

WheelColumn::WheelColumn(QString name, int minimum, int maximum, bool wraps,
                         std::function<QString(int)> format, QWidget* parent)
    : QSpinBox(parent), _format(std::move(format)) {
    setAccessibleName(name);
    setRange(minimum, maximum);
    setWrapping(wraps);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // The line edit keeps the text for readers and keys; the column paints the wheel itself.
    lineEdit()->setReadOnly(true);
    lineEdit()->setVisible(false);
    setFocusPolicy(Qt::StrongFocus);
}

void WheelColumn::setTextColour(const QColor& colour) {
    _colour = colour;
    update();
}

QString WheelColumn::textFromValue(int value) const {
    return _format ? _format(value) : QString::number(value);
}

int WheelColumn::rowHeight() const {
    return fontMetrics().height() + 10;
}

QSize WheelColumn::sizeHint() const {
    int widest = 0;
    const QFontMetrics fm(font());
    for (int v : {minimum(), maximum(), value()})
        widest = std::max(widest, fm.horizontalAdvance(textFromValue(v)));
    return {widest + 24, rowHeight() * 5};
}

QSize WheelColumn::minimumSizeHint() const {
    return {sizeHint().width(), rowHeight() * 3};
}

void WheelColumn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int row = rowHeight();
    const int centreY = height() / 2;
    const QRect middle(0, centreY - row / 2, width(), row);
    QColor band = _colour;
    band.setAlphaF(hasFocus() ? 0.22f : 0.12f);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(middle.adjusted(2, 0, -2, 0), 8, 8);
    p.setFont(font());
    // Rows on each side of the middle, plus one that may be cut by the edge: a height of 150 with
    // rows of 30 gives 150 / 30 / 2 + 1 = 3.
    const int visible = height() / row / 2 + 1;
    for (int k = -visible; k <= visible; ++k) {
        int v = value() + k;
        if (wrapping()) {
            const int span = maximum() - minimum() + 1;
            // In C++ the remainder of a negative number is negative, so the span is added and the
            // remainder taken again: in 0 to 59, -2 becomes 58 and 61 becomes 1.
            v = minimum() + ((v - minimum()) % span + span) % span;
        } else if (v < minimum() || v > maximum()) {
            continue;
        }
        QColor c = _colour;
        // Opacity falls from 1 in the middle to 0.7 and 0.4, then stays at 0.15.
        c.setAlphaF(static_cast<float>(std::max(0.15, 1.0 - 0.3 * std::abs(k))));
        p.setPen(c);
        p.drawText(middle.translated(0, k * row), Qt::AlignCenter, textFromValue(v));
    }
}

void WheelColumn::mousePressEvent(QMouseEvent* event) {
    _pressed = true;
    _pressY = static_cast<int>(event->position().y());
    _pressValue = value();
    setFocus(Qt::MouseFocusReason);
}

void WheelColumn::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed)
        return;
    // Dragging up raises the value. The division drops part rows: from 100 up to 35 with rows of
    // 30 is 65 / 30 = 2 steps.
    const int steps = (_pressY - static_cast<int>(event->position().y())) / rowHeight();
    // The steps count from the press, so each move starts again from the value held then;
    // otherwise successive moves would add up.
    setValue(_pressValue);
    stepBy(steps);
}

void WheelColumn::mouseReleaseEvent(QMouseEvent* event) {
    // Less than 4 pixels from the press counts as a tap.
    if (_pressed && std::abs(static_cast<int>(event->position().y()) - _pressY) < 4) {
        // A tap above or below the middle turns to that row.
        const int k = static_cast<int>(
            std::floor((event->position().y() - height() / 2.0) / rowHeight() + 0.5));
        stepBy(k);
    }
    _pressed = false;
}

}  // namespace brevola
