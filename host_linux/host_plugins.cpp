/*
 * Creates the host's plug-ins for one engine and takes them down again. The constructor makes the
 * recognition channel and the notifications plug-in, then registerServices provides the service
 * objects through registrars of different names, each under its interface type. The registry's
 * address is kept in _services for the destructor, so a HostPlugins object must be destroyed
 * before its engine.
 */
#include "host_plugins.h"

#include "plugins/linux_device_authentication.h"
#include "plugins/linux_file_picker.h"
#include "plugins/linux_gallery_saver.h"
#include "plugins/linux_package_info.h"
#include "plugins/linux_permission_service.h"
#include "plugins/linux_restart_service.h"
#include "plugins/linux_url_launcher.h"
#include "plugins/share_dialog.h"
#include "plugins/speech/linux_speech_recognizer.h"
#include "plugins/unanswered_platform_services.h"

#include "brevola/engine/plugin_registrar.h"

#include <QWidget>

namespace brevola::host {

namespace {

// Registration names, as the plug-in libraries beside the Windows host are named.
constexpr const char* kFileSelector = "file_selector";
constexpr const char* kGallery = "gallery_saver";
constexpr const char* kDeviceAuth = "local_auth";
constexpr const char* kPermissions = "permissions";
constexpr const char* kRestart = "restart";
constexpr const char* kShare = "share";
constexpr const char* kSpeech = "speech_to_text";
constexpr const char* kUrlLauncher = "url_launcher";
constexpr const char* kPackageInfo = "package_info";

// The window the plug-in's dialogs belong to: the engine's view's window.
DialogParent windowOf(engine::PluginRegistrar* registrar) {
    // Looks the window up at each call instead of once, because the host window creates the
    // plug-ins before it puts the view's widget into its layout; an early answer would be the
    // wrong window. The registrar must outlive the returned function.
    return [registrar]() -> QWidget* {
        engine::View* view = registrar->view();
        if (view == nullptr)
            return nullptr;
        auto* widget = reinterpret_cast<QWidget*>(view->nativeWindow());
        // window() climbs to the top-level ancestor, or gives the widget itself when it has no
        // parent.
        return widget != nullptr ? widget->window() : nullptr;
    };
}

}  // namespace

HostPlugins::HostPlugins(engine::Engine& engine, std::function<void()> closeProgram)
    : _ocr(std::make_unique<OcrChannel>(engine.registrarForPlugin(kOcrPluginName))),
      _notifications(std::make_unique<NotificationsPlugin>(
          engine.registrarForPlugin(NotificationsPlugin::kPluginName))) {
    registerUnansweredPlatformServices(engine.registrarForPlugin(kUnansweredPluginName));
    registerServices(engine, std::move(closeProgram));
}

void HostPlugins::registerServices(engine::Engine& engine, std::function<void()> closeProgram) {
    _services = &engine.services();
    const auto registrar = [&engine](const char* name) {
        return engine.registrarForPlugin(name);
    };
    // Both pickers share this registrar, and with it the same parent window for their dialogs.
    auto* files = registrar(kFileSelector);
    files->services().provide<FilePicker>(std::make_shared<LinuxFilePicker>(windowOf(files)));
    files->services().provide<ImagePicker>(std::make_shared<LinuxImagePicker>(windowOf(files)));
    registrar(kGallery)->services().provide<GallerySaver>(std::make_shared<LinuxGallerySaver>());
    registrar(kDeviceAuth)
        ->services()
        .provide<DeviceAuthentication>(
            std::make_shared<LinuxDeviceAuthentication>(QDBusConnection::systemBus()));
    registrar(kPermissions)
        ->services()
        .provide<PermissionService>(std::make_shared<LinuxPermissionService>());
    // Only close is set; the other members keep their defaults. The host window passes a function
    // that closes it, and that ends the program through its close event.
    LinuxRestartService::Seams restart;
    restart.close = std::move(closeProgram);
    registrar(kRestart)->services().provide<RestartService>(
        std::make_shared<LinuxRestartService>(std::move(restart)));
    auto* share = registrar(kShare);
    share->services().provide<ShareSheet>(std::make_shared<LinuxShareSheet>(windowOf(share)));
    // The recogniser loads nothing until the app initialises it.
    registrar(kSpeech)->services().provide<SpeechRecognizer>(
        std::make_shared<LinuxSpeechRecognizer>(LinuxSpeechRecognizer::Options{}));
    registrar(kUrlLauncher)->services().provide<UrlLauncher>(std::make_shared<LinuxUrlLauncher>());
    registrar(kPackageInfo)
        ->services()
        .provide<PackageInfoService>(std::make_shared<LinuxPackageInfoService>());
}

// The two plug-ins are reset by hand, notifications before recognition, so that they are gone
// while the services are still registered. Left to the members' own destruction, they would
// outlive the removals below.
HostPlugins::~HostPlugins() {
    _notifications.reset();
    _ocr.reset();
    if (_services != nullptr) {
        // Mirrors registerServices: a service provided there needs its removal here, or the
        // registry keeps it after this object is gone.
        _services->remove<FilePicker>();
        _services->remove<ImagePicker>();
        _services->remove<GallerySaver>();
        _services->remove<DeviceAuthentication>();
        _services->remove<PermissionService>();
        _services->remove<RestartService>();
        _services->remove<ShareSheet>();
        _services->remove<SpeechRecognizer>();
        _services->remove<UrlLauncher>();
        _services->remove<PackageInfoService>();
    }
}

}  // namespace brevola::host
