/*
 * Checks the shuttle that flies between a card and a full page. The first test sets the progress
 * by hand and reads back colour, radius, opacity and place. The second inspects the shuttle
 * descriptions alone, without a flight. The last lets flyHero() run a whole flight, with a fake
 * scheduler moving the time forward, so it needs no real waiting.
 */
#include "widgets/hero_flight.h"
#include "app/services/shell_test_support.h"
#include "support/fake_scheduler_fixture.h"

#include <gtest/gtest.h>

using namespace brevola;

namespace {

const QColor kCard = QColor(0x33, 0x66, 0x99);
const QColor kPage = QColor(0xFA, 0xF6, 0xF0);

TEST(HeroShuttleTest, ThePageFlightTweensColourAndRadiusAndFadesTheContentIn) {
    QWidget overlay;
    overlay.resize(400, 800);
    HeroFlight flight(&overlay, QRect(20, 300, 200, 80), QRect(0, 0, 400, 800), QPixmap(),
                      fullscreenHeroShuttle(HeroDirection::push, true, kCard, 15, kPage));
    struct Case {
        double t;
        double opacity;
        double radius;
    };
    // The radius shrinks evenly from 15 to 0, so at 0.35 it is 15 * 0.65 = 9.75. The content is
    // still invisible at that point and fully there at the end; the checks at 0.5 below show that
    // it fades in between.
    for (const Case& c : {Case{0.0, 0.0, 15}, Case{0.35, 0.0, 15 * 0.65}, Case{1.0, 1.0, 0}}) {
        SCOPED_TRACE(c.t);
        flight.setProgress(c.t);
        EXPECT_DOUBLE_EQ(flight.currentContentOpacity(), c.opacity);
        EXPECT_NEAR(flight.currentRadius(), c.radius, 1e-9);
    }
    EXPECT_EQ(flight.currentColour().rgb(), kPage.rgb());
    EXPECT_EQ(flight.geometry(), QRect(0, 0, 400, 800));
    // Going back to the start after the end must give the first colour and place again, so the
    // look depends on the progress set and not on earlier steps.
    flight.setProgress(0);
    EXPECT_EQ(flight.currentColour().rgb(), kCard.rgb());
    EXPECT_EQ(flight.geometry(), QRect(20, 300, 200, 80));
    EXPECT_GT(heroContentOpacity(0.5), 0.0);
    EXPECT_LT(heroContentOpacity(0.5), 1.0);
}

TEST(HeroShuttleTest, PlainSurfacesWhereTheFlightDoesNotApply) {
    struct Case {
        HeroShuttle shuttle;
        bool plain;
    };
    // Of these combinations, the card shuttle flying back with its flag set is the one that is not
    // plain.
    const Case cases[] = {
        {fullscreenHeroShuttle(HeroDirection::push, false, kCard, 12), true},  // not laid out
        {fullscreenHeroShuttle(HeroDirection::pop, true, kCard, 12), true},
        {cardHeroShuttle(HeroDirection::push, true), true},
        {cardHeroShuttle(HeroDirection::pop, false), true},
        {cardHeroShuttle(HeroDirection::pop, true), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shuttle.plain, c.plain);
    const HeroShuttle card = cardHeroShuttle(HeroDirection::pop, true);
    EXPECT_EQ(card.fit, HeroShuttle::Fit::contain);
    // On the way back the card's shuttle starts from a fully transparent colour.
    EXPECT_EQ(card.fromColour.alpha(), 0);
    // A note passes its own colour twice: one colour through the flight.
    const HeroShuttle note = fullscreenHeroShuttle(HeroDirection::push, true, kCard, 12, kCard);
    EXPECT_EQ(note.fromColour, note.toColour);
}

TEST(HeroFlightTest, TheShuttleFliesOnSchedulerTimeAndTheTargetAppearsWhenItLands) {
    // Made before the flight starts, so that the flight takes its time from the fake clock.
    test::ScopedFakeScheduler time;
    QWidget window;
    window.resize(400, 800);
    auto* card = new QWidget(&window);
    card->setGeometry(20, 300, 200, 80);
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 400, 800);
    window.show();
    auto slot = std::make_shared<shelltest::detail::Slot<void>>();
    shelltest::detail::fill(
        flyHero(card, page, fullscreenHeroShuttle(HeroDirection::push, true, kCard, 15)), slot);
    // The shuttle has to exist as soon as the call returns, before any time has passed.
    auto* shuttle = window.findChild<HeroFlight*>();
    ASSERT_NE(shuttle, nullptr);
    EXPECT_FALSE(page->isVisible()) << "the page waits under the shuttle";
    // Lands near the middle of the flight; the range leaves room for the exact timing.
    time.advance(std::chrono::milliseconds(144));
    EXPECT_GT(shuttle->progress(), 0.4);
    EXPECT_LT(shuttle->progress(), 0.6);
    // Brings the total to 544 ms, past the end of the flight, so the task must be done and the
    // page visible.
    time.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(slot->done);
    EXPECT_TRUE(page->isVisible());
    // Objects given to deleteLater() are removed when their deferred delete event is delivered, so
    // it is sent here before looking for the shuttle again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<HeroFlight*>(), nullptr);
}

}  // namespace
