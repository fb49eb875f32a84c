#pragma once
// The per-category defaults of new items: category key to its defaults, in stored order.
// A change is shown first and then stored as the whole map; when the store fails, the state
// goes back to what is stored and the failure reaches the caller.

#include "services/shared_preferences_service.h"
#include "view_models/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace brevola {

class CategoryDefaultsNotifier
    : public StateNotifier<SharedPreferencesService::CategoryDefaultsMap> {
    Q_OBJECT
public:
    using Map = SharedPreferencesService::CategoryDefaultsMap;

    explicit CategoryDefaultsNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                      QObject* parent = nullptr);

    std::optional<CategoryDefaultsModel> getFor(const QString& key) const;
    // A model without any default removes the key; a new key goes last, a known one keeps
    // its place.
    QCoro::Task<void> setFor(QString key, CategoryDefaultsModel model);
    // Nothing (and no write) when the key has no entry.
    QCoro::Task<void> clearFor(QString key);

private:
    QCoro::Task<void> save(Map map);

    std::shared_ptr<SharedPreferencesService> _prefs;
};

}  // namespace brevola
