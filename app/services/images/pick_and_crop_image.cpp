/*
 * Lets the user pick a picture, checks on a worker that it can be read, and returns its absolute
 * path. cropImageFile gives the path back unchanged.
 */
#include "services/images/pick_and_crop_image.h"

#include "base/async/worker.h"
#include "platform/services/platform_exception.h"
#include "services/images/image_decoding.h"
#include "services/media_platform.h"

#include <QFileInfo>
#include <QThreadPool>

namespace brevola {

namespace {
bool gPickInProgress = false;

// Clears the flag on each way out of the scope, exceptions included; otherwise one failed pick
// would block later ones.
struct PickFlag {
    PickFlag() { gPickInProgress = true; }
    ~PickFlag() { gPickInProgress = false; }
};
}  // namespace

QCoro::Task<std::optional<QString>> pickAndCropImage(QPointer<QObject> context,
                                                     ImageSource source) {
    if (gPickInProgress) {
        co_return std::nullopt;
    }
    std::optional<QString> picked;
    {
        // Covers the picker alone, so a new pick may start while the last picture is being
        // checked.
        PickFlag flag;
        auto picker = mediaPlatform().requireImagePicker();
        try {
            // No size or quality limit: the picture as the user has it.
            auto asking = picker->pickImage(source, ImagePickOptions{});
            picked = co_await std::move(asking);
        } catch (const PlatformException& error) {
            // A picker that is already open counts as nothing picked, as with the flag; other
            // platform errors reach the caller.
            if (error.code() != QLatin1String(ImagePicker::kAlreadyActive)) {
                throw;
            }
            picked.reset();
        }
    }
    // The QPointer turns null if its object is destroyed during an await, so it is tested after
    // each one here.
    if (!picked || picked->isEmpty() || !context) {
        co_return std::nullopt;
    }
    const QString path = QFileInfo(*picked).absoluteFilePath();
    // Refuse what is not a picture before a screen stores it.
    auto check = [path] {
        imageDecoding::probe(path);
    };
    co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(check));
    if (!context) {
        co_return std::nullopt;
    }
    auto cropping = cropImageFile(path);
    co_return co_await std::move(cropping);
}

QCoro::Task<QString> cropImageFile(QString file) {
    co_return file;
}

}  // namespace brevola
