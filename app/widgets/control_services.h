#pragma once
// The services behind the shared controls: the one speech recogniser and the permission
// requests of the microphone buttons, the URL launcher of the link texts, the AI service of
// the prompt fields and the notification permission of the reminder button. The root fills
// them from its app scope (useControlServices); tests put fakes here. A control whose
// service is missing takes that service's failure path.

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace brevola {

class AiService;
class PermissionService;
class SpeechRecognizer;
class UrlLauncher;
struct PlatformServices;

struct ControlServices {
    std::shared_ptr<SpeechRecognizer> speech;
    std::shared_ptr<PermissionService> permissions;
    std::shared_ptr<UrlLauncher> urlLauncher;
    std::shared_ptr<AiService> ai;
    // NotificationsService.requestPermissions; none completes at once.
    std::function<QCoro::Task<void>()> requestNotificationPermission;
};

ControlServices& controlServices();
// Takes the platform's part from the app scope's platform services.
void useControlServices(const PlatformServices& platform);

}  // namespace brevola
