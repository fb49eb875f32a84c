/*
 * Keeps the accessibility settings in memory next to their stored form. The setters share one
 * path: start the store write, wait for it, then, if the notifier still exists, put the new value
 * into the state and raise the theme version through showAndBump().
 */
#include "view_models/notifiers/accessibility_notifier.h"

#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "themes/themes.h"
#include "view_models/notifiers/preference_write.h"

#include <QPointer>

#include <algorithm>

namespace brevola {

// The base class is initialised before _prefs, so the first read still uses the pointer before it
// is moved into the member.
AccessibilityNotifier::AccessibilityNotifier(std::shared_ptr<SharedPreferencesService> prefs,
                                             QObject* parent)
    : StateNotifier<AccessibilityPrefs>(
          readPreference([&] { return prefs->accessibilityPrefs(); }, AccessibilityPrefs{}),
          parent),
      _prefs(std::move(prefs)) {}

void AccessibilityNotifier::showAndBump(AccessibilityPrefs prefs) {
    // The bump follows even when setState() finds no difference, so a repeated setting still
    // triggers a theme rebuild.
    setState(prefs);
    Themes::bump();
}

QCoro::Task<void> AccessibilityNotifier::setFontScale(double scale) {
    // The notifier may be destroyed during the wait. The guard then turns null, and the local
    // shared pointer keeps the service alive until the write has ended.
    QPointer<AccessibilityNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    // A scale of 2.0 becomes 1.5 and 0.5 becomes 0.85; the same limited number is stored and
    // shown.
    const double limited = std::clamp(scale, kMinFontScale, kMaxFontScale);
    auto writing =
        requireStored(prefs->setA11yFontScale(limited), QLatin1String(prefkeys::a11yFontScale));
    co_await std::move(writing);
    // The state is read again after the wait, so a change another setter made meanwhile is carried
    // over instead of being overwritten by an older copy.
    if (self)
        showAndBump(state().copyWith(std::nullopt, limited));
}

QCoro::Task<void> AccessibilityNotifier::setBoldText(bool value) {
    QPointer<AccessibilityNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    auto writing =
        requireStored(prefs->setA11yBoldText(value), QLatin1String(prefkeys::a11yBoldText));
    co_await std::move(writing);
    if (self)
        showAndBump(state().copyWith(value));
}

QCoro::Task<void> AccessibilityNotifier::setLargerTapTargets(bool value) {
    QPointer<AccessibilityNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    auto writing =
        requireStored(prefs->setA11yLargerTaps(value), QLatin1String(prefkeys::a11yLargerTaps));
    co_await std::move(writing);
    if (self)
        showAndBump(state().copyWith(std::nullopt, std::nullopt, value));
}

QCoro::Task<void> AccessibilityNotifier::resetToDefaults() {
    QPointer<AccessibilityNotifier> self = this;
    std::shared_ptr<SharedPreferencesService> prefs = _prefs;
    auto scale =
        requireStored(prefs->setA11yFontScale(1.0), QLatin1String(prefkeys::a11yFontScale));
    // Each write is awaited before the next one starts. The state is replaced once, after the
    // third, so the application rebuilds once and not three times.
    co_await std::move(scale);
    auto bold = requireStored(prefs->setA11yBoldText(false), QLatin1String(prefkeys::a11yBoldText));
    co_await std::move(bold);
    auto taps =
        requireStored(prefs->setA11yLargerTaps(false), QLatin1String(prefkeys::a11yLargerTaps));
    co_await std::move(taps);
    if (self)
        showAndBump(AccessibilityPrefs{});
}

}  // namespace brevola
