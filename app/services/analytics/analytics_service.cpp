/*
 * Turns typed ids and onboarding facts into named events with parameters and hands each one to an
 * observer, if one is set. Screen, share and settings ids become text through identifierOf and go
 * out by logIdentifier; the other log methods build their own events, and all of them end in
 * _safeLog. Two methods also use stored preferences: logOnboardingStart keeps the start time that
 * logFirstItemCreated needs, so without that stored time the latter sends nothing. The observer
 * and the preferences override are process-wide state.
 */
#include "services/analytics/analytics_service.h"

#include "base/clock.h"
#include "services/shared_preferences_service.h"

namespace brevola {

namespace {

// Built on first use, so it does not depend on the initialisation order of other statics; the
// reference lets setObserver replace the content.
AnalyticsService::Observer& observer() {
    static AnalyticsService::Observer o;
    return o;
}

std::shared_ptr<SharedPreferencesService>& prefsOverride() {
    static std::shared_ptr<SharedPreferencesService> p;
    return p;
}

// The override wins while it is set; passing null to setPreferences brings sharedPrefs() back.
std::shared_ptr<SharedPreferencesService> preferences() {
    return prefsOverride() ? prefsOverride() : sharedPrefs();
}

qint64 nowMs() {
    return Clock::current().nowMicrosecondsSinceEpoch() / 1000;
}

// The enumerator's value is the position in the table, and N comes from the array itself. With
// four names, value 3 gives the last one and value 4 an empty text instead of a read past the end.
template <typename E, std::size_t N>
QString nameIn(E id, const char* const (&names)[N]) {
    const auto i = static_cast<std::size_t>(id);
    return i < N ? QString::fromLatin1(names[i]) : QString();
}

}  // namespace

QString identifierOf(Screens id) {
    static const char* const names[] = {"tasks_fullscreen", "notes_fullscreen", "lists_fullscreen",
                                        "settings_screen"};
    return nameIn(id, names);
}

QString identifierOf(ShareEvents id) {
    // Must keep the order of the enum: export_pdf has value 7 and so takes the eighth entry. A
    // swapped or missing name still compiles.
    static const char* const names[] = {
        "share_task",        "share_list",       "share_theme",
        "share_story_task",  "share_story_note", "share_story_list",
        "share_story_theme", "export_pdf",       "import_from_image",
    };
    return nameIn(id, names);
}

QString identifierOf(SettingsEvents id) {
    static const char* const names[] = {
        "website_open",
        "start_screen_open",
        "social_media_x",
        "social_media_tiktok",
        "social_media_linkedin",
        "social_media_instagram",
        "social_media_facebook",
        "quick_add_used",
        "quick_add_open",
        "my_themes_open",
        "generate_theme_with_ai",
        "default_category_open",
        "customize_creation_forms_open",
        "create_theme",
        "create_ai_task",
        "create_ai_note",
        "create_ai_list",
        "change_language",
        "category_defaults_open",
        "accessibility_open",
    };
    return nameIn(id, names);
}

void AnalyticsService::setPreferences(std::shared_ptr<SharedPreferencesService> p) {
    prefsOverride() = std::move(p);
}

void AnalyticsService::setObserver(Observer o) {
    observer() = std::move(o);
}

void AnalyticsService::_logEvent(const Event& event) {
    // Nothing is sent from the desktop.
    if (observer()) {
        observer()(event);
    }
}

// Catches whatever the observer throws, so the coroutines below complete normally.
void AnalyticsService::_safeLog(const Event& event) {
    try {
        _logEvent(event);
    } catch (...) {
    }
}

QCoro::Task<void> AnalyticsService::logIdentifier(QString identifier) {
    _safeLog({QStringLiteral("screen_view"), {{QStringLiteral("screen_name"), identifier}}});
    co_return;
}

QString AnalyticsService::onboardingStepName(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("language");
        case 1:
            return QStringLiteral("overview");
        case 2:
            return QStringLiteral("notifications");
        case 3:
            return QStringLiteral("sign_in");
        default:
            // An index outside 0 to 3 still gets a distinct name: 7 becomes "step_7".
            return QStringLiteral("step_") + QString::number(index);
    }
}

QCoro::Task<void> AnalyticsService::logOnboardingStart() {
    try {
        auto p = preferences();
        // A repeated start keeps the earliest time, from which the minutes to the first item are
        // counted.
        if (!p->onboardingStartedAt()) {
            auto storing = p->setOnboardingStartedAt(nowMs());
            co_await std::move(storing);
        }
    } catch (...) {
        // Analytics never fails its caller.
    }
    // Stands outside the try, so the event goes out on every call, even when storing failed or was
    // not needed.
    _safeLog({QStringLiteral("onboarding_start"), {}});
}

QCoro::Task<void> AnalyticsService::logOnboardingStep(int index) {
    _safeLog({QStringLiteral("onboarding_step"),
              {{QStringLiteral("step_index"), index},
               {QStringLiteral("step_name"), onboardingStepName(index)}}});
    co_return;
}

QCoro::Task<void> AnalyticsService::logOnboardingFinish(QString via, int lastIndex) {
    _safeLog({QStringLiteral("onboarding_finish"),
              {{QStringLiteral("via"), via},
               {QStringLiteral("last_step"), onboardingStepName(lastIndex)}}});
    _safeLog({QStringLiteral("onboarding_complete"), {}});
    co_return;
}

QCoro::Task<void> AnalyticsService::logOnboardingNotifications(bool granted) {
    _safeLog(
        {QStringLiteral("onboarding_notifications"),
         {{QStringLiteral("granted"), granted ? QStringLiteral("yes") : QStringLiteral("no")}}});
    co_return;
}

QCoro::Task<void> AnalyticsService::logFirstItemCreated(QString itemType) {
    std::optional<Event> event;
    try {
        auto p = preferences();
        const auto startedAt = p->onboardingStartedAt();
        // Ends silently when no start time is stored or the first item was already logged.
        if (!startedAt || p->firstItemLogged()) {
            co_return;
        }
        // Whole minutes, rounded down: 150000 ms after the start gives 2.
        const qint64 minutes = (nowMs() - *startedAt) / 60000;
        auto storing = p->setFirstItemLogged();
        // The flag is stored before the event goes out; if storing throws, nothing is sent.
        co_await std::move(storing);
        event = Event{QStringLiteral("first_item_created"),
                      {{QStringLiteral("item_type"), itemType},
                       {QStringLiteral("minutes_since_install"), minutes}}};
    } catch (...) {
        co_return;
    }
    // The event is always filled here, since the other paths have already returned.
    _safeLog(*event);
}

QCoro::Task<void> AnalyticsService::logReviewEvent(QVariantMap parameters) {
    _safeLog({QStringLiteral("review_prompt"), parameters});
    co_return;
}

}  // namespace brevola
