#pragma once
// The system share sheet: hands a text or files to whatever the desktop offers for sharing.
// Both operations complete when the sheet has been closed; a sheet that cannot be shown
// throws ShareSheetError.

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace brevola {

class ShareSheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // `origin` is the on-screen rectangle the sheet is anchored at (global coordinates).
    virtual QCoro::Task<void> shareText(QString text, std::optional<QRect> origin) = 0;
    // `paths` are absolute file paths; `subject` titles the share where the target has one.
    virtual QCoro::Task<void> shareFiles(QStringList paths, QString subject,
                                         std::optional<QRect> origin) = 0;
};

}  // namespace brevola
