#pragma once

namespace brevola {

// The platform tests of the app. Every desktop host runs the app as its Windows build does,
// so that the same paths are taken everywhere.
class AppPlatform {
public:
    static constexpr bool isAndroid = false;
    static constexpr bool isIOS = false;
    static constexpr bool isMobile = isAndroid || isIOS;
    static constexpr bool isDesktop = true;
    static constexpr bool isWindows = true;
};

}  // namespace brevola
