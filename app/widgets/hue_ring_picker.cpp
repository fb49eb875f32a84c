/*
 * Draws an HSV palette and turns mouse and key input into one stored hue, saturation and value.
 * Painting and picking both take the square from squareRect(), so a press selects the colour seen
 * there. Mouse picks and arrow keys change the stored numbers and end in emitChange(), which
 * repaints and signals, while setColour() only repaints. _part says where the arrows act, and
 * _dragging ties a drag to the part it began in.
 */
#include "widgets/hue_ring_picker.h"

#include "widgets/control_names.h"

#include <QConicalGradient>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brevola {

HueRingPicker::HueRingPicker(QColor colour, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hueRingPicker"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(controlNames::hueRing());
    setColour(colour);
}

QColor HueRingPicker::colour() const {
    return QColor::fromHsvF(static_cast<float>(_hue / 360.0), static_cast<float>(_sat),
                            static_cast<float>(_val));
}

void HueRingPicker::setColour(const QColor& colour) {
    const QColor hsv = colour.toHsv();
    // Qt reports a negative hue for greys, so the previous one stays: setting a grey after a blue
    // at 240 leaves the ring marker at 240.
    if (hsv.hsvHueF() >= 0)
        _hue = hsv.hsvHueF() * 360.0;
    _sat = hsv.hsvSaturationF();
    _val = hsv.valueF();
    update();
}

// Eight percent of the shorter side but at least 12: a side of 300 gives 24, and 150 or less gives
// 12.
double HueRingPicker::ringWidth() const {
    return std::max(12.0, std::min(width(), height()) * 0.08);
}

QRectF HueRingPicker::squareRect() const {
    const double side = std::min(width(), height());
    const double inner = side / 2 - ringWidth() - 6;  // radius inside the ring
    // Half the side of a square whose corners touch the circle of radius inner. At a side of 300
    // that is 120 / 1.414, about 85, with 4 pixels between the corners and the ring's inner edge
    // at 124.
    const double half = inner / std::numbers::sqrt2;
    const QPointF c(width() / 2.0, height() / 2.0);
    return QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
}

void HueRingPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF c(width() / 2.0, height() / 2.0);
    const double outer = side / 2 - 2;
    const double rw = ringWidth();
    QConicalGradient hues(c, 0);
    // Qt's conical gradient turns counter-clockwise from three o'clock, so the stops run from high
    // hue to low: position 1/6 gets hue 300, which puts hue 60 at 60 degrees clockwise.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0,
                        QColor::fromHsvF(static_cast<float>(1.0 - i / 6.0) * 0.9999f, 1, 1));
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, outer - rw, outer - rw);
    p.fillPath(ring, hues);

    const QRectF sq = squareRect();
    QLinearGradient sat(sq.topLeft(), sq.topRight());
    sat.setColorAt(0, Qt::white);
    sat.setColorAt(1, QColor::fromHsvF(static_cast<float>(_hue / 360.0), 1, 1));
    p.fillRect(sq, sat);
    QLinearGradient val(sq.topLeft(), sq.bottomLeft());
    val.setColorAt(0, QColor(0, 0, 0, 0));
    val.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(sq, val);

    // Markers: on the ring at the hue, in the square at saturation and value.
    const double a = _hue * std::numbers::pi / 180.0;
    const double mid = outer - rw / 2;
    // The gradient runs clockwise on screen, so the hue does too.
    const QPointF ringAt(c.x() + mid * std::cos(a), c.y() + mid * std::sin(a));
    const QPointF squareAt(sq.left() + _sat * sq.width(), sq.top() + (1 - _val) * sq.height());
    for (auto [at, part] : {std::pair{ringAt, Part::ring}, std::pair{squareAt, Part::square}}) {
        const bool focused = hasFocus() && _part == part;
        p.setBrush(Qt::NoBrush);
        // A black outline around a white one keeps the markers visible on light and dark colours.
        p.setPen(QPen(Qt::black, focused ? 3 : 2));
        p.drawEllipse(at, rw / 2 + 1, rw / 2 + 1);
        p.setPen(QPen(Qt::white, focused ? 2 : 1.5));
        p.drawEllipse(at, rw / 2 - 1, rw / 2 - 1);
    }
}

void HueRingPicker::pickAt(const QPointF& pos, bool start) {
    const QPointF c(width() / 2.0, height() / 2.0);
    const QRectF sq = squareRect();
    // Only a press chooses the part, and everything outside the square counts as the ring,
    // whatever its distance from the centre. Moves keep that choice, so a drag that leaves the
    // square clamps at its edge.
    if (start)
        _dragging = sq.contains(pos) ? Part::square : Part::ring;
    if (_dragging == Part::square) {
        _sat = std::clamp((pos.x() - sq.left()) / sq.width(), 0.0, 1.0);
        _val = std::clamp(1 - (pos.y() - sq.top()) / sq.height(), 0.0, 1.0);
    } else {
        double deg = std::atan2(pos.y() - c.y(), pos.x() - c.x()) * 180.0 / std::numbers::pi;
        // atan2 gives -180 to 180; a point straight above the centre gives -90, which becomes 270.
        if (deg < 0)
            deg += 360;
        _hue = deg;
    }
    _part = _dragging;
    emitChange();
}

void HueRingPicker::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    pickAt(event->position(), true);
}

void HueRingPicker::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position(), false);
}

void HueRingPicker::keyPressEvent(QKeyEvent* event) {
    const double step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    double dx = 0, dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = 1;
            break;
        case Qt::Key_Down:
            dy = -1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    if (_part == Part::ring) {
        // fmod keeps the sign of its argument, so 360 is added first: hue 0 with a step of -10
        // becomes 350.
        _hue = std::fmod(_hue + (dx + dy) * step + 360.0, 360.0);
    } else {
        _sat = std::clamp(_sat + dx * step / 100.0, 0.0, 1.0);
        _val = std::clamp(_val + dy * step / 100.0, 0.0, 1.0);
    }
    emitChange();
}

bool HueRingPicker::focusNextPrevChild(bool next) {
    // Tab goes from the ring to the square before it leaves the palette.
    if (hasFocus() && next && _part == Part::ring) {
        _part = Part::square;
        setAccessibleName(controlNames::saturationValue());
        update();
        // True tells Qt that the focus change was handled here, so the focus stays on this widget.
        return true;
    }
    if (hasFocus() && !next && _part == Part::square) {
        _part = Part::ring;
        setAccessibleName(controlNames::hueRing());
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void HueRingPicker::emitChange() {
    update();
    Q_EMIT colourChanged(colour());
}

}  // namespace brevola
