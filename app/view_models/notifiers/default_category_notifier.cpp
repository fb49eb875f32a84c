/*
 * Mirrors one optional preference in memory: read at construction, then replaced by set() after
 * the write has ended.
 */
#include "view_models/notifiers/default_category_notifier.h"

#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/preference_write.h"

#include <QPointer>

namespace brevola {

DefaultCategoryNotifier::DefaultCategoryNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                                 QObject* parent)
    : StateNotifier<std::optional<QString>>(
          readPreference([&] { return prefs->defaultCategoryId(); }, std::optional<QString>()),
          parent),
      _prefs(std::move(prefs)) {}

QCoro::Task<void> DefaultCategoryNotifier::set(std::optional<QString> key) {
    // The guard and the shared pointer are taken before the wait, which may outlast the notifier.
    QPointer<DefaultCategoryNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    // Folded before both the write and the state, so that readers meet a single form of "no
    // default" and need not test for empty text.
    if (key && key->isEmpty())
        key.reset();
    auto writing =
        requireStored(prefs->setDefaultCategoryId(key), QLatin1String(prefkeys::defaultCategoryId));
    co_await std::move(writing);
    if (self)
        setState(key);
}

}  // namespace brevola
