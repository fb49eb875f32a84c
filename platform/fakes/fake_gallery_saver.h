#pragma once
// The picture gallery for tests: keeps the saved pictures in memory.

#include "platform/services/gallery_saver.h"

#include <QList>

namespace brevola::fakes {

class FakeGallerySaver : public GallerySaver {
public:
    struct Saved {
        QByteArray bytes;
        QString album;
        QString name;
    };

    bool access = true;      // what hasAccess/requestAccess answer
    bool failSaves = false;  // putImageBytes throws PlatformException
    QList<Saved> saved;
    int accessRequests = 0;
    int opens = 0;

    QCoro::Task<bool> hasAccess() override;
    QCoro::Task<bool> requestAccess() override;
    QCoro::Task<QString> putImageBytes(QByteArray bytes, QString album, QString name) override;
    QCoro::Task<bool> open() override;
};

}  // namespace brevola::fakes
