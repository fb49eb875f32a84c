/*
 * Turns a task, a list or a theme into a web address and offers it through the platform's share
 * sheet. The three link builders each collect name and value pairs in a fixed order, and link()
 * encodes and joins them behind the current host. The share methods build the address first, then
 * hand it with an event to shareLink(), which does the waiting and the logging. The host is
 * process-wide state, read afresh for each link, so replacing it affects only links built
 * afterwards.
 */
#include "services/share/deep_link_service.h"

#include "services/analytics/analytics_service.h"
#include "services/media_platform.h"

#include <QList>
#include <QLocale>
#include <QPair>

#ifndef BREVOLA_SHARE_LINK_HOST
#error "BREVOLA_SHARE_LINK_HOST is a build setting of the app library"
#endif

namespace brevola {

namespace {

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other globals. Unset means the build setting applies.
std::optional<QString>& hostOverride() {
    static std::optional<QString> host;
    return host;
}

// A query component: UTF-8, everything but the unreserved characters percent-encoded, spaces
// as "+".
QString component(const QString& text) {
    // A plus sign in the text is already "%2B" at this point, so the replacement meets only
    // encoded spaces: "a b+c" becomes "a%20b%2Bc", then "a+b%2Bc".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return encoded;
}

// The path goes in unencoded, so callers must pass one that is already valid in an address; names
// and values are encoded here and must arrive raw.
QString link(const QString& path, const QList<QPair<QString, QString>>& query) {
    QString out = QStringLiteral("https://") + DeepLinkService::host() + path;
    for (qsizetype i = 0; i < query.size(); ++i) {
        out += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + component(query[i].first) +
               QLatin1Char('=') + component(query[i].second);
    }
    return out;
}

// Gives the 32-bit ARGB value in decimal, alpha in the top byte: opaque black, 0xFF000000, becomes
// "4278190080".
QString argbText(const QColor& color) {
    return QString::number(quint32(color.rgba()));
}

// The shortest text that reads back as the same double, always with a fractional part.
QString realText(double value) {
    // A value of 1 prints as "1" and gets ".0" appended, while 0.85 is left alone. Texts with an
    // exponent, infinities and NaN are excluded because the suffix would spoil them.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan"))) {
        text += QStringLiteral(".0");
    }
    return text;
}

// Arguments are taken by value because the coroutine can outlive the caller's own. An exception
// from the sheet leaves before the logging, so a failed share logs no event.
QCoro::Task<void> shareLink(QString url, std::optional<QRect> origin, ShareEvents event) {
    auto sheet = mediaPlatform().requireShareSheet();
    auto sharing = sheet->shareText(url, ShareOptions{QString(), origin});
    co_await std::move(sharing);
    auto logging = AnalyticsService::logScreen(event);
    co_await std::move(logging);
}

}  // namespace

QString DeepLinkService::host() {
    return hostOverride().value_or(QStringLiteral(BREVOLA_SHARE_LINK_HOST));
}

void DeepLinkService::setHost(std::optional<QString> host) {
    hostOverride() = std::move(host);
}

// The title is present even when empty; an empty text drops its parameter altogether.
QString DeepLinkService::taskLink(const QString& text, const QString& title) {
    QList<QPair<QString, QString>> query{{QStringLiteral("title"), title}};
    if (!text.isEmpty()) {
        query.append({QStringLiteral("text"), text});
    }
    return link(QStringLiteral("/share/task"), query);
}

QString DeepLinkService::listLink(const QStringList& items, const QString& title) {
    QList<QPair<QString, QString>> query{{QStringLiteral("title"), title}};
    if (!items.isEmpty()) {
        // The joined items are encoded as one value, so the separator itself is escaped: "a" and
        // "b" give "items=a%7Cb".
        query.append({QStringLiteral("items"), items.join(QLatin1Char('|'))});
    }
    return link(QStringLiteral("/share/list"), query);
}

QString DeepLinkService::themeLink(const ThemeModel& theme) {
    QList<QPair<QString, QString>> query{
        {QStringLiteral("name"), theme.name},
        {QStringLiteral("primary"), argbText(theme.primaryColor)},
        {QStringLiteral("font"), argbText(theme.fontColor)},
        {QStringLiteral("bg"), argbText(theme.background)},
        {QStringLiteral("opacity"), realText(theme.opacity)},
    };
    if (theme.fontFamily) {
        query.append({QStringLiteral("fontFamily"), *theme.fontFamily});
    }
    return link(QStringLiteral("/share/theme"), query);
}

QCoro::Task<void> DeepLinkService::shareTask(std::optional<QRect> origin, QString text,
                                             QString title) {
    return shareLink(taskLink(text, title), origin, ShareEvents::share_task);
}

QCoro::Task<void> DeepLinkService::shareList(std::optional<QRect> origin, QStringList items,
                                             QString title) {
    return shareLink(listLink(items, title), origin, ShareEvents::share_list);
}

QCoro::Task<void> DeepLinkService::shareTheme(std::optional<QRect> origin, ThemeModel theme) {
    return shareLink(themeLink(theme), origin, ShareEvents::share_theme);
}

AppLinksService& AppLinksService::instance() {
    static AppLinksService service;
    return service;
}

}  // namespace brevola
