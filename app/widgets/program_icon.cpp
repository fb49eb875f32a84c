/*
 * Picks the best image in the icon file for the wanted pixel size, then scales it to exactly that
 * size.
 */
#include "widgets/program_icon.h"

#include <QImageReader>

#include <cmath>

namespace brevola {

QImage programIcon(int logicalPx, qreal pixelRatio) {
    const int px = std::max(1, int(std::ceil(logicalPx * pixelRatio)));
    QImageReader reader(QStringLiteral(":/assets/brevola.ico"));
    QImage best;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        const bool covers = image.width() >= px;
        const bool bestCovers = !best.isNull() && best.width() >= px;
        // For 40 pixels among 16, 32, 48 and 256, the choice moves from 16 to 32 to 48 and stays
        // there; if none covers the size, the largest wins.
        if (best.isNull() || (covers && (!bestCovers || image.width() < best.width())) ||
            (!covers && !bestCovers && image.width() > best.width()))
            best = image;
    }
    if (best.isNull())
        return {};
    QImage icon = best.scaled(px, px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon.setDevicePixelRatio(pixelRatio);
    return icon;
}

}  // namespace brevola
