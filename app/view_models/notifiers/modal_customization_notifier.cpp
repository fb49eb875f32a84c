/*
 * Holds the section configuration as one value: both public methods build a changed copy for a
 * single entity and hand it to _save, which shows it, stores it and undoes it on failure.
 */
#include "view_models/notifiers/modal_customization_notifier.h"

#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/preference_write.h"

#include <QPointer>

namespace brevola {

// The base is initialised before _prefs, so prefs is still valid when it is read here and is moved
// only afterwards.
ModalCustomizationNotifier::ModalCustomizationNotifier(
    std::shared_ptr<SharedPreferencesService> prefs, QObject* parent)
    : StateNotifier<ModalCustomizationConfig>(
          readPreference([&] { return prefs->modalCustomizationConfig(); },
                         ModalCustomizationConfig::defaults()),
          parent),
      _prefs(std::move(prefs)) {}

QCoro::Task<void> ModalCustomizationNotifier::setVisible(ModalEntity entity, SectionKey section,
                                                         bool visible) {
    const ModalCustomizationConfig config = state();
    // Without this check value() would give an empty list for an unknown entity, and that list
    // would go on to _save.
    if (!config.sections().contains(entity))
        co_return;
    QList<ModalSectionState> list = config.sections().value(entity);
    for (ModalSectionState& s : list) {
        if (s.key == section)
            s = ModalSectionState{s.key, visible, s.order};
    }
    auto saving = _save(config.copyWithEntity(entity, list));
    co_await std::move(saving);
}

QCoro::Task<void> ModalCustomizationNotifier::resetEntityToDefaults(ModalEntity entity) {
    const QList<ModalSectionState> defaults =
        ModalCustomizationConfig::defaults().sections().value(entity);
    auto saving = _save(state().copyWithEntity(entity, defaults));
    co_await std::move(saving);
}

QCoro::Task<void> ModalCustomizationNotifier::_save(ModalCustomizationConfig config) {
    QPointer<ModalCustomizationNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    // Must be read before setState, as it is what a failed write goes back to. If change A fails
    // after change B was shown, the state no longer equals A and B stays.
    const ModalCustomizationConfig before = state();
    setState(config);
    try {
        auto writing = requireStored(prefs->setModalCustomizationConfig(config),
                                     QLatin1String(prefkeys::modalCustomization));
        co_await std::move(writing);
    } catch (...) {
        // The screen must not show what was not stored; a later change keeps its own state.
        if (self && state() == config)
            setState(before);
        // Passes the failure on even when the notifier is gone or the state was left alone.
        throw;
    }
}

}  // namespace brevola
