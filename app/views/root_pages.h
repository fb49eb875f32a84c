#pragma once
// The root's pages from the screens: the first-run pager, the home frame and the sign-in
// page, each given the app scope; reminder taps open their pages on the screens' navigator.

namespace brevola {

class AppScope;

void installRootPages(AppScope& scope);

}  // namespace brevola
