#pragma once
// The app-wide accessibility settings. Each change is stored first and shown once the store
// has taken it, then the theme version is bumped so that the application rebuilds; a failing
// write reaches the caller and leaves the state as it was.

#include "models/accessibility_prefs.h"
#include "view_models/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace brevola {

class SharedPreferencesService;

class AccessibilityNotifier : public StateNotifier<AccessibilityPrefs> {
    Q_OBJECT
public:
    static constexpr double kMinFontScale = 0.85;
    static constexpr double kMaxFontScale = 1.5;

    // The first state is the three stored values as they are (not limited).
    explicit AccessibilityNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                   QObject* parent = nullptr);

    QCoro::Task<void> setFontScale(double scale);  // limited to 0.85 .. 1.5
    QCoro::Task<void> setBoldText(bool value);
    QCoro::Task<void> setLargerTapTargets(bool value);
    // Stores 1.0, false and false in this order, then shows the defaults.
    QCoro::Task<void> resetToDefaults();

private:
    void showAndBump(AccessibilityPrefs prefs);

    std::shared_ptr<SharedPreferencesService> _prefs;
};

}  // namespace brevola
