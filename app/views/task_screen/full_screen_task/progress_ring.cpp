/*
 * Draws a completion ratio as a ring with its percentage. setValue() stores the counts and
 * restarts _grow, whose value scales the bar in paintEvent() and whose every change asks for a
 * repaint. The text comes straight from the counts, so it shows the final percentage while the bar
 * is still growing.
 */
#include "views/task_screen/full_screen_task/progress_ring.h"

#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brevola {

namespace {
constexpr int kSide = 100;
constexpr double kOuter = 0.80;  // of half the side
constexpr double kInner = 0.78;  // of the outer radius
constexpr std::chrono::milliseconds kGrow{1500};
}  // namespace

ProgressRing::ProgressRing(QWidget* parent)
    : QWidget(parent), _grow(new ScheduledAnimation(kGrow, QEasingCurve::Linear, this)) {
    setObjectName(QStringLiteral("progressRing"));
    setFixedSize(kSide, kSide);
    connect(_grow, &ScheduledAnimation::valueChanged, this, [this] { update(); });
}

QSize ProgressRing::sizeHint() const {
    return {kSide, kSide};
}

QString ProgressRing::percentText(double ratio) {
    return QString::number(static_cast<long long>(std::round(std::clamp(ratio, 0.0, 1.0) * 100))) +
           QLatin1Char('%');
}

// A total of zero would divide by zero, so it counts as 0%.
QString ProgressRing::centreText() const {
    return percentText(_total > 0 ? double(_done) / _total : 0);
}

void ProgressRing::setValue(int done, int total) {
    // Setting the same counts again does not replay the animation, so owners can call this on
    // every refresh.
    const bool changed = done != _done || total != _total;
    _done = done;
    _total = total;
    setAccessibleName(centreText());
    if (changed) {
        _grow->setValue(0);
        _grow->forward();
    }
    update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With a side of 100: half is 50, outer 40, inner 31.2, thickness 8.8 and mid 35.6. A pen is
    // centred on its path, so a stroke 8.8 wide along radius 35.6 fills exactly the band from
    // inner to outer.
    const double half = std::min(width(), height()) / 2.0;
    const double outer = half * kOuter;
    const double inner = outer * kInner;
    const double thickness = outer - inner;
    const double mid = (outer + inner) / 2;
    const QRectF ring(QPointF(width() / 2.0 - mid, height() / 2.0 - mid), QSizeF(2 * mid, 2 * mid));
    p.setPen(QPen(t.primaryAt(0.12), thickness));
    p.drawEllipse(ring);
    const double ratio = _total > 0 ? std::clamp(double(_done) / _total, 0.0, 1.0) : 0;
    // One of four, fully grown, is 90 degrees. Qt counts in sixteenths of a degree, so the arc
    // below gets -1440.
    const double sweep = ratio * _grow->value() * 360.0;
    if (sweep > 0) {
        p.setPen(QPen(t.primary, thickness, Qt::SolidLine, Qt::RoundCap));
        // Qt's angles run counter-clockwise from three o'clock: negative is clockwise.
        p.drawArc(ring, 0, -static_cast<int>(sweep * 16));
    }
    p.setPen(t.primary);
    p.setFont(t.text(16, 700));
    p.drawText(rect(), Qt::AlignCenter, centreText());
}

}  // namespace brevola
