/*
 * Listens to the navigator and passes the kind and name of its top route to the current observer.
 */
#include "shell/review_route_tracking.h"

#include "shell/navigator.h"

namespace brevola {

ReviewRouteTracking::ReviewRouteTracking(Navigator* navigator, ObserverFor observerFor)
    : _navigator(navigator), _observerFor(std::move(observerFor)) {
    if (!_observerFor) {
        _observerFor = [](int buildKey) {
            return ReviewService::instance().routeObserverFor(buildKey);
        };
    }
    // The navigator keeps a plain pointer, which the destructor takes back if the navigator still
    // lives.
    if (_navigator)
        _navigator->addObserver(this);
}

ReviewRouteTracking::~ReviewRouteTracking() {
    if (_navigator)
        _navigator->removeObserver(this);
}

// Until the first call there is no observer, and report does nothing.
void ReviewRouteTracking::setBuildKey(int buildKey) {
    _observer = _observerFor(buildKey);
    report();
}

void ReviewRouteTracking::report() {
    if (!_observer || !_navigator)
        return;
    const Route* top = _navigator->topRoute();
    // An empty stack counts as a page without a name.
    if (!top) {
        _observer->didChangeTop(ReviewRouteObserver::RouteKind::page);
        return;
    }
    _observer->didChangeTop(top->isModal() ? ReviewRouteObserver::RouteKind::popup
                                           : ReviewRouteObserver::RouteKind::page,
                            top->name());
}

}  // namespace brevola
