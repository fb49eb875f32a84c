#pragma once
// Told of every change of the navigator's stack (the review prompts count page visits
// through one). previous is the route below, or null.

namespace brevola {

class Route;

class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(Route* /*route*/, Route* /*previous*/) {}
    virtual void didPop(Route* /*route*/, Route* /*previous*/) {}
    virtual void didRemove(Route* /*route*/, Route* /*previous*/) {}
    virtual void didReplace(Route* /*newRoute*/, Route* /*oldRoute*/) {}
};

}  // namespace brevola
