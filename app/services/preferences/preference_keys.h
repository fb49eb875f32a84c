#pragma once
// Every preference key of the system, so that no key is used twice. Keys built at run time
// (a record's key for its reminder id, "rrArmed_" + task key, the per-user sync keys) have
// their prefix or builder here.

#include <QString>

namespace brevola::prefkeys {

// Appearance and theme
inline constexpr const char* primaryColor = "primaryColor";
inline constexpr const char* fontColor = "fontColor";
inline constexpr const char* backgroundColor = "backgroundColor";
inline constexpr const char* fontFamily = "fontFamily";
inline constexpr const char* opacity = "opacity";
inline constexpr const char* altAppBar = "alt_app_bar";
inline constexpr const char* themeDefaultsVersion = "theme_defaults_version";
inline constexpr const char* imagePath = "imagePath";
inline constexpr const char* imageFit = "imageFit";
// Language and accessibility
inline constexpr const char* locale = "locale";
inline constexpr const char* a11yFontScale = "a11y_font_scale";
inline constexpr const char* a11yBoldText = "a11y_bold_text";
inline constexpr const char* a11yLargerTaps = "a11y_larger_taps";
// Task screens and customisation
inline constexpr const char* taskTextSize = "task_text_size";
inline constexpr const char* homeStartScreen = "home_start_screen";
inline constexpr const char* quickAddEnabled = "quick_add_enabled";
inline constexpr const char* defaultCategoryId = "default_category_id";
inline constexpr const char* categoryDefaults = "category_defaults_v1";
inline constexpr const char* modalCustomization = "modal_customization_v1";
// First run, account and sessions
inline constexpr const char* firstTimeOpen = "first_time_open";
inline constexpr const char* sessionCount = "session_count";
inline constexpr const char* firstOpenAt = "first_open_at";
inline constexpr const char* onboardingStartedAt = "onboarding_started_at";
inline constexpr const char* firstItemLogged = "first_item_logged";
inline constexpr const char* isGuest = "isGuest";
inline constexpr const char* backup = "backup";
inline constexpr const char* syncSigninPrompted = "sync_signin_prompted";
inline constexpr const char* recentShareReceivers = "recent_share_receivers";
// Review prompts
inline constexpr const char* reviewCounter = "reviewCounter";
inline constexpr const char* appRate = "AppRate";
inline constexpr const char* reviewCompletions = "review_completions";
inline constexpr const char* reviewActiveDays = "review_active_days";
inline constexpr const char* reviewLastActiveDay = "review_last_active_day";
inline constexpr const char* reviewLastPromptAt = "review_last_prompt_at";
inline constexpr const char* reviewLastFailureAt = "review_last_failure_at";
inline constexpr const char* reviewReminderOpenedAt = "review_reminder_opened_at";
// Reminders and the device calendar
inline constexpr const char* repeatArmedPrefix = "rrArmed_";
// The notification id of a record's reminder is kept under this prefix + the record's key: a
// record's key comes from other devices too and must never land on one of the keys above.
// Older stores kept it under the bare key (see isProgramKey).
inline constexpr const char* reminderIdPrefix = "reminder_id_";
inline constexpr const char* syncToCalendar = "sync_to_calendar";
inline constexpr const char* syncCalendarId = "sync_calendar_id";
// Synchronisation engine
inline constexpr const char* syncOwnerUid = "sync_owner_uid";
inline constexpr const char* syncLeftByUid = "sync_left_by_uid";
inline constexpr const char* syncFirstAttemptUid = "sync_first_attempt_uid";
inline constexpr const char* syncDeviceId = "sync_device_id";
inline constexpr const char* syncLastSyncedAt = "sync_last_synced_at";

inline QString repeatArmed(const QString& taskKey) {
    return QLatin1String(repeatArmedPrefix) + taskKey;
}
inline QString reminderId(const QString& recordKey) {
    return QLatin1String(reminderIdPrefix) + recordKey;
}
// Whether a key is one of the program's own (a fixed key or one built with a prefix), and so
// never a bare record key of the older reminder-id form.
bool isProgramKey(const QString& key);

inline QString syncSeenChange(const QString& uid) {
    return QStringLiteral("sync_seen_change_") + uid;
}
inline QString syncPulled(const QString& uid, const QString& table) {
    return QStringLiteral("sync_pulled_") + uid + QStringLiteral("_") + table;
}
inline QString syncLocalOnly(const QString& uid) {
    return QStringLiteral("sync_local_only_") + uid;
}
// The metadata `changedAt` (ms) read at the start of the last pull that ran to its end, also
// when orphans kept it from counting as seen: what a push compares other devices' stamps with.
inline QString syncPulledThrough(const QString& uid) {
    return QStringLiteral("sync_pulled_through_") + uid;
}
// The older backup's collections already imported for an account (JSON list of names), set
// from the start of the import until the account is marked as moved.
inline QString syncLegacyImport(const QString& uid) {
    return QStringLiteral("sync_legacy_import_") + uid;
}
// Task formatting keys nothing writes any more; the final deletion of a task removes them.
inline QString taskUnderline(const QString& k) {
    return k + QStringLiteral("underline");
}
inline QString taskBold(const QString& k) {
    return k + QStringLiteral("bold");
}
inline QString taskAlign(const QString& k) {
    return k + QStringLiteral("align");
}
inline QString taskImage(const QString& k) {
    return k + QStringLiteral("image");
}

}  // namespace brevola::prefkeys
