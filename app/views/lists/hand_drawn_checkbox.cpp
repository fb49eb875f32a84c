/*
 * Paints a tickable glyph and runs its tap sequence. Two flags carry the state: _value is the last
 * value the owner gave, _contition the one on screen. A tap changes only the shown flag and
 * reports later, while setValue() brings both together again. Painting reads the shown flag, the
 * theme tokens and the progress of the bounce.
 */
#include "views/lists/hand_drawn_checkbox.h"

#include "base/scheduler.h"
#include "services/home_widget/update_app_widget.h"
#include "themes/themes.h"
#include "widgets/scheduled_animation.h"
#include "widgets/theme_binding.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace brevola {

void paintHandBoxGlyph(QPainter& p, QPointF centre, double size, bool checked, double tilt,
                       const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.rotate(tilt * 180.0 / M_PI);
    QColor border = colour;
    border.setAlphaF(colour.alphaF() * 0.8);
    p.setPen(QPen(border, size >= 16 ? 1.6 : 1.3));
    p.setBrush(Qt::NoBrush);
    const QRectF box(-size / 2, -size / 2, size, size);
    p.drawRoundedRect(box, 0.18 * size, 0.18 * size);
    if (checked) {
        // A round check mark half again as large as the box, turned a little and set off to
        // the upper right, as if drawn quickly by hand.
        const double mark = 1.5 * size;
        p.translate(0.12 * size, -0.18 * size);
        p.rotate(-0.12 * 180.0 / M_PI);
        QPainterPath path;
        path.moveTo(-0.36 * mark, 0.02 * mark);
        path.lineTo(-0.12 * mark, 0.26 * mark);
        path.lineTo(0.38 * mark, -0.26 * mark);
        // At size 15 the mark is 22.5 and its stroke about 2.9 wide; the floor of 1.8 takes over
        // below a size of roughly 9.2.
        QPen pen(colour, std::max(1.8, 0.13 * mark));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(path);
    }
    p.restore();
}

double handBoxBounceScale(double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t <= 0.35)
        return 1.0 + 0.3 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t / 0.35);
    if (t <= 0.65)
        return 1.3 - 0.4 * QEasingCurve(QEasingCurve::InCubic).valueForProgress((t - 0.35) / 0.3);
    return 0.9 + 0.1 * QEasingCurve(QEasingCurve::OutElastic).valueForProgress((t - 0.65) / 0.35);
}

HandDrawnCheckbox::HandDrawnCheckbox(bool value, std::function<void()> onChanged, double glyphSize,
                                     double tilt, QWidget* parent)
    : QAbstractButton(parent),
      _value(value),
      _contition(value),
      _onChanged(std::move(onChanged)),
      _glyphSize(glyphSize),
      _tilt(tilt),
      _bounce(new ScheduledAnimation(kBounce, QEasingCurve::Linear, this)) {
    setCheckable(true);
    setChecked(value);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Done"));  // the owner names it after its item
    connect(_bounce, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    bindTheme(this, [this](const ThemeTokens&) {
        setFixedSize(sizeHint());
        update();
    });
}

int HandDrawnCheckbox::boxSize() const {
    // The tokens carry "a11y_larger_taps" (absent counts as off).
    return Themes::tokens().largerTaps ? 48 : 25;
}

int HandDrawnCheckbox::rippleRadius() const {
    return std::max(21, boxSize() / 2 + 2);
}

QSize HandDrawnCheckbox::sizeHint() const {
    return {boxSize(), boxSize()};
}

// Compares with the owner's last value, not the shown one: after a tap from false to true, a
// repeated false changes nothing and true settles both flags. It bypasses tapped(), so no report
// goes back to the owner.
void HandDrawnCheckbox::setValue(bool value) {
    if (value == _value)
        return;
    _value = value;
    _contition = value;
    setChecked(value);
    update();
}

// Replaces the button's own toggling, so mouse and keyboard clicks both go through tapped().
void HandDrawnCheckbox::nextCheckState() {
    tapped();
}

void HandDrawnCheckbox::tapped() {
    _contition = !_contition;
    setChecked(_contition);
    if (_contition) {
        CompletionFeedback::play();
        // Rewinds first, so a tick during a running bounce starts again from scale 1.
        _bounce->setValue(0);
        _bounce->forward();
    }
    update();
    QPointer<HandDrawnCheckbox> self(this);
    // Each tap sends its own report, so two quick taps make the owner toggle twice.
    Timer::singleShot(kReportDelay, this, [self] {
        if (self && self->_onChanged)
            self->_onChanged();
    });
}

void HandDrawnCheckbox::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    if (underMouse() || hasFocus()) {
        // The circle must fit the widget: at 25 wide the radius 21 is cut to 12.5, at 48 wide 26
        // is cut to 24.
        const double r = std::min<double>(rippleRadius(), width() / 2.0);
        p.setPen(hasFocus() ? QPen(t.fontColor, 1.5) : Qt::NoPen);
        p.setBrush(t.fontColorAt(0.08));
        p.drawEllipse(centre, r - 1, r - 1);
    }
    const double scale = _bounce->isAnimating() ? handBoxBounceScale(_bounce->linearValue()) : 1.0;
    paintHandBoxGlyph(p, centre, _glyphSize * scale, _contition, _tilt, t.fontColor);
}

}  // namespace brevola
