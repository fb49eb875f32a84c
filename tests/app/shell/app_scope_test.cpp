/*
 * Checks that the process-wide values for language, user, error log, share sheet and widget
 * refresh follow the scopes like a stack. An outer install sets known values, a scope goes over it
 * and a second scope over that one. seen() reads the values in between, as code without a scope
 * would. As each layer ends, the values below it have to be back.
 */
#include "app_scope.h"
#include "helpers/collection_paths.h"
#include "helpers/locale_formats.h"
#include "platform/fakes/fake_share_sheet.h"
#include "process_wide.h"
#include "services/crash_reporter.h"
#include "services/database/widget_refresh_hook.h"
#include "services/shared_preferences_service.h"
#include "tests/app/notifiers/recording_services.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace brevola;

namespace {

// The values a scope installed, as the code without a scope reads them.
struct Seen {
    QString language;
    std::optional<QString> user;
    // Log and sheet are plain pointers because only their identity is compared; the shared
    // pointers in the test keep them alive.
    ErrorLog* log;
    ShareSheet* sheet;
};

Seen seen() {
    // The user is read again first; otherwise user() could still give the one loaded under an
    // earlier install.
    CollectionPaths::reloadUserAndCollections();
    return {languagePreference(), CollectionPaths::user(), &CrashReporter::log(),
            mediaPlatform().shareSheet.get()};
}

std::shared_ptr<ErrorLog> logIn(const QTemporaryDir& dir) {
    ErrorLog::Seams seams;
    // The folder's path is copied into the function, so it doesn't refer back to the
    // QTemporaryDir.
    seams.folder = [folder = dir.path()] {
        return folder;
    };
    return std::make_shared<ErrorLog>(seams);
}

TEST(AppScopeTest, AScopeInstallsItsValuesAndPutsTheOnesBeforeItBackWhenItGoes) {
    QTemporaryDir dir;
    auto prefs = std::make_shared<SharedPreferencesService>();  // never opened
    QStringList refreshes;
    const auto outerLog = logIn(dir);
    const auto outerSheet = std::make_shared<fakes::FakeShareSheet>();
    ProcessWideInstalls outer({.displayLocale = [] { return QStringLiteral("fr"); },
                               .currentUser = [] { return QStringLiteral("outer"); },
                               .widgetRefresh = [&] { refreshes << QStringLiteral("outer"); },
                               .crashLog = outerLog,
                               .media = MediaPlatform{outerSheet, nullptr}});
    const Seen before = seen();
    EXPECT_EQ(before.language, QStringLiteral("fr"));
    EXPECT_EQ(before.user, QStringLiteral("outer"));

    const auto scopeLog = logIn(dir);
    PlatformServices platform;
    platform.shareSheet = std::make_shared<fakes::FakeShareSheet>();
    {
        // No currentUser is given here, which tests that a left-out install keeps the outer one.
        AppScope scope({.prefs = prefs,
                        .platform = platform,
                        .notifierServices = std::make_shared<test::RecordingServices>(),
                        .installs = {.displayLocale = [] { return QStringLiteral("de"); },
                                     .widgetRefresh = [&] { refreshes << QStringLiteral("scope"); },
                                     .crashLog = scopeLog}});
        const Seen inside = seen();
        EXPECT_EQ(inside.language, QStringLiteral("de"));
        EXPECT_EQ(inside.user, QStringLiteral("outer")) << "not given: left as it was";
        EXPECT_EQ(inside.log, scopeLog.get());
        EXPECT_EQ(inside.sheet, platform.shareSheet.get()) << "the scope's own platform";
        // Asked while the scope lives, so its hook must answer and the outer one must stay silent.
        requestWidgetRefresh();
        {
            // A second scope over the first one: its values while it lives, then the first's.
            AppScope second({.prefs = prefs,
                             .platform = {},
                             .notifierServices = std::make_shared<test::RecordingServices>(),
                             .installs = {.displayLocale = [] {
                                 return QStringLiteral("ko");
                             }}});
            EXPECT_EQ(languagePreference(), QStringLiteral("ko"));
            // An empty platform is not the same as a left-out install: it replaces the share sheet
            // with null.
            EXPECT_EQ(mediaPlatform().shareSheet, nullptr);
        }
        EXPECT_EQ(languagePreference(), QStringLiteral("de"));
        EXPECT_EQ(mediaPlatform().shareSheet.get(), platform.shareSheet.get());
    }
    const Seen after = seen();
    EXPECT_EQ(after.language, QStringLiteral("fr"));
    EXPECT_EQ(after.user, QStringLiteral("outer"));
    EXPECT_EQ(after.log, outerLog.get());
    EXPECT_EQ(after.sheet, outerSheet.get());
    requestWidgetRefresh();
    // Two requests, two entries: the first reached the scope's hook, the second the outer one
    // after the scope had gone.
    EXPECT_EQ(refreshes, (QStringList{QStringLiteral("scope"), QStringLiteral("outer")}));
}

}  // namespace
