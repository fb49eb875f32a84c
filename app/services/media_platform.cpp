#include "services/media_platform.h"

namespace brevola {

MediaPlatform& mediaPlatform() {
    static MediaPlatform platform;
    return platform;
}

std::shared_ptr<ShareSheet> MediaPlatform::requireShareSheet() const {
    if (!shareSheet) {
        throw ShareSheetError("no share sheet is available");
    }
    return shareSheet;
}

std::shared_ptr<FilePicker> MediaPlatform::requireFilePicker() const {
    if (!filePicker) {
        throw FilePickerError(QStringLiteral("unavailable"),
                              QStringLiteral("no image picker is available"));
    }
    return filePicker;
}

}  // namespace brevola
