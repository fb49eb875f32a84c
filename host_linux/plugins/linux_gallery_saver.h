#pragma once
// The picture gallery of the Linux desktop: the user's picture folder (XDG Pictures), one
// sub-folder per album.

#include "platform/services/gallery_saver.h"

#include <functional>

namespace brevola::host {

class LinuxGallerySaver : public GallerySaver {
public:
    // picturesFolder: empty for the user's picture folder; opener shows a folder (tests record).
    explicit LinuxGallerySaver(QString picturesFolder = {},
                               std::function<bool(const QString&)> opener = nullptr);

    QCoro::Task<bool> hasAccess() override;
    QCoro::Task<bool> requestAccess() override;
    // Refuses an album or name that is empty, "." or "..", or holds a path separator, so that
    // nothing is written outside the album.
    QCoro::Task<QString> putImageBytes(QByteArray bytes, QString album, QString name) override;
    QCoro::Task<bool> open() override;

private:
    QString _pictures;
    QString _lastAlbum;
    std::function<bool(const QString&)> _opener;
};

}  // namespace brevola::host
