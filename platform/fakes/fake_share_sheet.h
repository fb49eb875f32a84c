#pragma once
// The share sheet for tests: records what was shared and answers the set result.

#include "platform/services/share_sheet.h"

#include <QList>

namespace brevola::fakes {

class FakeShareSheet : public ShareSheet {
public:
    struct Share {
        enum class Kind { text, uri, files } kind = Kind::text;
        QString text;       // the text, the link, or the files' accompanying text
        QStringList paths;  // files only
        ShareOptions options;
    };

    QList<Share> shares;
    ShareResult result{ShareStatus::success, {}};
    bool fail = false;  // every share throws PlatformException

    QCoro::Task<ShareResult> shareText(QString text, ShareOptions options) override;
    QCoro::Task<ShareResult> shareUri(QUrl uri, ShareOptions options) override;
    QCoro::Task<ShareResult> shareFiles(QStringList paths, QString text,
                                        ShareOptions options) override;

private:
    ShareResult answer(Share share);
};

}  // namespace brevola::fakes
