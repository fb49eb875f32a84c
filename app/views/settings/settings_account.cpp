// The settings page's sign-out and account deletion. The sign-out pushes what is unsent (at
// most 5 s), empties the device only when the cloud holds everything, and replaces the whole
// stack by a new home frame; the deletion asks the cloud function to delete the account,
// then empties the device and restarts the program.

#include "views/settings/settings_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/async/timeout.h"
#include "cloud/auth/auth_client.h"
#include "cloud/functions/callable_functions.h"
#include "generated/current_texts.h"
#include "platform/services/restart_service.h"
#include "services/database/database.h"
#include "services/debug_console.h"
#include "services/locked/to_do_builder.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "shell/navigator.h"
#include "views/home_pages/home/home.h"
#include "views/settings/components/delete_account_dialog.h"
#include "views/settings/components/live_tile.h"
#include "widgets/app_snackbar.h"
#include "widgets/generic_dialog.h"

#include <QJsonValue>

#include <exception>

namespace brevola {

namespace {

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// What both operations remove from the preferences.
QCoro::Task<void> forgetAccountPreferences(std::shared_ptr<SharedPreferencesService> prefs) {
    auto backup = prefs->removeBackup();
    co_await std::move(backup);
    auto guest = prefs->removeGuest();
    co_await std::move(guest);
    auto receivers = prefs->remove(QString::fromLatin1(prefkeys::recentShareReceivers));
    co_await std::move(receivers);
}

// Both stores of the device: the records and the locked tasks.
QCoro::Task<void> emptyDeviceStores() {
    auto emptying = emptyDatabase();
    co_await std::move(emptying);
    auto locked = ToDoBuilder::deleteLockTasksDB();
    co_await std::move(locked);
}

// The sign-out's clean-up, each step awaited in order.
QCoro::Task<void> signOutCleanup(std::shared_ptr<SharedPreferencesService> prefs,
                                 QPointer<SyncService> sync, QPointer<cloud::AuthClient> auth,
                                 bool emptyDevice) {
    auto forgetting = forgetAccountPreferences(prefs);
    co_await std::move(forgetting);
    if (emptyDevice) {
        auto emptying = emptyDeviceStores();
        co_await std::move(emptying);
    }
    if (sync) {
        auto leaving = sync->signedOut(emptyDevice);
        co_await std::move(leaving);
    }
    if (auth) {
        auto out = auth->signOut();
        co_await std::move(out);
    }
    // The desktop Google flow keeps no session of its own to end.
}

}  // namespace

// -- Sign-out

void SettingsPage::logoutAlert() {
    async::fireAndForget(logoutTask(this));
}

QCoro::Task<void> SettingsPage::logoutTask(QPointer<SettingsPage> self) {
    if (!self)
        co_return;
    const S& s = currentTexts();
    const QString info = self->signedIn() ? s.logoutCloudDataInfo() : s.logoutKeepDataInfo();
    auto asking = showGenericDialog<bool>(
        self.data(), s.logoutAsk(), info, static_cast<MaterialIcon>(settingsIcon(u"logout")), [] {
            return DialogOptions<bool>{{currentTexts().yes(), true},
                                       {currentTexts().cancel(), false}};
        });
    const std::optional<bool> yes = co_await std::move(asking);
    if (yes.value_or(false) && self)
        async::fireAndForget(signOut(self));
}

QCoro::Task<void> SettingsPage::signOut(QPointer<SettingsPage> self) {
    if (!self)
        co_return;
    AppScope* scope = self->_scope;
    const Services services = self->_services;
    QPointer<SyncService> sync = &self->sync();
    QPointer<cloud::AuthClient> auth = scope ? scope->auth() : nullptr;
    std::shared_ptr<SharedPreferencesService> prefs = scope->sharedPrefs();
    self->setBusy(true);
    bool emptyDevice = self->signedIn();
    if (emptyDevice && sync) {
        try {
            auto pushing = async::withTimeout(sync->requestSync(false, false), services.pushLimit);
            co_await std::move(pushing);
        } catch (...) {
            // The last push is a courtesy: a failure or the time limit leaves the data here.
        }
        if (sync) {
            auto asking = sync->isFullySynced();
            emptyDevice = co_await std::move(asking);
        } else {
            emptyDevice = false;
        }
    }
    try {
        auto cleaning = async::withTimeout(signOutCleanup(prefs, sync, auth, emptyDevice),
                                           services.cleanupLimit);
        co_await std::move(cleaning);
    } catch (...) {
        debugPrint(QStringLiteral("[logout] cleanup failed/timed out: ") +
                   describe(std::current_exception()));
    }
    if (!self)
        co_return;
    self->setBusy(false);
    Navigator* nav = Navigator::of(self);
    // The notifiers start over: the pages that hold them leave first, then the new frame reads
    // the fresh ones.
    scope->reset();
    QWidget* home =
        scope->pages().home ? scope->pages().home(true) : new Home(scope, std::nullopt, true);
    if (nav)
        nav->pushAndRemoveUntil(home, [](const Route&) { return false; },
                                {.name = QStringLiteral("/")});
    else
        delete home;
}

// -- Account deletion

void SettingsPage::deleteAccountAlert() {
    async::fireAndForget(deleteAccountTask(this));
}

QCoro::Task<void> SettingsPage::deleteAccountTask(QPointer<SettingsPage> self) {
    Navigator* nav = self ? Navigator::of(self) : nullptr;
    if (!nav)
        co_return;
    auto* dialog = new DeleteAccountDialog(
        [self](bool confirmed) -> QCoro::Task<bool> { return deleteAccount(self, confirmed); });
    auto showing = nav->showDialog(
        dialog, {.name = QStringLiteral("deleteAccount"), .kind = RouteKind::dialog});
    co_await std::move(showing);
}

// Gives whether the dialog should stay open (the program is restarting).
QCoro::Task<bool> SettingsPage::deleteAccount(QPointer<SettingsPage> self, bool confirmed) {
    if (!confirmed || !self)
        co_return false;
    AppScope* scope = self->_scope;
    std::shared_ptr<cloud::CallableFunctions> callables = self->_services.callables;
    if (!callables)
        callables = scope->callables();
    QPointer<SyncService> sync = &self->sync();
    QPointer<cloud::AuthClient> auth = scope->auth();
    std::shared_ptr<SharedPreferencesService> prefs = scope->sharedPrefs();
    std::shared_ptr<RestartService> restart = scope->platform().restart;
    try {
        auto calling = callables->call(QStringLiteral("deleteAccount"), QJsonValue(),
                                       std::chrono::seconds(300));
        co_await std::move(calling);
    } catch (...) {
        debugPrint(QStringLiteral("[deleteAccount] failed: ") + describe(std::current_exception()));
        if (!self)
            co_return false;
        SnackOptions options;
        options.message = currentTexts().pleaseRetry();
        options.type = SnackType::error;
        AppSnackbar::show(currentTexts().somethingWentWrong(), std::move(options));
        co_return false;
    }
    auto forgetting = forgetAccountPreferences(prefs);
    co_await std::move(forgetting);
    auto emptying = emptyDeviceStores();
    co_await std::move(emptying);
    if (sync) {
        auto leaving = sync->signedOut(true);
        co_await std::move(leaving);
    }
    try {
        if (auth) {
            auto out = auth->signOut();
            co_await std::move(out);
        }
    } catch (...) {
        debugPrint(QStringLiteral("[deleteAccount] sign-out failed: ") +
                   describe(std::current_exception()));
    }
    if (restart) {
        auto restarting = restart->restartApp();
        co_await std::move(restarting);
    }
    co_return true;
}

}  // namespace brevola
