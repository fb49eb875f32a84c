/*
 * Checks the links DeepLinkService builds for tasks, lists and themes, and that sharing one passes
 * the link as text to the share sheet before an event is logged. The host and the analytics
 * observer are process-wide, so the fixture sets them for each test and removes them afterwards.
 * Expected links are spelled out in full because their encoding is part of the check: a space
 * becomes a plus sign, and characters such as & and % become percent escapes.
 */
#include "services/share/deep_link_service.h"
#include "services/analytics/analytics_service.h"

#include "media_test_support.h"
#include "platform/services/platform_exception.h"
#include "support/wait_for.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace brevola {
namespace {

class DeepLinkTest : public test::MediaServicesTest {
protected:
    DeepLinkTest() {
        DeepLinkService::setHost(QStringLiteral("share.example.test"));
        // Keeps just the screen name of each event, which is enough to check which shares were
        // logged and in what order.
        AnalyticsService::setObserver([this](const AnalyticsService::Event& e) {
            events << e.parameters.value(QStringLiteral("screen_name")).toString();
        });
    }
    ~DeepLinkTest() override {
        DeepLinkService::setHost(std::nullopt);
        // The observer captures this and must not outlive the fixture.
        AnalyticsService::setObserver({});
    }
    QStringList events;
};

TEST_F(DeepLinkTest, BuildsTheLinksWithTheirQueries) {
    ThemeModel theme;
    // The ampersand has to come out as %26, or it would end the name parameter early.
    theme.name = QStringLiteral("Sea & Sky");
    // Colours are written as unsigned decimal ARGB numbers: 0xFF4E5F8C becomes 4283326348, with
    // the opaque alpha in the top byte.
    theme.primaryColor = QColor::fromRgba(0xFF4E5F8C);
    theme.fontColor = QColor::fromRgba(0xFFFFF9F1);
    theme.background = QColor::fromRgba(0xFFFAF6F0);
    ThemeModel half = theme;
    // The unchanged theme is written with opacity=1.0 and no fontFamily; this copy shows a
    // fraction and the extra parameter.
    half.opacity = 0.85;
    half.fontFamily = QStringLiteral("Noto Sans");
    struct Case {
        QString link;
        QString expected;
    };
    // An empty title still gives "title=", while an empty text or item list leaves its parameter
    // out. List items are joined with a bar, which is encoded as %7C.
    const QList<Case> cases = {
        {DeepLinkService::taskLink(QString(), QStringLiteral("Buy bread")),
         QStringLiteral("https://share.example.test/share/task?title=Buy+bread")},
        {DeepLinkService::taskLink(QStringLiteral("50% off?"), QString()),
         QStringLiteral("https://share.example.test/share/task?title=&text=50%25+off%3F")},
        {DeepLinkService::listLink({QStringLiteral("a"), QStringLiteral("b|c")},
                                   QStringLiteral("L")),
         QStringLiteral("https://share.example.test/share/list?title=L&items=a%7Cb%7Cc")},
        {DeepLinkService::listLink({}, QString::fromUtf8("Ünï")),
         QStringLiteral("https://share.example.test/share/list?title=%C3%9Cn%C3%AF")},
        {DeepLinkService::themeLink(theme),
         QStringLiteral("https://share.example.test/share/theme?name=Sea+%26+Sky&primary=4283326348"
                        "&font=4294965745&bg=4294637296&opacity=1.0")},
        {DeepLinkService::themeLink(half),
         QStringLiteral("https://share.example.test/share/theme?name=Sea+%26+Sky&primary=4283326348"
                        "&font=4294965745&bg=4294637296&opacity=0.85&fontFamily=Noto+Sans")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.link, c.expected);
    }
}

TEST_F(DeepLinkTest, TheHostIsTheBuildSettingUnlessReplaced) {
    // Without a replacement, host() falls back to the value compiled in through the macro.
    DeepLinkService::setHost(std::nullopt);
    EXPECT_EQ(DeepLinkService::host(), QStringLiteral(BREVOLA_TEST_SHARE_LINK_HOST));
    EXPECT_TRUE(DeepLinkService::taskLink({}, {}).startsWith(
        QStringLiteral("https://") + QStringLiteral(BREVOLA_TEST_SHARE_LINK_HOST) +
        QStringLiteral("/")));
}

TEST_F(DeepLinkTest, SharesTheLinkTextThenLogsTheEvent) {
    const QRect origin(5, 5, 1, 1);
    test::waitFor(DeepLinkService::shareTask(origin, QString(), QStringLiteral("T")));
    // A missing origin is accepted; just the first of the three shares passes a rectangle.
    test::waitFor(
        DeepLinkService::shareList(std::nullopt, {QStringLiteral("x")}, QStringLiteral("L")));
    test::waitFor(DeepLinkService::shareTheme(std::nullopt, ThemeModel{}));
    ASSERT_EQ(shareSheet->shares.size(), 3);
    EXPECT_EQ(shareSheet->shares[0].text,
              DeepLinkService::taskLink(QString(), QStringLiteral("T")));
    EXPECT_EQ(shareSheet->shares[0].options.sharePositionOrigin, origin);
    EXPECT_EQ(shareSheet->shares[0].kind, fakes::FakeShareSheet::Share::Kind::text);
    EXPECT_EQ(events, (QStringList{QStringLiteral("share_task"), QStringLiteral("share_list"),
                                   QStringLiteral("share_theme")}));

    // The event is logged after the share sheet has succeeded, so an exception from the sheet
    // reaches the caller and the count stays at 3.
    shareSheet->fail = true;
    EXPECT_THROW(test::waitFor(DeepLinkService::shareTask(origin, QString(), QStringLiteral("T"))),
                 PlatformException);
    EXPECT_EQ(events.size(), 3) << "a failed share logs nothing";
}

}  // namespace
}  // namespace brevola
