#pragma once
// The one place the program is assembled. appMain calls installAppServices before the
// start-up (its steps arm reminders and record the review day through those services) and
// composeApp when the user interface starts; the wiring tests call the same two with fakes at
// the platform edge only (the platform services and the network peers of the cloud session).
//
//     installAppServices({.prefs = prefs, .platform = [fakes] { return fakes; }});
//     ComposedApp app = composeApp({.prefs = prefs, .platform = ..., .cloud = session});
//     app.scope->tasks().loadTasks();  // re-arms the repeating reminders
//
// composeApp builds the app scope with every hook wired: the notifier services
// (programNotifierServices), the undo snackbar, the review service's view of the tasks, the
// lifecycle and the analytics, the review day at each resume, the home-view refresh, the
// callable cloud functions, the root's pages (the local-only choice included), the
// synchronisation engine, the control services and the AI assistants; then the root over it.

#include "platform_services.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace brevola {

namespace engine {
class BinaryMessenger;
}
class AppScope;
class CloudSession;
class MyApp;
class NotifierServices;
class SharedPreferencesService;

struct AppEdges {
    std::shared_ptr<SharedPreferencesService> prefs;  // the preference store
    // The host's platform services, looked up when used (its plug-ins register late).
    std::function<PlatformServices()> platform;
    std::shared_ptr<CloudSession> cloud = {};                   // none: a guest-only run
    engine::BinaryMessenger* recognizerMessenger = nullptr;     // the text recogniser's channel
    std::function<QCoro::Task<void>()> requestForcedSync = {};  // none: the engine's
};

struct ComposedApp {
    std::shared_ptr<AppScope> scope;
    MyApp* root = nullptr;  // without a parent: the host's view takes it
};

// The process-wide services of reminders, the device calendar and review prompts, and the
// routing of notification taps.
void installAppServices(const AppEdges& edges);
// The app scope with every hook, and the root over it.
ComposedApp composeApp(const AppEdges& edges);
// The program's services behind the record notifiers; the delete confirmation opens over
// the navigator's current page.
std::shared_ptr<NotifierServices> programNotifierServices();
// The program's delete confirmation: the delete dialog over the navigator's current page
// (false when no page is shown).
QCoro::Task<bool> confirmOnCurrentPage();

}  // namespace brevola
