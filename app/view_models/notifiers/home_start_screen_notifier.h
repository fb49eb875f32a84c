#pragma once
// The first tab of the Tasks section (0 to 3). A change is stored as given and shown once the
// store has taken it (the accessor reads values outside 0..3 as 0 at the next start); a
// failing write reaches the caller and the state stays.

#include "view_models/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace brevola {

class SharedPreferencesService;

class HomeStartScreenNotifier : public StateNotifier<qint64> {
    Q_OBJECT
public:
    explicit HomeStartScreenNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                     QObject* parent = nullptr);

    QCoro::Task<void> set(qint64 index);

private:
    std::shared_ptr<SharedPreferencesService> _prefs;
};

}  // namespace brevola
