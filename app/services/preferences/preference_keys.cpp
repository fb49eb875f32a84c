/*
 * Decides whether a preference key belongs to the program by an exact look-up among the fixed
 * keys, then by a test against the prefixes of keys built at run time. Both lists are kept by hand
 * beside the constants and builders of the header: a key added there is not recognised here until
 * it is listed too. A key that matches neither list counts as foreign, which is how a bare record
 * key is told from the program's own.
 */
#include "services/preferences/preference_keys.h"

#include <QSet>

namespace brevola::prefkeys {

bool isProgramKey(const QString& key) {
    // Built by the lambda on the first call and kept for the life of the program; the language
    // makes this first initialisation happen once even when several threads call at the same time.
    static const QSet<QString> fixed = [] {
        // Holds complete key names only. The two prefix constants of the header are left out here
        // and stand in the prefix list below, since they have to match the start of a key and not
        // the whole of it.
        const char* keys[] = {primaryColor,
                              fontColor,
                              backgroundColor,
                              fontFamily,
                              opacity,
                              altAppBar,
                              themeDefaultsVersion,
                              imagePath,
                              imageFit,
                              locale,
                              a11yFontScale,
                              a11yBoldText,
                              a11yLargerTaps,
                              taskTextSize,
                              homeStartScreen,
                              quickAddEnabled,
                              defaultCategoryId,
                              categoryDefaults,
                              modalCustomization,
                              firstTimeOpen,
                              sessionCount,
                              firstOpenAt,
                              onboardingStartedAt,
                              firstItemLogged,
                              isGuest,
                              backup,
                              syncSigninPrompted,
                              recentShareReceivers,
                              reviewCounter,
                              appRate,
                              reviewCompletions,
                              reviewActiveDays,
                              reviewLastActiveDay,
                              reviewLastPromptAt,
                              reviewLastFailureAt,
                              reviewReminderOpenedAt,
                              syncToCalendar,
                              syncCalendarId,
                              syncOwnerUid,
                              syncLeftByUid,
                              syncFirstAttemptUid,
                              syncDeviceId,
                              syncLastSyncedAt};
        QSet<QString> set;
        for (const char* k : keys) {
            set.insert(QLatin1String(k));
        }
        return set;
    }();
    // The match is exact and case-sensitive: "locale" is found, "Locale" is not.
    if (fixed.contains(key)) {
        return true;
    }
    // The four literals repeat the text inside the header's sync builders, so a change to a
    // builder has to be made here as well. "sync_pulled_" covers two of them: syncPulled, and
    // syncPulledThrough, whose keys begin with "sync_pulled_through_".
    static const char* prefixes[] = {repeatArmedPrefix, reminderIdPrefix,   "sync_seen_change_",
                                     "sync_pulled_",    "sync_local_only_", "sync_legacy_import_"};
    for (const char* prefix : prefixes) {
        // Anything may follow the prefix, even nothing: "rrArmed_42" and a bare "rrArmed_" both
        // match, while "my_rrArmed_42" does not, as the prefix must stand at the very start.
        if (key.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

}  // namespace brevola::prefkeys
