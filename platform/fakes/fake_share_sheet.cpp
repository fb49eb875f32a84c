#include "platform/fakes/fake_share_sheet.h"

namespace brevola::fakes {

QCoro::Task<void> FakeShareSheet::shareText(QString text, std::optional<QRect> origin) {
    requests.append(Request{text, {}, {}, origin});
    if (failWith) {
        throw ShareSheetError(failWith->toStdString());
    }
    co_return;
}

QCoro::Task<void> FakeShareSheet::shareFiles(QStringList paths, QString subject,
                                             std::optional<QRect> origin) {
    requests.append(Request{{}, paths, subject, origin});
    if (failWith) {
        throw ShareSheetError(failWith->toStdString());
    }
    co_return;
}

}  // namespace brevola::fakes
