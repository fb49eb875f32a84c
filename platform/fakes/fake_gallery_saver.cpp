/*
 * Answers gallery calls from the access and failSaves flags and records what was asked, so a test
 * sets the flags first and reads the records afterwards.
 */
#include "platform/fakes/fake_gallery_saver.h"

#include "platform/services/platform_exception.h"

namespace brevola::fakes {

QCoro::Task<bool> FakeGallerySaver::hasAccess() {
    co_return access;
}

QCoro::Task<bool> FakeGallerySaver::requestAccess() {
    ++accessRequests;
    co_return access;
}

QCoro::Task<QString> FakeGallerySaver::putImageBytes(QByteArray bytes, QString album,
                                                     QString name) {
    // Refused saves throw before the append, so saved holds successes only.
    if (failSaves || !access)
        throw PlatformException(QStringLiteral("gallery"), QStringLiteral("cannot save"));
    saved.append({bytes, album, name});
    co_return QStringLiteral("gallery:/") + album + QLatin1Char('/') + name;
}

QCoro::Task<bool> FakeGallerySaver::open() {
    ++opens;
    co_return true;
}

}  // namespace brevola::fakes
