#pragma once
// Whether the quick-add bar is shown. A change is stored first and shown once the store has
// taken it; a failing write reaches the caller and the state stays.

#include "view_models/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace brevola {

class SharedPreferencesService;

class QuickAddEnabledNotifier : public StateNotifier<bool> {
    Q_OBJECT
public:
    explicit QuickAddEnabledNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                     QObject* parent = nullptr);

    QCoro::Task<void> set(bool on);

private:
    std::shared_ptr<SharedPreferencesService> _prefs;
};

}  // namespace brevola
