/*
 * Resolves the stored image reference to a decoded picture and computes where it is drawn. One
 * process-wide cache holds the last reference, its file and its image, so repeated reads neither
 * look up nor decode again until the reference changes or the cache is forgotten.
 */
#include "themes/background_image.h"

#include "base/async/fire_and_forget.h"
#include "services/images/image_decoding.h"
#include "services/images/image_storage.h"
#include "services/shared_preferences_service.h"

#include <QString>

namespace brevola {
namespace {

constexpr int kDecodeWidth = 1080;

struct Cache {
    std::optional<QString> reference;
    std::optional<QString> file;
    QImage image;  // decoded once per file
};

Cache& cache() {
    static Cache c;
    return c;
}

BackgroundFit fitOf(std::optional<qint64> stored) {
    if (stored == 1)
        return BackgroundFit::fill;
    if (stored == 2)
        return BackgroundFit::fitWidth;
    return BackgroundFit::contain;
}

}  // namespace

// For a 1000x500 image in a 400x600 area at the origin, fill gives 1200x600 at x = -400, and
// fitWidth gives 400x200 at y = 200. contain differs from fitWidth for tall images: 1000x2000
// becomes 300x600 at x = 50, where fitWidth gives 400x800 at y = -100.
QRect BackgroundImage::placeIn(const QRect& area) const {
    if (image.isNull() || area.isEmpty())
        return {};
    QSize size = image.size();
    switch (fit) {
        case BackgroundFit::fill:
            size.scale(area.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case BackgroundFit::fitWidth:
            size = QSize(area.width(), area.width() * image.height() / std::max(1, image.width()));
            break;
        case BackgroundFit::contain:
            size.scale(area.size(), Qt::KeepAspectRatio);
            break;
    }
    return QRect(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

std::optional<BackgroundImage> readBackgroundImage(SharedPreferencesService& prefs) {
    if (!prefs.isInitialized())
        return std::nullopt;
    const std::optional<QString> reference = prefs.imagePath();
    Cache& c = cache();
    if (!reference || reference != c.reference) {
        c.reference = reference;
        c.file = reference ? ImageStorage::file(*reference) : std::nullopt;
        c.image = QImage();
        if (c.file) {
            try {
                c.image = imageDecoding::decodeFitting(*c.file, QSize(kDecodeWidth, 1 << 14));
            } catch (const ImageDecodeError&) {
                c.image = QImage();  // not a picture: no background, the reference stays
            }
        }
    }
    if (!c.file) {
        // Forgetting the reference makes the next call look the file up again, which matters while
        // the image folder is still unknown.
        c.reference.reset();
        // A dangling reference goes, but never because the folder is not known yet.
        if (!ImageStorage::folder().isEmpty() && prefs.imagePath())
            async::fireAndForget(prefs.removeImagePath());
        return std::nullopt;
    }
    // An undecodable file stays cached with its null image, so it is not decoded again on each
    // read.
    if (c.image.isNull())
        return std::nullopt;
    return BackgroundImage{c.image, fitOf(prefs.imageFit())};
}

// Needed when the file behind an unchanged reference is replaced, since the cache compares
// references only.
void forgetBackgroundImage() {
    cache() = Cache{};
}

}  // namespace brevola
