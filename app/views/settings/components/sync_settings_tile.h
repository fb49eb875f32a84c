#pragma once
// The settings row of the cloud synchronisation: what the engine's status says (or the
// sign-in text while nobody is signed in), and a tap that acts on the phase on screen:
// sign in, settle another account's data, settle the items only on this device, or a
// synchronisation by hand. The engine does the work; the row only reads and calls it.

#include "base/date_time.h"
#include "services/synchronization/sync_status.h"
#include "views/settings/components/live_tile.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

namespace brevola {

class AppScope;
class SyncService;

class SyncSettingsTile : public LiveTile {
    Q_OBJECT
public:
    // engine: none for the process-wide one.
    explicit SyncSettingsTile(AppScope* scope, SyncService* engine = nullptr,
                              QWidget* parent = nullptr);

    // The phase on screen: needsSignIn while nobody is signed in, else the engine's.
    SyncPhase phaseShown() const;

    static QString _subtitle(SyncPhase phase, const std::optional<DateTime>& lastSyncedAt);
    // Hours and minutes today, else the abbreviated month and day before them.
    static QString _when(const DateTime& time, const DateTime& now);

private:
    SettingsTile* build();
    static QCoro::Task<void> _onTap(QPointer<SyncSettingsTile> self, SyncPhase phase);
    SyncService& engine() const;

    AppScope* _scope;
    SyncService* _engine;
};

// The dialog of the items only on this device; the choice goes to the engine unawaited.
QCoro::Task<void> showLocalOnlyChoice(QPointer<QWidget> context, SyncService* engine = nullptr);

}  // namespace brevola
