#pragma once

#include <functional>

namespace brevola {

// The home-view refresh the table access classes (and the root, after a synchronisation) ask
// for after their writes; nothing while none is installed. Called without waiting. Installed
// through ProcessWideInstalls (the app scope's); returns the hook before.
std::function<void()> setWidgetRefreshHook(std::function<void()> hook);
void requestWidgetRefresh();

}  // namespace brevola
