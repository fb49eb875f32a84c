#include "app_scope.h"

#include "services/shared_preferences_service.h"

namespace brevola {

AppScope::AppScope(Options options, QObject* parent)
    : QObject(parent),
      _prefs(options.prefs ? std::move(options.prefs) : brevola::sharedPrefs()),
      _platform(std::move(options.platform)) {}

AppScope::~AppScope() = default;

void AppScope::reset() {
    Q_EMIT resetDone();
}

}  // namespace brevola
