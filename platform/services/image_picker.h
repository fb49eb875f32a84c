#pragma once
// One picture from the user's pictures (or a camera where there is one).

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace brevola {

enum class ImageSource { gallery, camera };

struct ImagePickOptions {
    std::optional<double> maxWidth;
    std::optional<double> maxHeight;
    std::optional<int> imageQuality;  // 0..100
};

class ImagePicker {
public:
    static constexpr const char* kAlreadyActive = "already_active";
    static constexpr const char* kNoCamera = "no_available_camera";

    virtual ~ImagePicker() = default;

    // The picked image's path, none when the user cancels. Throws PlatformException with the
    // code kAlreadyActive while another pick is open, kNoCamera for a camera it lacks.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source,
                                                          ImagePickOptions options) = 0;
};

}  // namespace brevola
