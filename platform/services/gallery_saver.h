#pragma once
// Saves pictures to the user's picture gallery.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace brevola {

class GallerySaver {
public:
    virtual ~GallerySaver() = default;

    virtual QCoro::Task<bool> hasAccess() = 0;
    virtual QCoro::Task<bool> requestAccess() = 0;
    // Stores encoded image bytes under the album as `name` (the extension follows the bytes'
    // format); gives the stored file's path. Throws PlatformException on failure.
    virtual QCoro::Task<QString> putImageBytes(QByteArray bytes, QString album, QString name) = 0;
    // Shows the gallery in the system's picture viewer or file manager.
    virtual QCoro::Task<bool> open() = 0;
};

}  // namespace brevola
