#pragma once
// The platform services that the static media services (PDF export, share links, picking)
// reach: installed by the app scope from the host's plug-ins, by tests from fakes. A service
// that is missing makes its operation fail with PlatformException "unavailable".

#include "platform/services/image_picker.h"
#include "platform/services/share_sheet.h"

#include <memory>

namespace brevola {

struct MediaPlatform {
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<ImagePicker> imagePicker;

    std::shared_ptr<ShareSheet> requireShareSheet() const;
    std::shared_ptr<ImagePicker> requireImagePicker() const;
};

MediaPlatform& mediaPlatform();

// Waits for a share and fails when no sheet could be shown.
QCoro::Task<void> shareOrThrow(QCoro::Task<ShareResult> sharing);

}  // namespace brevola
