#pragma once
// The system share sheet for texts, links and files.

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace brevola {

enum class ShareStatus { success, dismissed, unavailable };

struct ShareResult {
    ShareStatus status = ShareStatus::dismissed;
    // What the user shared to (for example "clipboard"), "" when unknown.
    QString raw;
    bool operator==(const ShareResult&) const = default;
};

struct ShareOptions {
    QString subject;
    // The rectangle (global coordinates) the sheet is anchored at; none: the window's centre.
    std::optional<QRect> sharePositionOrigin;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual QCoro::Task<ShareResult> shareText(QString text, ShareOptions options) = 0;
    // A link, not a text: the receiver may open it.
    virtual QCoro::Task<ShareResult> shareUri(QUrl uri, ShareOptions options) = 0;
    // Files by path, with an optional accompanying text.
    virtual QCoro::Task<ShareResult> shareFiles(QStringList paths, QString text,
                                                ShareOptions options) = 0;
};

}  // namespace brevola
