#pragma once
// Tells the review prompts what is on top of the navigator (a page, or a pop-up: a bottom
// sheet or a dialog) after every change of its stack, so that no review is asked for over a
// pop-up. Each build of the root asks for the observer of its key; the review service makes a
// new one when the key changed, and that one is told the current top at once.

#include "services/review_service.h"
#include "shell/route_observer.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace brevola {

class Navigator;

class ReviewRouteTracking : public RouteObserver {
public:
    using ObserverFor = std::function<std::shared_ptr<ReviewRouteObserver>(int buildKey)>;

    // Attaches itself to the navigator; observerFor none: the process-wide review service's.
    explicit ReviewRouteTracking(Navigator* navigator, ObserverFor observerFor = {});
    ~ReviewRouteTracking() override;
    ReviewRouteTracking(const ReviewRouteTracking&) = delete;
    ReviewRouteTracking& operator=(const ReviewRouteTracking&) = delete;

    void setBuildKey(int buildKey);

    void didPush(Route*, Route*) override { report(); }
    void didPop(Route*, Route*) override { report(); }
    void didRemove(Route*, Route*) override { report(); }
    void didReplace(Route*, Route*) override { report(); }

private:
    void report();

    QPointer<Navigator> _navigator;
    ObserverFor _observerFor;
    std::shared_ptr<ReviewRouteObserver> _observer;
};

}  // namespace brevola
