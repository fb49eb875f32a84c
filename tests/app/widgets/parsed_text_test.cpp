/*
 * Checks how a text is cut into spans by a list of match entries, how those spans look and react
 * on a label, and which address a match opens. A span carries its text and the index of the entry
 * that serves it, or -1 for plain text. The cutting is tested through buildSpans without a widget;
 * activation, keyboard use and character formats need a ParsedText built after the theme is
 * published. The link cases compare the computed address with the launch the services record.
 */
#include "widgets/parsed_text.h"
#include "control_test_support.h"
#include "widgets/link_actions.h"

#include <QLabel>
#include <QTest>

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace brevola {
void PrintTo(const ParsedSpan& span, std::ostream* out) {
    *out << '"' << span.text.toStdString() << "\"/" << span.entry;
}
}  // namespace brevola

namespace {

// Entries with a kind but no style and no callback, enough for cutting a text. Their place in the
// list is the index the spans refer to.
QList<MatchText> entries(QList<ParsedType> kinds) {
    QList<MatchText> out;
    for (ParsedType k : kinds) out << MatchText{k, {}, {}};
    return out;
}

// Pins the length of each pattern, so an edit that adds or drops a character fails here.
TEST(ParsedText, PatternsAreTheFixedOnes) {
    EXPECT_EQ(ParsedText::patternFor(ParsedType::email).size(), 30);
    EXPECT_EQ(ParsedText::patternFor(ParsedType::phone).size(), 80);
    EXPECT_EQ(ParsedText::patternFor(ParsedType::url).size(), 95);
}

TEST(ParsedText, SpansOfTexts) {
    const auto all = entries({ParsedType::email, ParsedType::phone, ParsedType::url});
    struct Case {
        const char* name;
        QString text;
        QList<ParsedSpan> spans;
    };
    // With the order email, phone, url the matches carry 0, 1 and 2. A match keeps its plain
    // neighbours even when they are empty: the phone number fills its whole text and still gives
    // three spans. A text without a match gives one span, and so does the empty text.
    const Case cases[] = {
        {"an address between words",
         QStringLiteral("mail ann@example.com now"),
         {{QStringLiteral("mail "), -1},
          {QStringLiteral("ann@example.com"), 0},
          {QStringLiteral(" now"), -1}}},
        {"a phone number with a country code",
         QStringLiteral("+1 555-123-4567"),
         {{QString(), -1}, {QStringLiteral("+1 555-123-4567"), 1}, {QString(), -1}}},
        {"seven digits stay plain",
         QStringLiteral("call 555 1234"),
         {{QStringLiteral("call 555 1234"), -1}}},
        {"no match", QStringLiteral("nothing here"), {{QStringLiteral("nothing here"), -1}}},
        {"empty", QString(), {{QString(), -1}}},
        {"a web link",
         QStringLiteral("see www.example.org"),
         {{QStringLiteral("see "), -1}, {QStringLiteral("www.example.org"), 2}, {QString(), -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParsedText::buildSpans(c.text, all), c.spans);
    }
}

TEST(ParsedText, ALinkWithTenDigitsGoesToThePhoneEntryWhenItComesFirst) {
    const QString text = QStringLiteral("site.com/5551234567");
    // The text reads as a link and also holds ten digits in a row, so both kinds could claim it;
    // the order of the entries decides.
    const QList<ParsedSpan> phoneFirst =
        ParsedText::buildSpans(text, entries({ParsedType::phone, ParsedType::url}));
    // Plain spans carry -1, so this finds the first matched span, whatever plain text comes before
    // it.
    const auto urlMatch = std::find_if(phoneFirst.begin(), phoneFirst.end(),
                                       [](const ParsedSpan& s) { return s.entry >= 0; });
    ASSERT_NE(urlMatch, phoneFirst.end());
    EXPECT_EQ(urlMatch->entry, 0);  // the phone entry
}

TEST(ParsedText, ALaterEntryOfAKindServesItsMatchesAtTheFirstPlace) {
    int first = 0, second = 0;
    QList<MatchText> list{{ParsedType::email,
                           {},
                           [&](const QString&) {
                               ++first;
                           }},
                          {ParsedType::url, {}, {}},
                          {ParsedType::email, {}, [&](const QString&) {
                               ++second;
                           }}};
    publishTheme(lightTheme());
    ParsedText text(QStringLiteral("to bo@mail.io"), {}, list);
    ASSERT_EQ(text.spans().size(), 3);
    EXPECT_EQ(text.spans()[1].entry, 2);
    // The argument is the place of the span, not of the entry: span 1 is the address, and it is
    // served by entry 2. Entry 1 is the url entry, which has no callback.
    text.activate(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(ParsedText, LinksAreReachedFromTheKeyboard) {
    publishTheme(lightTheme());
    QString tapped;
    ParsedText text(QStringLiteral("write to ann@example.com"), {},
                    {{ParsedType::email, {}, [&](const QString& m) {
                          tapped = m;
                      }}});
    text.show();
    text.label()->setFocus();
    // With the focus in the label, Tab moves to the first link in its text and Return activates
    // that link.
    QTest::keyClick(text.label(), Qt::Key_Tab);
    QTest::keyClick(text.label(), Qt::Key_Return);
    EXPECT_EQ(tapped, QStringLiteral("ann@example.com"));
    // A screen reader gets the text as it was given, without the markup that makes the link.
    EXPECT_EQ(text.label()->accessibleName(), QStringLiteral("write to ann@example.com"));
}

TEST(ParsedText, TheTextKeepsItsLook) {
    publishTheme(lightTheme());
    QFont font = Themes::tokens().text(13);
    font.setStrikeOut(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    // Copied after strike-out, italic and spacing are set, so the link shares them and differs in
    // weight.
    QFont linkFont = font;
    linkFont.setBold(true);
    // Runs of spaces and something that looks like a tag: read as plain HTML, the spaces would
    // collapse and the <b> would vanish.
    const QString typed = QStringLiteral("buy   milk <b>  at ann@example.com");
    ParsedText text(typed, {font, Qt::darkGreen},
                    {{ParsedType::email, {linkFont, Qt::blue, true}, [](const QString&) {
                      }}});
    // What the label shows, read back as it reads its text.
    QTextDocument shown;
    shown.setHtml(text.label()->text());
    EXPECT_EQ(shown.toPlainText(), typed);
    // A cursor reports the format of the character before it. Position 2 therefore reads the "u"
    // of "buy", and position 22 the last "n" of "ann", which starts at 19: one sample in the plain
    // text, one in the link.
    for (const int at : {2, 22}) {
        QTextCursor cursor(&shown);
        cursor.setPosition(at);
        const QTextCharFormat f = cursor.charFormat();
        EXPECT_TRUE(f.fontStrikeOut()) << at;
        EXPECT_TRUE(f.fontItalic()) << at;
        EXPECT_EQ(f.fontLetterSpacingType(), QFont::AbsoluteSpacing) << at;
        EXPECT_DOUBLE_EQ(f.fontLetterSpacing(), 2) << at;
    }
    QTextCursor link(&shown);
    // Two places past the start of the address, so the character before the cursor is surely
    // inside the link and not the space ahead of it.
    link.setPosition(typed.indexOf(QStringLiteral("ann")) + 2);
    EXPECT_TRUE(link.charFormat().fontUnderline());
    EXPECT_GE(link.charFormat().fontWeight(), QFont::Bold);
}

TEST(LinkActions, WhatEachKindOpens) {
    struct Case {
        ParsedType type;
        QString matched;
        QString url;
        bool nonBrowser;
    };
    const Case cases[] = {
        {ParsedType::email, QStringLiteral("a@b.io"),
         QStringLiteral("mailto:a@b.io?subject=&body="), false},
        {ParsedType::phone, QStringLiteral("+1 555-123-4567"),
         QStringLiteral("tel:+1 555-123-4567"), false},
        {ParsedType::url, QStringLiteral("www.example.org"),
         QStringLiteral("https://www.example.org"), false},
        {ParsedType::url, QStringLiteral("example.org"), QStringLiteral("https://www.example.org"),
         false},
        {ParsedType::url, QStringLiteral("https://example.org/a"),
         QStringLiteral("https://example.org/a"), false},
        {ParsedType::url, QStringLiteral("http://example.org"),
         QStringLiteral("http://example.org"), false},
        {ParsedType::url, QStringLiteral("https://maps.app.goo.gl/xyz"),
         QStringLiteral("https://maps.app.goo.gl/xyz"), true},
    };
    ScopedControlServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matched.toStdString());
        const LinkActions::Launch launch = LinkActions::launchFor(c.type, c.matched);
        // Both sides go through QUrl, so the spaces in the phone number are parsed the same way
        // before they are compared.
        EXPECT_EQ(launch.url, QUrl(c.url));
        EXPECT_EQ(launch.nonBrowser, c.nonBrowser);
        LinkActions::open(c.type, c.matched);
        // The launch is recorded only once pending events have run.
        QCoreApplication::processEvents();
        ASSERT_FALSE(services.urls->launches.isEmpty());
        // The services live through the whole loop and the list of launches grows, so this case's
        // launch is the last one.
        EXPECT_EQ(services.urls->launches.last().second,
                  c.nonBrowser ? LaunchMode::externalNonBrowserApplication
                               : LaunchMode::externalApplication);
    }
}

}  // namespace
