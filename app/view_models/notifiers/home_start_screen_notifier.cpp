/*
 * Holds the chosen start tab in memory, read at construction and replaced by set() after its
 * write.
 */
#include "view_models/notifiers/home_start_screen_notifier.h"

#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/preference_write.h"

#include <QPointer>

namespace brevola {

HomeStartScreenNotifier::HomeStartScreenNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                                 QObject* parent)
    : StateNotifier<qint64>(readPreference([&] { return prefs->homeStartScreen(); }, qint64(0)),
                            parent),
      _prefs(std::move(prefs)) {}

QCoro::Task<void> HomeStartScreenNotifier::set(qint64 index) {
    // Both are taken before the wait: the guard shows whether a state is left to update, the
    // shared pointer keeps the store alive.
    QPointer<HomeStartScreenNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    auto writing =
        requireStored(prefs->setHomeStartScreen(index), QLatin1String(prefkeys::homeStartScreen));
    co_await std::move(writing);
    // Setting the present index again still writes the preference, but setState() sees no
    // difference and sends no signal.
    if (self)
        setState(index);
}

}  // namespace brevola
