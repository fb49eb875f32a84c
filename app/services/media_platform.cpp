/*
 * Holds the process-wide set of media plug-ins and turns a missing plug-in, or a share sheet that
 * cannot be shown, into a PlatformException with the code "unavailable".
 */
#include "services/media_platform.h"

#include "platform/services/platform_exception.h"

namespace brevola {

MediaPlatform& mediaPlatform() {
    static MediaPlatform platform;
    return platform;
}

std::shared_ptr<ShareSheet> MediaPlatform::requireShareSheet() const {
    if (!shareSheet) {
        throw PlatformException(QStringLiteral("unavailable"),
                                QStringLiteral("no share sheet is available"));
    }
    // Returned as a shared pointer, so the caller's copy keeps the sheet alive if the field is
    // replaced meanwhile.
    return shareSheet;
}

std::shared_ptr<ImagePicker> MediaPlatform::requireImagePicker() const {
    if (!imagePicker) {
        throw PlatformException(QStringLiteral("unavailable"),
                                QStringLiteral("no image picker is available"));
    }
    return imagePicker;
}

QCoro::Task<void> shareOrThrow(QCoro::Task<ShareResult> sharing) {
    const ShareResult result = co_await std::move(sharing);
    // Other statuses count as success, so callers cannot tell them apart.
    if (result.status == ShareStatus::unavailable) {
        throw PlatformException(QStringLiteral("unavailable"),
                                QStringLiteral("the share sheet could not be shown"));
    }
}

}  // namespace brevola
