#pragma once
// A share sheet for tests: remembers every request and can be told to fail.

#include "platform/services/share_sheet.h"

#include <QList>

namespace brevola::fakes {

class FakeShareSheet : public ShareSheet {
public:
    struct Request {
        QString text;       // shareText
        QStringList paths;  // shareFiles
        QString subject;    // shareFiles
        std::optional<QRect> origin;
    };

    QCoro::Task<void> shareText(QString text, std::optional<QRect> origin) override;
    QCoro::Task<void> shareFiles(QStringList paths, QString subject,
                                 std::optional<QRect> origin) override;

    QList<Request> requests;
    // When set, every request throws ShareSheetError with this text (and is still recorded).
    std::optional<QString> failWith;
};

}  // namespace brevola::fakes
