/*
 * Saves pictures as files in album folders under one pictures folder and shows that folder on
 * request. putImageBytes() checks the names, detects the format from the bytes, makes the album
 * folder and writes the file, in that order, so bad input fails before anything is created on
 * disk. A successful save also records its album, which open() then shows.
 */
#include "plugins/linux_gallery_saver.h"

#include "platform/services/platform_exception.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace brevola::host {

namespace {

// Both kinds of slash are refused, and so is a null character, which would cut the name short in
// system calls.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

[[noreturn]] void fail(const QString& message) {
    throw PlatformException(QStringLiteral("gallery_save_failed"), message);
}

}  // namespace

LinuxGallerySaver::LinuxGallerySaver(QString picturesFolder,
                                     std::function<bool(const QString&)> opener)
    : _pictures(picturesFolder.isEmpty()
                    ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                    : std::move(picturesFolder)),
      _opener(opener ? std::move(opener) : [](const QString& folder) {
          return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
      }) {}

// The folder is made before it is tested, because one that does not exist is not writable. Asking
// for access can therefore create it.
QCoro::Task<bool> LinuxGallerySaver::hasAccess() {
    // A folder that can be made counts: the first save makes it.
    co_return !_pictures.isEmpty() && QDir().mkpath(_pictures) && QFileInfo(_pictures).isWritable();
}

QCoro::Task<bool> LinuxGallerySaver::requestAccess() {
    auto access = hasAccess();  // nothing to ask on the desktop
    co_return co_await std::move(access);
}

QCoro::Task<QString> LinuxGallerySaver::putImageBytes(QByteArray bytes, QString album,
                                                      QString name) {
    if (!isPlainName(album) || !isPlainName(name))
        fail(QStringLiteral("Not a plain album or file name."));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the content alone; the bytes are written unchanged, without decoding
    // or converting them.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        fail(QStringLiteral("The bytes are not an image."));
    const QString folder = QDir(_pictures).filePath(album);
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Cannot make the folder ") + folder);
    // Qt reports "jpeg", which becomes the usual "jpg": the name "cat" is saved as "cat.jpg".
    // Other formats keep Qt's name, as in "cat.png".
    const QString suffix = format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
    const QString path = QDir(folder).filePath(name + QLatin1Char('.') + suffix);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves an earlier picture of that name intact. A successful one replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
    _lastAlbum = folder;
    co_return path;
}

QCoro::Task<bool> LinuxGallerySaver::open() {
    // Before the first save there is no album to show, so the pictures folder itself is opened.
    co_return _opener(_lastAlbum.isEmpty() ? _pictures : _lastAlbum);
}

}  // namespace brevola::host
