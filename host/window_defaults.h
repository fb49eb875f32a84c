#pragma once
// The main window as the program opens it, in 96-DPI units (scaled by the monitor's DPI).

#include "win32_window.h"

namespace brevola::host {

inline constexpr const wchar_t* kWindowTitle = L"Brevola";
inline constexpr WindowPoint kWindowOrigin{10, 10};
inline constexpr WindowSize kWindowSize{1100, 780};

}  // namespace brevola::host
