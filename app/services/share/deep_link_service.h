#pragma once
// Share links: an HTTPS address on the product's web site whose path names the kind of record
// and whose query carries its content, handed as text to the share sheet. Sharing stores
// nothing. The site's host is a build setting (BREVOLA_SHARE_LINK_HOST).

#include "models/theme_model.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace brevola {

class DeepLinkService {
public:
    // Each opens the share sheet with the link, anchored at `origin`
    // (sharePositionOriginFromContext), waits for it, then logs its share event. Failures of
    // the share sheet reach the caller.
    static QCoro::Task<void> shareTask(std::optional<QRect> origin, QString text, QString title);
    static QCoro::Task<void> shareList(std::optional<QRect> origin, QStringList items,
                                       QString title);
    static QCoro::Task<void> shareTheme(std::optional<QRect> origin, ThemeModel theme);

    static QString taskLink(const QString& text, const QString& title);
    static QString listLink(const QStringList& items, const QString& title);
    static QString themeLink(const ThemeModel& theme);

    // The web site's host; the build setting unless replaced (tests, other builds).
    static QString host();
    static void setHost(std::optional<QString> host);
};

// The receiving side of links: started by the home frame, listens to nothing here.
class AppLinksService {
public:
    static AppLinksService& instance();
    void start() {}
    bool isListening() const { return _listening; }

private:
    bool _listening = false;
};

}  // namespace brevola
