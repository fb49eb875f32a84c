#include "helpers/collection_paths.h"
#include "helpers/color_extensions.h"
#include "helpers/locale_formats.h"
#include "helpers/string_extensions.h"
#include "process_wide.h"
#include "tests/support/fake_clock_fixture.h"
#include "tests/support/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

TEST(ColorHelpers, HexTextsAndArgbValues) {
    struct Case {
        std::optional<QString> text;
        std::optional<quint32> argb;
    };
    const Case cases[] = {
        {QString("#112233"), 0xFF112233},   {QString("80112233"), 0x80112233},
        {QString("#80112233"), 0x80112233}, {QString(" 112233 "), 0xFF112233},
        {QString("abc"), 0xFF000ABC},  // short forms are not expanded
        {QString("11223g"), std::nullopt},  {QString("0x112233"), std::nullopt},
        {QString(""), std::nullopt},        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto color = ColorExtensions::fromHex(c.text);
        ASSERT_EQ(color.has_value(), c.argb.has_value()) << c.text.value_or("<none>").toStdString();
        if (color) {
            EXPECT_EQ(ColorExtensions::getValue(*color), *c.argb);
        }
    }
    EXPECT_EQ(ColorExtensions::getValue(QColor::fromRgbF(1.0f, 0.5f, 0.0f, 1.0f)), 0xFFFF8000u);
    EXPECT_EQ(colorToHex(QColor::fromRgba(0x80112233)), "80112233");
    EXPECT_DOUBLE_EQ(ColorExtensions::contrastWith(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ColorExtensions::contrastWith(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ColorExtensions::contrastWith(Qt::red, Qt::red), 1.0);
}

class DaysRemainingTest : public test::FakeClockTest {};

TEST_F(DaysRemainingTest, CountsCalendarDaysFromToday) {
    test::ScopedTimeZone zone("Europe/Berlin");
    clock.set(DateTime(2024, 3, 30, 15, 0));
    const QList<QPair<QString, int>> cases{
        {"", 0},
        {"30/03/2024", 0},
        {"31/03/2024", 1},
        // Summer time starts on 31 March: two days apart are only 47 hours, still two days;
        // and autumn's day of 25 hours is one.
        {"01/04/2024", 2},
        {"02/04/2024", 3},
        {"27/10/2024", 211},
        {"28/10/2024", 212},
        {"29/03/2024", 0},
        {"31/02/2024", 0},
        {"tomorrow", 0},
    };
    for (const auto& [text, days] : cases) {
        EXPECT_EQ(StringExtensions::daysRemaining(text), days) << text.toStdString();
    }
}

TEST(LocaleFormats, TheLanguagePreferenceDecidesTheDisplayLocale) {
    QString preference;
    auto installs =
        std::make_unique<ProcessWideInstalls>(ProcessWide{.displayLocale = [&preference] {
            return preference;
        }});
    const DateTime day(2024, 3, 5, 14, 7);
    struct Case {
        const char* preference;
        const char* locale;
        const char* date;
    };
    const Case cases[] = {
        {"en", "en_GB", "05/03/2024"},
        {"en_US", "en_US", "3/5/2024"},
        {"de", "de", "5.3.2024"},
    };
    for (const Case& c : cases) {
        preference = c.preference;
        EXPECT_EQ(displayDateLocale(), c.locale);
        EXPECT_EQ(ddMMyyyy(day), c.date) << c.preference;
    }
    preference = "de";
    EXPECT_EQ(formatDateTime(day), "5.3.2024 14:07");
    preference = "en_US";
    EXPECT_EQ(localeTimeFormat().format(day), QString::fromUtf8("2:07\u202FPM"));
    installs.reset();
    EXPECT_EQ(displayDateLocale(), "en_GB");
}

TEST(CollectionPathsTest, PerUserCollectionsFollowTheSignedInUser) {
    std::optional<QString> uid;
    ProcessWideInstalls installs({.currentUser = [&uid] {
        return uid;
    }});
    EXPECT_FALSE(CollectionPaths::tasksCollection().has_value());
    EXPECT_EQ(CollectionPaths::collaborationsCollection(), "collaborations");
    uid = "u1";
    EXPECT_FALSE(CollectionPaths::tasksCollection().has_value());  // not reloaded yet
    CollectionPaths::reloadUserAndCollections();
    EXPECT_EQ(CollectionPaths::user(), QString("u1"));
    EXPECT_EQ(CollectionPaths::tasksCollection(), QString("tasks/u1/allTasks"));
    EXPECT_EQ(CollectionPaths::themesCollection(), QString("themes/u1/allThemes"));
    uid = "u1/../u2";
    CollectionPaths::reloadUserAndCollections();
    EXPECT_FALSE(CollectionPaths::eventsCollection().has_value());
}

}  // namespace
}  // namespace brevola
