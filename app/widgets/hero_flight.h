#pragma once
// The shared-element flight between a record's card and its page: a shuttle widget over the
// navigator that flies from the card's rectangle to the page's (or back), tweening its colour
// and corner radius, with the arriving side's picture inside. Its frames run through the
// scheduler, so tests step them with a fake one.
//
//     QPointer<Page> page = new TaskPage(task);
//     Navigator::of(card)->open(page);
//     auto flying = flyHero(card, page, fullscreenHeroShuttle(t.primary, t.radius.task));
//     co_await std::move(flying);

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <chrono>
#include <optional>

namespace brevola {

enum class HeroDirection { push, pop };

// How the shuttle looks along the flight.
struct HeroShuttle {
    enum class Fit { cover, contain };  // the picture covers the box (top-centred) or fits whole
    bool plain = false;                 // a plain surface holding the picture, no tween
    QColor fromColour, toColour;        // the surface colour at t = 0 and t = 1
    double fromRadius = 0, toRadius = 0;
    bool fadeIn = false;  // the picture stays clear until 0.35, then rises to 1 (ease-out)
    Fit fit = Fit::cover;
};

// The page's flight on a push: card colour and radius to the page's colour and 0, content
// fading in. pageColour defaults to the theme's background.
HeroShuttle fullscreenHeroShuttle(HeroDirection direction, bool arrivingHasSize, QColor cardColour,
                                  double cardRadius, std::optional<QColor> pageColour = {});
// The card's flight on a pop: a transparent surface with the card's picture fitted whole.
HeroShuttle cardHeroShuttle(HeroDirection direction, bool arrivingHasSize);

// The opacity of the page content at t (0 until 0.35, then ease-out to 1).
double heroContentOpacity(double t);

class HeroFlight : public QWidget {
    Q_OBJECT
public:
    HeroFlight(QWidget* overlay, QRect from, QRect to, QPixmap picture, HeroShuttle shuttle);

    void setProgress(double t);
    double progress() const { return _t; }
    QColor currentColour() const;
    double currentRadius() const;
    double currentContentOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect _from, _to;
    QPixmap _picture;
    HeroShuttle _shuttle;
    double _t = 0;
};

// Flies from one widget to another over their common window, hiding the arriving widget
// until the shuttle lands; completes when the flight is over (at once when either is gone).
QCoro::Task<void> flyHero(QPointer<QWidget> from, QPointer<QWidget> to, HeroShuttle shuttle,
                          std::chrono::milliseconds duration = std::chrono::milliseconds(300));
// The same from a rectangle of a widget (a row that a delegate paints in a list's viewport).
QCoro::Task<void> flyHeroFrom(QPointer<QWidget> area, QRect from, QPointer<QWidget> to,
                              HeroShuttle shuttle,
                              std::chrono::milliseconds duration = std::chrono::milliseconds(300));

}  // namespace brevola
