#include "services/database/widget_refresh_hook.h"

namespace brevola {

namespace {
std::function<void()>& hook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setWidgetRefreshHook(std::function<void()> h) {
    hook() = std::move(h);
}

void requestWidgetRefresh() {
    if (hook())
        hook()();
}

}  // namespace brevola
