#pragma once
// Which sections each editor sheet shows. A change is shown first and then stored as the
// whole configuration; when the store fails, the state goes back to what is stored and the
// failure reaches the caller.

#include "models/modal_customization_config.h"
#include "view_models/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace brevola {

class SharedPreferencesService;

class ModalCustomizationNotifier : public StateNotifier<ModalCustomizationConfig> {
    Q_OBJECT
public:
    explicit ModalCustomizationNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                        QObject* parent = nullptr);

    // The section keeps its key and order and takes the visibility; an entity without a
    // list changes nothing, a section not in the list saves the list unchanged.
    QCoro::Task<void> setVisible(ModalEntity entity, SectionKey section, bool visible);
    // The entity's default sections (an empty list when the defaults have none).
    QCoro::Task<void> resetEntityToDefaults(ModalEntity entity);

private:
    QCoro::Task<void> _save(ModalCustomizationConfig config);

    std::shared_ptr<SharedPreferencesService> _prefs;
};

}  // namespace brevola
