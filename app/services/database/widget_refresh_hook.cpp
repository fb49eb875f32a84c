/*
 * Holds one process-wide callback in a function-local static, so it exists from the first use on,
 * whoever calls first.
 */
#include "services/database/widget_refresh_hook.h"

#include <utility>

namespace brevola {

namespace {
std::function<void()>& hook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

std::function<void()> setWidgetRefreshHook(std::function<void()> h) {
    return std::exchange(hook(), std::move(h));
}

void requestWidgetRefresh() {
    if (hook())
        hook()();
}

}  // namespace brevola
