#include "app_scope.h"

#include "services/media_platform.h"
#include "services/shared_preferences_service.h"

namespace brevola {

AppScope::AppScope(Options options, QObject* parent)
    : QObject(parent),
      _prefs(options.prefs ? std::move(options.prefs) : brevola::sharedPrefs()),
      _platform(std::move(options.platform)) {
    // Media: the static export, share and pick services reach the platform through this.
    mediaPlatform().shareSheet = _platform.shareSheet;
    mediaPlatform().imagePicker = _platform.imagePicker;
}

AppScope::~AppScope() = default;

void AppScope::reset() {
    Q_EMIT resetDone();
}

}  // namespace brevola
