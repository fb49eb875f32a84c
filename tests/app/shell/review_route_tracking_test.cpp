// The review prompts' route observer follows the navigator: a sheet or dialog on top is a
// pop-up, a page is not; a rebuild under a new key tells the new observer at once.

#include "shell/review_route_tracking.h"
#include "shell/navigator.h"

#include <gtest/gtest.h>

#include <map>

using namespace brevola;

namespace {

TEST(ReviewRouteTrackingTest, ThePopUpOnTopIsKnownAfterEveryChange) {
    Navigator nav;
    nav.resize(400, 600);
    nav.open(new QWidget, {.name = QStringLiteral("/")});
    std::map<int, std::shared_ptr<ReviewRouteObserver>> made;
    ReviewRouteTracking tracking(&nav, [&made](int key) {
        auto& observer = made[key];
        if (!observer)
            observer = std::make_shared<ReviewRouteObserver>();
        return observer;
    });
    tracking.setBuildKey(1);
    ReviewRouteObserver& first = *made[1];
    EXPECT_FALSE(first.topIsPopup());
    EXPECT_EQ(first.topName(), QStringLiteral("/"));

    nav.open(new QWidget, {.name = QStringLiteral("/settings")});
    EXPECT_FALSE(first.topIsPopup());
    EXPECT_EQ(first.topName(), QStringLiteral("/settings"));
    nav.open(new QWidget, {.name = QStringLiteral("sheet"), .kind = RouteKind::sheet});
    EXPECT_TRUE(first.topIsPopup());
    nav.pop();
    EXPECT_FALSE(first.topIsPopup());
    nav.open(new QWidget, {.name = QStringLiteral("dialog"), .kind = RouteKind::dialog});
    EXPECT_TRUE(first.topIsPopup());

    tracking.setBuildKey(2);  // the root was rebuilt: its new observer knows the dialog
    EXPECT_TRUE(made[2]->topIsPopup());
    nav.replace(new QWidget, {.name = QStringLiteral("/page")});
    EXPECT_FALSE(made[2]->topIsPopup());
    EXPECT_TRUE(first.topIsPopup());  // the old one is no longer told
}

}  // namespace
