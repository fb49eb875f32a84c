#pragma once
// The facade for usage events. Its sending step does nothing on the desktop, so only the two
// preference writes of the onboarding and first-item events have an effect. Nothing here
// ever fails towards a caller.

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace brevola {

class SharedPreferencesService;

// The member's name is the identifier sent.
enum class Screens { tasks_fullscreen, notes_fullscreen, lists_fullscreen, settings_screen };
enum class ShareEvents {
    share_task,
    share_list,
    share_theme,
    share_story_task,
    share_story_note,
    share_story_list,
    share_story_theme,
    export_pdf,
    import_from_image,
};
enum class SettingsEvents {
    website_open,
    start_screen_open,
    social_media_x,
    social_media_tiktok,
    social_media_linkedin,
    social_media_instagram,
    social_media_facebook,
    quick_add_used,
    quick_add_open,
    my_themes_open,
    generate_theme_with_ai,
    default_category_open,
    customize_creation_forms_open,
    create_theme,
    create_ai_task,
    create_ai_note,
    create_ai_list,
    change_language,
    category_defaults_open,
    accessibility_open,
};

QString identifierOf(Screens id);
QString identifierOf(ShareEvents id);
QString identifierOf(SettingsEvents id);

class AnalyticsService {
public:
    struct Event {
        QString name;
        QVariantMap parameters;
    };
    // Sees every prepared event (tests); the desktop sends none.
    using Observer = std::function<void(const Event&)>;
    static void setObserver(Observer observer);
    // The preference service it writes to; the process-wide one unless replaced (tests).
    static void setPreferences(std::shared_ptr<SharedPreferencesService> prefs);

    static QCoro::Task<void> logScreen(Screens id) { return logIdentifier(identifierOf(id)); }
    static QCoro::Task<void> logScreen(ShareEvents id) { return logIdentifier(identifierOf(id)); }
    static QCoro::Task<void> logScreen(SettingsEvents id) {
        return logIdentifier(identifierOf(id));
    }

    // Stores now in "onboarding_started_at" unless set, then an event.
    static QCoro::Task<void> logOnboardingStart();
    static QCoro::Task<void> logOnboardingStep(int index);
    // via: "continue", "skip" or "sign_in"; then a second event without parameters.
    static QCoro::Task<void> logOnboardingFinish(QString via, int lastIndex);
    static QCoro::Task<void> logOnboardingNotifications(bool granted);
    // Once per installation after the onboarding started: "task", "list" or "note".
    static QCoro::Task<void> logFirstItemCreated(QString itemType);
    static QCoro::Task<void> logReviewEvent(QVariantMap parameters);

    static QString onboardingStepName(int index);

private:
    static QCoro::Task<void> logIdentifier(QString identifier);
    static void _logEvent(const Event& event);
    static void _safeLog(const Event& event);
};

}  // namespace brevola
