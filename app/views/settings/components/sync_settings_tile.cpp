/*
 * Ties the settings row to the sync engine and the sign-in state. A change in either rebuilds the
 * row through refresh(), which calls build() to read the phase and choose the text. A tap runs
 * _onTap with the phase the row was built with, and that opens the sign-in page, asks a question
 * or requests a sync. Answers go to the engine without being awaited, and the row learns of the
 * outcome through the engine's status signal.
 */
#include "views/settings/components/sync_settings_tile.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "cloud/auth/auth_client.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "services/synchronization/sync_service.h"
#include "shell/navigator.h"
#include "views/register/register.h"
#include "widgets/generic_dialog.h"

namespace brevola {

SyncSettingsTile::SyncSettingsTile(AppScope* scope, SyncService* engine, QWidget* parent)
    : LiveTile([this] { return build(); }, parent), _scope(scope), _engine(engine) {
    setObjectName(QStringLiteral("syncSettingsTile"));
    // The base class only stores the builder. The first build has to wait until _scope and _engine
    // are set, because build() reads both.
    refresh();
    connect(&this->engine().status(), &Notifier::changed, this, [this] { refresh(); });
    // Without an auth client there is nothing to listen to, and phaseShown() then stays at
    // needsSignIn.
    if (cloud::AuthClient* auth = _scope ? _scope->auth() : nullptr)
        connect(auth, &cloud::AuthClient::authStateChanged, this, [this] { refresh(); });
}

// Looked up on each call, so the process-wide engine is used whenever none was passed in.
SyncService& SyncSettingsTile::engine() const {
    return _engine ? *_engine : SyncService::instance();
}

SyncPhase SyncSettingsTile::phaseShown() const {
    cloud::AuthClient* auth = _scope ? _scope->auth() : nullptr;
    // Checked before the engine is asked, so a phase left from an earlier session does not show
    // while nobody is signed in.
    if (!auth || !auth->currentUser())
        return SyncPhase::needsSignIn;
    return engine().currentStatus().phase;
}

SettingsTile* SyncSettingsTile::build() {
    const SyncPhase phase = phaseShown();
    // The tap handler captures the phase by value, so it acts on what the user saw even if the
    // engine has moved on. The QPointer covers a row deleted before the task runs.
    QPointer<SyncSettingsTile> self = this;
    return new SettingsTile(
        std::nullopt, settingsIcon(u"sync"),
        [self, phase] { async::fireAndForget(_onTap(self, phase)); },
        currentTexts().syncAcrossDevices(),
        _subtitle(phase, engine().currentStatus().lastSyncedAt));
}

QString SyncSettingsTile::_subtitle(SyncPhase phase, const std::optional<DateTime>& lastSyncedAt) {
    const S& s = currentTexts();
    switch (phase) {
        case SyncPhase::needsSignIn:
            return s.syncStatusSignIn();
        case SyncPhase::accountMismatch:
            return s.syncStatusMismatch();
        case SyncPhase::localOnlyChoice:
            return s.syncLocalOnlyStatus();
        case SyncPhase::offline:
            return s.syncStatusOffline();
        case SyncPhase::synced:
            // Without a recorded time the row shows the plain synced text.
            if (lastSyncedAt)
                return s.syncStatusSynced() + QStringLiteral(" · ") +
                       _when(*lastSyncedAt, DateTime::now());
            return s.syncStatusSynced();
        // Both phases share the syncing text after the switch.
        case SyncPhase::syncing:
        case SyncPhase::off:
            break;
    }
    return s.syncStatusSyncing();
}

QString SyncSettingsTile::_when(const DateTime& time, const DateTime& now) {
    // Both times are made local before their dates are compared, so "today" is the user's calendar
    // day. At 00:30 on 5 March, a sync from 23:50 the evening before shows its month and day,
    // though it is only 40 minutes old.
    const DateTime local = time.toLocal();
    const DateTime today = now.toLocal();
    const QString locale = displayDateLocale();
    const QString hm = SkeletonDateFormat(QStringLiteral("Hm"), locale).format(local);
    if (local.year() == today.year() && local.month() == today.month() &&
        local.day() == today.day())
        return hm;
    return SkeletonDateFormat(QStringLiteral("MMMd"), locale).format(local) + QStringLiteral(" ") +
           hm;
}

QCoro::Task<void> SyncSettingsTile::_onTap(QPointer<SyncSettingsTile> self, SyncPhase phase) {
    if (!self)
        co_return;
    // Fetched before the first co_await, because the row may be gone by the time a dialog is
    // answered.
    SyncService* engine = &self->engine();
    switch (phase) {
        case SyncPhase::needsSignIn: {
            Navigator* nav = Navigator::of(self);
            if (!nav)
                co_return;
            auto pushing = nav->push(makeRegisterPage(false));
            co_await std::move(pushing);
            co_return;
        }
        case SyncPhase::accountMismatch: {
            const S& s = currentTexts();
            auto asking = showGenericDialog<bool>(
                self.data(), s.syncMismatchTitle(), s.syncMismatchBody(), MaterialIcon::syncProblem,
                [] {
                    const S& texts = currentTexts();
                    return DialogOptions<bool>{{texts.syncMergeOption(), true},
                                               {texts.syncReplaceOption(), false},
                                               {texts.cancel(), std::nullopt}};
                });
            const std::optional<bool> keep = co_await std::move(asking);
            // Tests whether an answer was given, not which one: true merges and false replaces,
            // and both reach the engine. Cancel gives no value and changes nothing.
            if (keep)
                async::fireAndForget(engine->resolveAccountMismatch(*keep));
            co_return;
        }
        case SyncPhase::localOnlyChoice: {
            auto asking = showLocalOnlyChoice(self.data(), engine);
            co_await std::move(asking);
            co_return;
        }
        // The other phases, among them offline, synced, syncing and off, ask for a sync by hand.
        default:
            async::fireAndForget(engine->requestManualSync());
    }
}

QCoro::Task<void> showLocalOnlyChoice(QPointer<QWidget> context, SyncService* engine) {
    // Chosen before the dialog opens, so nothing after the wait depends on the context widget.
    SyncService* target = engine ? engine : &SyncService::instance();
    const S& s = currentTexts();
    auto asking =
        showGenericDialog<bool>(std::move(context), s.syncLocalOnlyTitle(), s.syncLocalOnlyBody(),
                                MaterialIcon::syncProblem, [] {
                                    const S& texts = currentTexts();
                                    return DialogOptions<bool>{{texts.syncLocalOnlyAdd(), true},
                                                               {texts.syncLocalOnlyRemove(), false},
                                                               {texts.cancel(), std::nullopt}};
                                });
    const std::optional<bool> upload = co_await std::move(asking);
    // False is an answer too and means remove; only an empty result leaves the items as they are.
    if (upload)
        async::fireAndForget(target->resolveLocalOnly(*upload));
}

}  // namespace brevola
