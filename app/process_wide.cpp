/*
 * Swaps the given process-wide values in and keeps, for each, a function that puts the earlier one
 * back. The constructor fills _restores in installation order and the destructor runs it
 * backwards. Installs that overlap have to end in reverse order: if A is followed by B and A ends
 * first, B's end puts A's values back.
 */
#include "process_wide.h"

#include "helpers/collection_paths.h"
#include "helpers/locale_formats.h"
#include "services/crash_reporter.h"
#include "services/database/widget_refresh_hook.h"
#include "services/image_text_recognizer.h"

#include <utility>

namespace brevola {

ProcessWideInstalls::ProcessWideInstalls(ProcessWide values) {
    if (values.recognizerMessenger) {
        // Only the pointer is held, for the new messenger and the previous one alike, so these
        // installs keep neither alive.
        auto* previous = ImageTextRecognizer::setMessenger(values.recognizerMessenger);
        _restores.emplace_back([previous] { ImageTextRecognizer::setMessenger(previous); });
    }
    if (values.displayLocale) {
        auto previous = setDisplayLocaleProvider(std::move(values.displayLocale));
        _restores.emplace_back([previous] { setDisplayLocaleProvider(previous); });
    }
    if (values.currentUser) {
        auto previous = CollectionPaths::setCurrentUserProvider(std::move(values.currentUser));
        _restores.emplace_back([previous] { CollectionPaths::setCurrentUserProvider(previous); });
    }
    if (values.widgetRefresh) {
        auto previous = setWidgetRefreshHook(std::move(values.widgetRefresh));
        _restores.emplace_back([previous] { setWidgetRefreshHook(previous); });
    }
    if (values.crashLog) {
        auto previous = CrashReporter::setLog(std::move(values.crashLog));
        _restores.emplace_back([previous] { CrashReporter::setLog(previous); });
    }
    if (values.media) {
        // mediaPlatform() returns a reference, so the exchange writes the shared value itself and
        // yields the old one.
        auto previous = std::exchange(mediaPlatform(), std::move(*values.media));
        _restores.emplace_back([previous] { mediaPlatform() = previous; });
    }
}

ProcessWideInstalls::~ProcessWideInstalls() {
    for (auto restore = _restores.rbegin(); restore != _restores.rend(); ++restore) (*restore)();
}

}  // namespace brevola
