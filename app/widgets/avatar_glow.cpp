/*
 * Runs a chain of animation passes and paints two discs from the controller's current value. A
 * completed pass schedules the next one after the pause, as long as the glow is still on. Parent
 * widgets paint before their children, so the discs appear behind the child.
 */
#include "widgets/avatar_glow.h"

#include "base/scheduler.h"
#include "widgets/scheduled_animation.h"

#include <QPainter>

#include <algorithm>

namespace brevola {
namespace {

// The glow's curve: the cubic Bézier with control points (0.4, 0.0) and (0.2, 1.0).
QEasingCurve glowCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The last point closes the curve at (1, 1), as an easing curve must; its start at (0, 0) is
    // implied.
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

}  // namespace

AvatarGlow::AvatarGlow(QWidget* child, QColor glowColour, QWidget* parent)
    : QWidget(parent),
      _child(child),
      _colour(std::move(glowColour)),
      _controller(new ScheduledAnimation(kPass, glowCurve(), this)) {
    setFixedSize(kSquare, kSquare);
    if (_child)
        _child->setParent(this);
    connect(_controller, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    connect(_controller, &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                if (status != ScheduledAnimation::Status::completed || !_animate)
                    return;
                // The generation is remembered because the glow may be switched off and on during
                // the pause. If the pause began at generation 1, off and on make it 3, and the old
                // call does nothing instead of restarting the pass that is already running.
                const quint64 generation = _generation;
                Scheduler::current().callLater(kPause, this, [this, generation] {
                    if (_animate && generation == _generation)
                        startPass();
                });
            });
}

void AvatarGlow::setAnimate(bool animate) {
    // Repeating the current state must not restart a running pass or make its pending pause stale.
    if (animate == _animate)
        return;
    _animate = animate;
    ++_generation;
    if (animate) {
        startPass();
    } else {
        // The running pass ends on its own and no new one starts; nothing is drawn meanwhile.
        update();
    }
}

void AvatarGlow::setGlowColour(const QColor& colour) {
    _colour = colour;
    update();
}

void AvatarGlow::startPass() {
    _controller->setValue(0);
    _controller->forward();
}

// Grows from 8 to 36 along the eased value: at 0.5 it is 8 + 28 * 0.5 = 22, while the big disc is
// 24.
double AvatarGlow::smallDiscDiameter() const {
    return _animate ? 8 + (36 - 8) * _controller->value() : 0;
}

double AvatarGlow::bigDiscDiameter() const {
    return _animate ? kSquare * _controller->value() : 0;
}

double AvatarGlow::discOpacity() const {
    if (!_animate)
        return 0;
    // The fade follows linear time, not the eased value that sizes the discs: halfway through the
    // pass it is 0.3 * 0.5 = 0.15. Where the discs overlap, both layers add up.
    return std::clamp(0.3 * (1 - _controller->linearValue()), 0.0, 1.0);
}

void AvatarGlow::resizeEvent(QResizeEvent*) {
    if (_child) {
        const QSize s = _child->sizeHint().boundedTo(size());
        _child->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(),
                            s.height());
    }
}

void AvatarGlow::paintEvent(QPaintEvent*) {
    if (!_animate)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor c = _colour;
    c.setAlphaF(static_cast<float>(discOpacity()));
    p.setBrush(c);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double big = bigDiscDiameter() / 2;
    const double small = smallDiscDiameter() / 2;
    p.drawEllipse(centre, big, big);
    p.drawEllipse(centre, small, small);
}

}  // namespace brevola
