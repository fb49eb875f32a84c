/*
 * Connects the synchronisation engine, a process-wide instance, with the cloud sign-in on one side
 * and the application scope on the other. Sign-ins flow into the engine as sync requests; its
 * table changes and status changes flow out as signals of the scope.
 */
#include "shell/sync_wiring.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "services/cloud/cloud_app.h"
#include "services/synchronization/sync_service.h"

namespace brevola {

QCoro::Task<void> initializeCloud() {
    CloudApp& app = CloudApp::instance();
    auto initializing = app.initialize();
    co_await initializing;
    // Connected only after initialisation, so signals emitted during it do not request a pass
    // here. A sign-out carries no user and is ignored. Each call of this function would add
    // another connection, and with it another request per sign-in.
    QObject::connect(app.auth(), &cloud::AuthClient::authStateChanged, &app,
                     [](const std::optional<cloud::AuthUser>& user) {
                         if (user)
                             async::fireAndForget(SyncService::instance().requestSync(true),
                                                  QStringLiteral("sync after sign-in"));
                     });
}

void startSyncEngine() {
    SyncService::instance().start();
}

void attachSyncEngine(AppScope& scope) {
    SyncService& engine = SyncService::instance();
    scope.setSyncEngine({
        .start = [] { SyncService::instance().start(); },
        .pause = [] { SyncService::instance().pause(); },
        .localOnlyChoice =
            [] {
                return SyncService::instance().currentStatus().phase == SyncPhase::localOnlyChoice;
            },
    });
    QPointer<AppScope> target(&scope);
    // The scope is the connection's context, so destroying it disconnects the handler although the
    // engine lives on.
    QObject::connect(&engine, &SyncService::changes, &scope, [target](const QSet<QString>& tables) {
        if (target)
            Q_EMIT target->syncChanges(tables);
    });
    QObject::connect(&engine.status(), &Notifier::changed, &scope, [target] {
        if (target)
            Q_EMIT target->syncStatusChanged();
    });
}

}  // namespace brevola
