/*
 * Computes a centred crop frame in fractions and performs the crop on the global thread pool.
 * cropImageToFile fixes the target path first; its worker probes the size, turns the fractions
 * into pixels, decodes that region and saves it.
 */
#include "services/images/image_crop.h"

#include "base/async/worker.h"
#include "base/clock.h"
#include "base/standard_paths.h"
#include "services/images/image_decoding.h"

#include <QDir>
#include <QImage>
#include <QThreadPool>

namespace brevola {

QRectF initialCropFrame(QSizeF picture, double aspect) {
    if (aspect <= 0 || picture.isEmpty()) {
        return QRectF(0, 0, 1, 1);
    }
    // In fractions: a frame of aspect a covers w × h of the picture with w·W ÷ (h·H) = a.
    const double pictureAspect = picture.width() / picture.height();
    double w = 1, h = 1;
    if (aspect > pictureAspect) {
        // A frame wider than the picture keeps the full width: aspect 2 on 400 × 400 gives h = 0.5
        // and the frame (0, 0.25, 1, 0.5).
        h = pictureAspect / aspect;
    } else {
        w = aspect / pictureAspect;
    }
    return QRectF((1 - w) / 2, (1 - h) / 2, w, h);
}

QCoro::Task<QString> cropImageToFile(QString source, QRectF fraction, ImageCropOptions options) {
    const QString folder = StandardPaths::temporary();
    const QString target = folder + QStringLiteral("/crop_") +
                           QString::number(Clock::current().nowMicrosecondsSinceEpoch() / 1000) +
                           QStringLiteral(".png");
    auto work = [source, fraction, options, folder, target] {
        const QSize size = imageDecoding::probe(source);
        const QRectF unit = fraction.intersected(QRectF(0, 0, 1, 1));
        // For 800 × 600, the fractions (0.25, 0, 0.5, 1) give x 200, y 0 and 400 × 600 pixels. The
        // minimum of 1 keeps a thin sliver from rounding to nothing.
        const QRect region(qRound(unit.x() * size.width()), qRound(unit.y() * size.height()),
                           std::max(1, qRound(unit.width() * size.width())),
                           std::max(1, qRound(unit.height() * size.height())));
        // A limit of zero or less would make the bounds empty, so it becomes 1.
        const int side = std::max(1, options.maxSide);
        const QImage image = imageDecoding::decodeRegion(source, region, QSize(side, side));
        QDir().mkpath(folder);
        if (!image.save(target, "PNG")) {
            throw ImageDecodeError("cannot write the cropped picture " + target.toStdString());
        }
        return target;
    };
    co_return co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(work));
}

}  // namespace brevola
