/*
 * Turns a matched piece of text into an address and passes it to the URL launcher. entries()
 * supplies the handlers for parsed text, each of which calls open() with its type; open() asks
 * launchFor() for the address and the way to open it. launchFor() only computes its result, so it
 * can be checked without a launcher.
 */
#include "widgets/link_actions.h"

#include "base/async/fire_and_forget.h"
#include "platform/services/url_launcher.h"
#include "widgets/control_services.h"

#include <QRegularExpression>

namespace brevola {

QString LinkActions::mapsShortLinkDomain() {
    return QStringLiteral("maps.app");
}

LinkActions::Launch LinkActions::launchFor(ParsedType type, const QString& matched) {
    switch (type) {
        case ParsedType::email:
            return {QUrl(QStringLiteral("mailto:") + matched + QStringLiteral("?subject=&body=")),
                    false};
        case ParsedType::phone:
            return {QUrl(QStringLiteral("tel:") + matched), false};
        case ParsedType::url:
            break;
    }
    if (matched.contains(mapsShortLinkDomain()))
        return {QUrl(matched), true};
    const QString trimmed = matched.trimmed();
    // A link with a scheme of its own opens as it is ("https://www." in front would break it).
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    // The pattern needs "//" after the colon, so a host with a port, such as "host:8080", does not
    // pass for a link with a scheme.
    if (trimmed.startsWith(QLatin1String("https://")) || scheme.match(trimmed).hasMatch())
        return {QUrl(matched), false};
    if (trimmed.startsWith(QLatin1String("www.")))
        return {QUrl(QStringLiteral("https://") + matched), false};
    return {QUrl(QStringLiteral("https://www.") + matched), false};
}

void LinkActions::open(ParsedType type, const QString& matched) {
    // Without a registered launcher a tap does nothing.
    const std::shared_ptr<UrlLauncher> launcher = controlServices().urlLauncher;
    if (!launcher)
        return;
    const Launch launch = launchFor(type, matched);
    auto opening =
        launcher->launch(launch.url, launch.nonBrowser ? LaunchMode::externalNonBrowserApplication
                                                       : LaunchMode::externalApplication);
    async::fireAndForget(std::move(opening));
}

// The order is part of the contract: typeOf() in the link text layout turns an entry's index back
// into its type, so a new or moved entry has to be matched there.
QList<MatchText> LinkActions::entries(const ParsedTextStyle& email, const ParsedTextStyle& phone,
                                      const ParsedTextStyle& url) {
    return {
        {ParsedType::email, email,
         [](const QString& m) {
             open(ParsedType::email, m);
         }},
        {ParsedType::phone, phone,
         [](const QString& m) {
             open(ParsedType::phone, m);
         }},
        {ParsedType::url, url,
         [](const QString& m) {
             open(ParsedType::url, m);
         }},
    };
}

}  // namespace brevola
