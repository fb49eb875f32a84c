#pragma once
// The synchronisation engine and the cloud clients, plugged into the start-up steps and the
// application root.

#include <QCoro/QCoroTask>

namespace brevola {

class AppScope;

// The start-up step "firebase": the cloud clients with the project's options and the stored
// session; a sign-in from then on asks the engine for a forced pass.
QCoro::Task<void> initializeCloud();
// Starts the engine's tick and its first pass (after start-up and on resume).
void startSyncEngine();
// Lets the root start and pause the engine through the scope, reload the notifiers a pass
// names and see its phase.
void attachSyncEngine(AppScope& scope);

}  // namespace brevola
