/*
 * Draws a round toggle whose visible state runs ahead of the owner's value. Clicks and outside
 * toggles meet in `tapped`, which flips the shown value, starts the animations and schedules the
 * owner's callback. The owner answers through `setDone`, which is compared with its own previous
 * value and not with what is shown.
 */
#include "views/task_list/completed_icon_circle.h"

#include "base/scheduler.h"
#include "services/home_widget/update_app_widget.h"
#include "themes/themes.h"
#include "views/lists/hand_drawn_checkbox.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace brevola {

CompletedIconCircle::CompletedIconCircle(bool done, std::optional<QColor> colour,
                                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      _input(done),
      _shown(done),
      _colour(std::move(colour)),
      _onTap(std::move(onTap)),
      _bounce(new ScheduledAnimation(kBounce, QEasingCurve::Linear, this)),
      _fade(new ScheduledAnimation(kFade, QEasingCurve::InCubic, this)) {
    setCheckable(true);
    showChecked();
    // Sets the end value directly, so the first paint shows the state without a fade.
    _fade->setValue(done ? 1 : 0);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Done"));  // the owner names it after its step
    connect(_bounce, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    connect(_fade, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    // A toggle from outside a click (the accessibility toggle action) is a tap too.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        // `setChecked` in `showChecked` emits `toggled` too; without the `_syncing` guard, an
        // update from the owner could be taken for a tap.
        if (!_syncing && checked != _shown)
            tapped();
    });
    bindTheme(this, [this](const ThemeTokens&) {
        setFixedSize(sizeHint());
        update();
    });
}

int CompletedIconCircle::margin() const {
    return Themes::tokens().largerTaps ? 12 : 8;
}

QSize CompletedIconCircle::sizeHint() const {
    const int side = Themes::tokens().icon.medium + 2 * margin();
    return {side, side};
}

void CompletedIconCircle::setDone(bool done) {
    // Suppose the owner's value is false and a tap shows true: `setDone(false)` returns here and
    // the tap stays visible, while `setDone(true)` is taken. Reports already scheduled still run.
    if (done == _input)
        return;
    _input = done;
    _shown = done;
    showChecked();
    _fade->setValue(done ? 1 : 0);
    update();
}

void CompletedIconCircle::setColour(std::optional<QColor> colour) {
    _colour = std::move(colour);
    update();
}

void CompletedIconCircle::showChecked() {
    _syncing = true;
    setChecked(_shown);
    _syncing = false;
}

void CompletedIconCircle::nextCheckState() {
    // The base method would flip the checked flag itself; here `_shown` is flipped first and the
    // flag follows it.
    tapped();
}

void CompletedIconCircle::tapped() {
    _shown = !_shown;
    showChecked();
    if (_shown) {
        CompletionFeedback::play();
        // Back to the start, so ticking again during a bounce replays it whole.
        _bounce->setValue(0);
        _bounce->forward();
        _fade->forward();
    } else {
        _fade->reverse();
    }
    update();
    QPointer<CompletedIconCircle> self(this);
    Timer::singleShot(kReportDelay, this, [self] {
        if (self && self->_onTap)
            self->_onTap();
    });
}

void CompletedIconCircle::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = _colour.value_or(t.fontColor);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (underMouse() || hasFocus()) {
        p.setPen(hasFocus() ? QPen(ink, 1.5) : Qt::NoPen);
        p.setBrush(ThemeTokens::withAlpha(ink, 0.08));
        p.drawRoundedRect(area, std::min(24.0, area.width() / 2),
                          std::min(24.0, area.height() / 2));
    }
    const double scale = _bounce->isAnimating() ? handBoxBounceScale(_bounce->linearValue()) : 1.0;
    // The 3 leaves room for the strokes: an icon size of 24 gives a circle of 21 at rest.
    const double side = t.icon.medium * scale - 3;
    const QRectF circle(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const double done = _fade->value();
    // The outline and the filled circle cross-fade: at 0.25 the outline has opacity 0.75 and the
    // fill 0.25.
    p.setOpacity(1 - done);
    p.setPen(QPen(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    p.setOpacity(done);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // One wider on each side, which covers the 0.9 by which the 1.8 outline reaches past the
    // circle.
    p.drawEllipse(circle.adjusted(-1, -1, 1, 1));
    QPainterPath mark;
    // The points are fractions of `side`, so the mark follows the circle through the bounce.
    mark.moveTo(circle.left() + side * 0.27, circle.top() + side * 0.52);
    mark.lineTo(circle.left() + side * 0.44, circle.top() + side * 0.68);
    mark.lineTo(circle.left() + side * 0.74, circle.top() + side * 0.36);
    p.setPen(
        QPen(t.background, std::max(1.5, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
}

}  // namespace brevola
