#pragma once
// The platform services that the static media services (PDF export, share links, picking)
// reach: installed by the app scope from the host's plug-ins, by tests from fakes. A service
// that is missing makes its operation fail with a clear error.

#include "platform/services/file_picker.h"
#include "platform/services/share_sheet.h"

#include <memory>

namespace brevola {

struct MediaPlatform {
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<FilePicker> filePicker;

    // The installed services, or a failure naming the one that is missing.
    std::shared_ptr<ShareSheet> requireShareSheet() const;
    std::shared_ptr<FilePicker> requireFilePicker() const;
};

MediaPlatform& mediaPlatform();

}  // namespace brevola
