/*
 * Picks the origin of an embed's picture by the prefix of its source, and asks ImageStorage only
 * about what no prefix claims.
 */
#include "services/images/note_embed_image_provider.h"

#include "services/images/image_storage.h"

namespace brevola {

const QByteArray& transparentPixelPng() {
    // 67 bytes: signature, IHDR 1×1 RGBA 8-bit, one IDAT of a filtered zero pixel, IEND.
    static const QByteArray pixel = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d494844520000000100000001080600"
        "00001f15c4890000000a49444154789c6300010000050001"
        "0d0a2db40000000049454e44ae426082");
    return pixel;
}

std::optional<EmbedImageSource> noteEmbedImageProvider(const QString& source) {
    if (source.startsWith(QLatin1String("assets/"))) {
        // ":/" makes it a Qt resource path: "assets/a.png" becomes ":/assets/a.png".
        return EmbedImageSource{EmbedImageSource::Kind::asset, QStringLiteral(":/") + source, {}};
    }
    if (source.startsWith(QLatin1String("http://")) ||
        source.startsWith(QLatin1String("https://")) || source.startsWith(QLatin1String("data:"))) {
        return std::nullopt;
    }
    // file() looks at the disk, so an unsafe reference and a missing file both end at the pixel
    // below.
    if (const auto path = ImageStorage::file(source)) {
        return EmbedImageSource{EmbedImageSource::Kind::file, *path, {}};
    }
    return EmbedImageSource{EmbedImageSource::Kind::memory, {}, transparentPixelPng()};
}

}  // namespace brevola
