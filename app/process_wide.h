#pragma once
// The values kept process-wide for code that runs without the app scope at hand: the table
// access classes (home-view refresh), shown dates (language preference), the cloud paths
// (signed-in user), the recogniser's channel, the crash reporter's log and the platform
// services of the static media services. They are installed in one place:
// ProcessWideInstalls, which the app scope owns. Each value given is installed for as long as
// the installs live and the value before it comes back when they go, so two scopes (or a
// scope and a test's own installs) in one program do not leak into each other. A value not
// given is left as it is.
//
//     auto german = [] { return QStringLiteral("de"); };
//     AppScope scope({.prefs = prefs, .platform = {}, .installs = {.displayLocale = german}});
//     languagePreference();  // "de" while scope lives

#include "services/media_platform.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevola::engine {
class BinaryMessenger;
}

namespace brevola {

class ErrorLog;

struct ProcessWide {
    engine::BinaryMessenger* recognizerMessenger = nullptr;    // ImageTextRecognizer's channel
    std::function<QString()> displayLocale = {};               // languagePreference()
    std::function<std::optional<QString>()> currentUser = {};  // CollectionPaths::user()
    std::function<void()> widgetRefresh = {};                  // requestWidgetRefresh()
    std::shared_ptr<ErrorLog> crashLog = {};                   // CrashReporter::log()
    std::optional<MediaPlatform> media = {};  // mediaPlatform(); the scope's: its platform's
};

class ProcessWideInstalls {
public:
    explicit ProcessWideInstalls(ProcessWide values);
    // Puts the previous values back, the last installed first.
    ~ProcessWideInstalls();
    ProcessWideInstalls(const ProcessWideInstalls&) = delete;
    ProcessWideInstalls& operator=(const ProcessWideInstalls&) = delete;

private:
    std::vector<std::function<void()>> _restores;
};

}  // namespace brevola
