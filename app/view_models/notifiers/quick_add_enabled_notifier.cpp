/*
 * Reads the flag once at construction, with true as the fallback, and afterwards changes it only
 * through set().
 */
#include "view_models/notifiers/quick_add_enabled_notifier.h"

#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/preference_write.h"

#include <QPointer>

namespace brevola {

QuickAddEnabledNotifier::QuickAddEnabledNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                                 QObject* parent)
    : StateNotifier<bool>(readPreference([&] { return prefs->quickAddEnabled(); }, true), parent),
      _prefs(std::move(prefs)) {}

QCoro::Task<void> QuickAddEnabledNotifier::set(bool on) {
    QPointer<QuickAddEnabledNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    auto writing =
        requireStored(prefs->setQuickAddEnabled(on), QLatin1String(prefkeys::quickAddEnabled));
    co_await std::move(writing);
    // A failed write throws at the co_await above, so the old value needs no restoring; self is
    // null if the notifier was destroyed meanwhile.
    if (self)
        setState(on);
}

}  // namespace brevola
