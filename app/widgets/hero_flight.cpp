/*
 * Animates a picture of the arriving widget from one rectangle to another inside their common
 * window. The two shuttle functions choose colours, radii and fit for a direction; flyHeroFrom()
 * then grabs the picture, hides the real widget and moves a HeroFlight overlay along, frame by
 * frame. The overlay keeps only the progress _t and derives geometry, colour, radius and opacity
 * from it. The coroutine can outlive its widgets, so it holds them through QPointer and checks
 * them after each wait.
 */
#include "widgets/hero_flight.h"

#include "base/async/delay.h"
#include "themes/themes.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace brevola {
namespace {

constexpr std::chrono::milliseconds kFrame{16};

QColor mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](float x, float y) {
        return x + (y - x) * static_cast<float>(t);
    };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

QRect between(const QRect& a, const QRect& b, double t) {
    const auto lerp = [t](int x, int y) {
        return x + static_cast<int>((y - x) * t);
    };
    return QRect(lerp(a.x(), b.x()), lerp(a.y(), b.y()), lerp(a.width(), b.width()),
                 lerp(a.height(), b.height()));
}

bool laidOut(const QWidget* w) {
    return w && w->width() > 0 && w->height() > 0;
}

}  // namespace

// Keeps the content invisible for the first 35 % and eases it in over the rest: t = 0.675 is
// halfway through that part, and OutCubic gives 1 - 0.5³ = 0.875.
double heroContentOpacity(double t) {
    if (t <= 0.35)
        return 0.0;
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress((t - 0.35) / 0.65);
}

HeroShuttle fullscreenHeroShuttle(HeroDirection direction, bool arrivingHasSize, QColor cardColour,
                                  double cardRadius, std::optional<QColor> pageColour) {
    HeroShuttle s;
    const QColor page = pageColour.value_or(Themes::tokens().background);
    // Only a push onto a page that already has a size gets the morph from card to page; other
    // cases use one flat page colour.
    if (direction != HeroDirection::push || !arrivingHasSize) {
        s.plain = true;
        s.fromColour = s.toColour = page;
        return s;
    }
    s.fromColour = cardColour;
    s.toColour = page;
    s.fromRadius = cardRadius;
    s.toRadius = 0;
    s.fadeIn = true;
    s.fit = HeroShuttle::Fit::cover;
    return s;
}

HeroShuttle cardHeroShuttle(HeroDirection direction, bool arrivingHasSize) {
    HeroShuttle s;
    // The mirror case: only a pop to a card with a size flies the picture alone, on a transparent
    // ground.
    if (direction != HeroDirection::pop || !arrivingHasSize) {
        s.plain = true;
        s.fromColour = s.toColour = Themes::tokens().background;
        return s;
    }
    s.fromColour = s.toColour = Qt::transparent;
    s.fit = HeroShuttle::Fit::contain;
    return s;
}

HeroFlight::HeroFlight(QWidget* overlay, QRect from, QRect to, QPixmap picture, HeroShuttle shuttle)
    : QWidget(overlay),
      _from(from),
      _to(to),
      _picture(std::move(picture)),
      _shuttle(std::move(shuttle)) {
    setObjectName(QStringLiteral("heroShuttle"));
    // The overlay lies on top of the window and would otherwise catch clicks meant for the widgets
    // below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Puts the overlay at its start rectangle before it is first shown. show() is needed because a
    // child added to a visible parent stays hidden.
    setProgress(0);
    show();
    raise();
}

void HeroFlight::setProgress(double t) {
    _t = std::clamp(t, 0.0, 1.0);
    setGeometry(between(_from, _to, _t));
    update();
}

QColor HeroFlight::currentColour() const {
    // A plain shuttle keeps its end colour for the whole flight and has square corners.
    return _shuttle.plain ? _shuttle.toColour : mix(_shuttle.fromColour, _shuttle.toColour, _t);
}

double HeroFlight::currentRadius() const {
    if (_shuttle.plain)
        return 0;
    return _shuttle.fromRadius + (_shuttle.toRadius - _shuttle.fromRadius) * _t;
}

double HeroFlight::currentContentOpacity() const {
    return _shuttle.fadeIn ? heroContentOpacity(_t) : 1.0;
}

void HeroFlight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const double r = currentRadius();
    shape.addRoundedRect(QRectF(rect()), r, r);
    // Clips the picture to the rounded shape too, which matters for cover, where it may be larger
    // than the widget.
    p.setClipPath(shape);
    p.fillPath(shape, currentColour());
    if (_picture.isNull())
        return;
    const QSizeF source = _picture.deviceIndependentSize();
    // The lower bound of 1 avoids dividing by zero.
    const double sx = width() / std::max(1.0, source.width());
    const double sy = height() / std::max(1.0, source.height());
    const bool cover = _shuttle.fit == HeroShuttle::Fit::cover && !_shuttle.plain;
    // Cover takes the larger factor, contain the smaller. A 200 by 100 picture in a 100 by 100
    // widget is drawn at full size with x = -50 for cover, and at 100 by 50 with y = 25 for
    // contain.
    const double scale = cover ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = source * scale;
    // Cover: aligned top-centre and clipped; contain: centred whole.
    const double x = (width() - drawn.width()) / 2;
    const double y = cover ? 0.0 : (height() - drawn.height()) / 2;
    p.setOpacity(currentContentOpacity());
    // The target is in logical pixels, the source in the pixmap's own pixels, so a picture grabbed
    // on a dense screen is used whole.
    p.drawPixmap(QRectF(QPointF(x, y), drawn), _picture, QRectF(QPointF(0, 0), _picture.size()));
}

QCoro::Task<void> flyHero(QPointer<QWidget> from, QPointer<QWidget> to, HeroShuttle shuttle,
                          std::chrono::milliseconds duration) {
    // A null from gives an empty rectangle here, and flyHeroFrom() then returns without flying.
    const QRect whole = from ? from->rect() : QRect();
    auto flying = flyHeroFrom(from, whole, to, shuttle, duration);
    co_await std::move(flying);
}

QCoro::Task<void> flyHeroFrom(QPointer<QWidget> area, QRect from, QPointer<QWidget> to,
                              HeroShuttle shuttle, std::chrono::milliseconds duration) {
    // Both widgets must share a window, since start and end are mapped into its coordinates and
    // the overlay is its child.
    if (!area || !to || area->window() != to->window())
        co_return;
    QWidget* overlay = to->window();
    const QRect start(area->mapTo(overlay, from.topLeft()), from.size());
    const QRect end(to->mapTo(overlay, QPoint(0, 0)), to->size());
    // Grabbed before the widget is hidden below; one without a size gives a null pixmap, and just
    // the coloured shape flies.
    const QPixmap picture = laidOut(to) ? to->grab() : QPixmap();
    QPointer<HeroFlight> flight = new HeroFlight(overlay, start, end, picture, shuttle);
    // The arriving widget appears when the shuttle lands.
    const bool wasVisible = to->isVisible();
    QPointer<QWidget> arriving = to;
    if (wasVisible)
        to->setVisible(false);
    // Whole frames only: 250 ms / 16 ms gives 15. At least one frame runs, so a zero duration
    // still reaches progress 1.
    const auto frames = std::max<std::int64_t>(1, duration / kFrame);
    for (std::int64_t i = 1; i <= frames && flight; ++i) {
        auto frame = async::delay(kFrame);
        co_await std::move(frame);
        // The overlay may have been destroyed with its window during the wait, so it is tested
        // again before use.
        if (flight)
            flight->setProgress(static_cast<double>(i) / static_cast<double>(frames));
    }
    // A widget that was hidden before the flight stays hidden. It is shown before the overlay
    // goes, so no gap appears between the two.
    if (arriving && wasVisible)
        arriving->setVisible(true);
    if (flight)
        flight->deleteLater();
}

}  // namespace brevola
