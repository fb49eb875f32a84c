#pragma once
// What the task and list screens do with the links of a parsed text: open a mail, a call
// or a web page in another program through the URL launcher. Nobody waits for the outcome.

#include "widgets/parsed_text.h"

#include <QUrl>

namespace brevola {

class LinkActions {
public:
    // The fragment by which a short link of the maps service is known (any link holding it is
    // opened by a program that is not a browser).
    static QString mapsShortLinkDomain();

    // The address and how it is opened, for a matched text of a kind.
    struct Launch {
        QUrl url;
        bool nonBrowser = false;
        bool operator==(const Launch&) const = default;
    };
    static Launch launchFor(ParsedType type, const QString& matched);

    static void open(ParsedType type, const QString& matched);
    // The three entries the screens attach, each in a style.
    static QList<MatchText> entries(const ParsedTextStyle& email, const ParsedTextStyle& phone,
                                    const ParsedTextStyle& url);
};

}  // namespace brevola
