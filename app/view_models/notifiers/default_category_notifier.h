#pragma once
// The default category of new items: a category key, or none. A change is stored first and
// shown once the store has taken it; a failing write reaches the caller and the state stays.

#include "view_models/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace brevola {

class SharedPreferencesService;

class DefaultCategoryNotifier : public StateNotifier<std::optional<QString>> {
    Q_OBJECT
public:
    explicit DefaultCategoryNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                     QObject* parent = nullptr);

    // None or the empty text removes the preference and makes the state none.
    QCoro::Task<void> set(std::optional<QString> key);

private:
    std::shared_ptr<SharedPreferencesService> _prefs;
};

}  // namespace brevola
