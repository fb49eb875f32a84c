#pragma once

#include <functional>

namespace brevola {

// The home-view refresh the table access classes ask for after their writes. The app
// services install the real one; until then it does nothing. Called without waiting.
void setWidgetRefreshHook(std::function<void()> hook);
void requestWidgetRefresh();

}  // namespace brevola
