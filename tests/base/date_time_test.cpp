#include "base/date_time.h"
#include "base/clock.h"
#include "support/printers.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using brevola::DateTime;
using brevola::DateTimeParseError;
using brevola::test::ScopedTimeZone;
using namespace std::chrono_literals;

namespace {

class DateTimeTest : public ::testing::Test {
protected:
    ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(DateTimeTest, FormatsIsoAndPlainText) {
    struct Case {
        DateTime value;
        const char* iso;
        const char* plain;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 5, 10, 20, 30, 123), "2024-03-05T10:20:30.123",
         "2024-03-05 10:20:30.123"},
        {DateTime(2024, 3, 5, 10, 20, 30, 123, 456), "2024-03-05T10:20:30.123456",
         "2024-03-05 10:20:30.123456"},
        {DateTime(2024, 3, 5, 10, 20, 30, 0, 7), "2024-03-05T10:20:30.000007",
         "2024-03-05 10:20:30.000007"},
        {DateTime::utc(2024, 3, 5), "2024-03-05T00:00:00.000Z", "2024-03-05 00:00:00.000Z"},
        {DateTime::utc(999, 1, 2, 3, 4, 5), "0999-01-02T03:04:05.000Z", "0999-01-02 03:04:05.000Z"},
        {DateTime::utc(5, 6, 7), "0005-06-07T00:00:00.000Z", "0005-06-07 00:00:00.000Z"},
        {DateTime::utc(-44, 3, 15), "-0044-03-15T00:00:00.000Z", "-0044-03-15 00:00:00.000Z"},
        {DateTime::utc(12345, 1, 1), "+012345-01-01T00:00:00.000Z", "12345-01-01 00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toIso8601String(), QString::fromLatin1(c.iso));
        EXPECT_EQ(c.value.toString(), QString::fromLatin1(c.plain));
    }
}

TEST_F(DateTimeTest, ParsesAcceptedForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    const Case cases[] = {
        {"2024-03-05T10:20:30.123", DateTime(2024, 3, 5, 10, 20, 30, 123)},
        {"2024-03-05 10:20:30.123", DateTime(2024, 3, 5, 10, 20, 30, 123)},
        {"2024-03-05T10:20:30.123456", DateTime(2024, 3, 5, 10, 20, 30, 123, 456)},
        {"2024-03-05T10:20:30.1", DateTime(2024, 3, 5, 10, 20, 30, 100)},
        {"2024-03-05T10:20:30,5", DateTime(2024, 3, 5, 10, 20, 30, 500)},
        // Past microseconds the digits are dropped: a value never moves past its text.
        {"2024-03-05T10:20:30.1234565", DateTime(2024, 3, 5, 10, 20, 30, 123, 456)},
        {"2024-03-05T10:20:30.9999999", DateTime(2024, 3, 5, 10, 20, 30, 999, 999)},
        {"2024-12-31T23:59:59.999999999Z", DateTime::utc(2024, 12, 31, 23, 59, 59, 999, 999)},
        {"2024-03-05T10:20:30", DateTime(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05T10:20", DateTime(2024, 3, 5, 10, 20)},
        {"2024-03-05T10", DateTime(2024, 3, 5, 10)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"20240305T102030", DateTime(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05T10:20:30Z", DateTime::utc(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05T10:20:30.123z", DateTime::utc(2024, 3, 5, 10, 20, 30, 123)},
        {"2024-03-05T10:20:30+02:00", DateTime::utc(2024, 3, 5, 8, 20, 30)},
        {"2024-03-05T10:20:30-0130", DateTime::utc(2024, 3, 5, 11, 50, 30)},
        {"2024-03-05T01:00:00+05", DateTime::utc(2024, 3, 4, 20)},
        {"2024-03-05 10:20:30 Z", DateTime::utc(2024, 3, 5, 10, 20, 30)},
        {"0999-01-02T03:04:05.000Z", DateTime::utc(999, 1, 2, 3, 4, 5)},
        {"-0044-03-15T00:00:00.000Z", DateTime::utc(-44, 3, 15)},
        {"+012345-01-01T00:00:00.000Z", DateTime::utc(12345, 1, 1)},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::tryParse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected)
            << c.text << " gave " << parsed->toIso8601String().toStdString();
        EXPECT_EQ(parsed->isUtc(), c.expected.isUtc()) << c.text;
    }
}

TEST_F(DateTimeTest, RejectsInvalidTexts) {
    const char* texts[] = {"",
                           "abc",
                           "2024",
                           "2024-3-05",
                           "2024-03-5",
                           "2024-13-01",
                           "2024-00-10",
                           "2023-02-29",
                           "2024-04-31",
                           "2024-03-05T",
                           "2024-03-05T24:00:00",
                           "2024-03-05T10:60",
                           "2024-03-05T10:20:61",
                           "2024-03-05T10:20:30.",
                           "2024-03-05T10:20:",
                           "2024-03-05T10:20:30+25:00",
                           "2024-03-05T10:20:30+02:",
                           "2024-03-05T10:20:30Zjunk",
                           " 2024-03-05",
                           "2024-03-05x10:20",
                           "05/03/2024"};
    for (const char* text : texts) {
        EXPECT_FALSE(DateTime::tryParse(QString::fromLatin1(text)).has_value()) << text;
    }
    try {
        DateTime::parse(QStringLiteral("05/03/2024"));
        FAIL() << "parse accepted a bad text";
    } catch (const DateTimeParseError& error) {
        EXPECT_STREQ(error.what(), "Invalid date-time text: \"05/03/2024\"");
    }
}

// Stored texts are read from their UTF-8 bytes: the same result as from the text, for every
// accepted and refused form, non-ASCII included.
TEST_F(DateTimeTest, ReadingUtf8BytesAgreesWithReadingTheText) {
    const QString texts[] = {
        QStringLiteral("2024-03-05T10:20:30.123"),
        QStringLiteral("2024-03-05 10:20:30.123456"),
        QStringLiteral("20240305T102030"),
        QStringLiteral("2024-03-05T10:20:30+02:00"),
        QStringLiteral("-0044-03-15T00:00:00.000Z"),
        QStringLiteral("2024-10-27T02:30:00.000"),
        QStringLiteral("2024-03-31T02:30:00.000"),
        QStringLiteral("2024-03-05"),
        QStringLiteral(""),
        QStringLiteral("2024-03-05T10:20:30Zjunk"),
        QStringLiteral("2024-03-05T10:20:30\u00e9"),
        QString::fromUtf8("2024-03-05T10:2\u00e90"),
        QString::fromUtf8("\uff12024-03-05"),
        QStringLiteral("05/03/2024"),
    };
    for (const QString& text : texts) {
        const QByteArray bytes = text.toUtf8();
        const auto fromBytes = DateTime::tryParseUtf8(bytes.constData(), bytes.size());
        const auto fromText = DateTime::tryParse(text);
        ASSERT_EQ(fromBytes.has_value(), fromText.has_value()) << text.toStdString();
        if (fromText) {
            EXPECT_EQ(*fromBytes, *fromText) << text.toStdString();
            EXPECT_EQ(fromBytes->isUtc(), fromText->isUtc()) << text.toStdString();
            EXPECT_EQ(fromBytes->timeZoneOffset(), fromText->timeZoneOffset())
                << text.toStdString();
        }
    }
}

// Zone offsets are remembered per instant: a change of TZ must still be seen at once.
TEST(DateTimeZoneTest, AChangedZoneIsSeenByTheNextConversion) {
    const QString text = QStringLiteral("2024-07-01T12:00:00.000");
    std::int64_t berlin = 0;
    {
        ScopedTimeZone zone{"Europe/Berlin"};
        berlin = DateTime::parse(text).microsecondsSinceEpoch();
        EXPECT_EQ(DateTime::parse(text).timeZoneOffset(), 2h);
    }
    {
        ScopedTimeZone zone{"America/New_York"};
        const DateTime there = DateTime::parse(text);
        EXPECT_EQ(there.timeZoneOffset(), -4h);
        EXPECT_EQ(there.microsecondsSinceEpoch() - berlin, std::int64_t(6) * 3600 * 1000000);
    }
    ScopedTimeZone zone{"Europe/Berlin"};
    EXPECT_EQ(DateTime::parse(text).microsecondsSinceEpoch(), berlin);
}

TEST_F(DateTimeTest, RoundTripsThroughText) {
    const DateTime values[] = {DateTime(2024, 3, 5, 10, 20, 30, 123, 456),
                               DateTime(2024, 7, 1, 0, 0, 0, 0, 1),
                               DateTime::utc(2024, 12, 31, 23, 59, 59, 999, 999),
                               DateTime(1, 1, 1),
                               DateTime::utc(1969, 12, 31, 23, 59, 59, 0, 5),
                               DateTime(2024, 10, 27, 2, 30)};  // ambiguous hour: the first one
    for (const auto& value : values) {
        EXPECT_EQ(DateTime::parse(value.toIso8601String()), value)
            << value.toIso8601String().toStdString();
        EXPECT_EQ(DateTime::parse(value.toString()), value) << value.toString().toStdString();
        EXPECT_EQ(
            DateTime::fromMicrosecondsSinceEpoch(value.microsecondsSinceEpoch(), value.isUtc()),
            value);
    }
}

TEST_F(DateTimeTest, FieldsWeekdayAndEpochValues) {
    const DateTime local(2024, 3, 5, 10, 20, 30, 123, 456);  // a Tuesday, CET (+1)
    EXPECT_EQ(local.year(), 2024);
    EXPECT_EQ(local.month(), 3);
    EXPECT_EQ(local.day(), 5);
    EXPECT_EQ(local.hour(), 10);
    EXPECT_EQ(local.minute(), 20);
    EXPECT_EQ(local.second(), 30);
    EXPECT_EQ(local.millisecond(), 123);
    EXPECT_EQ(local.microsecond(), 456);
    EXPECT_EQ(local.weekday(), DateTime::tuesday);
    EXPECT_EQ(local.timeZoneOffset(), 1h);
    EXPECT_EQ(local.microsecondsSinceEpoch(), 1709630430123456);
    EXPECT_EQ(local.millisecondsSinceEpoch(), 1709630430123);

    const DateTime utc = local.toUtc();
    EXPECT_TRUE(utc.isUtc());
    EXPECT_EQ(utc.hour(), 9);
    EXPECT_TRUE(utc.isAtSameMomentAs(local));
    EXPECT_NE(utc, local);  // same moment, different kind
    EXPECT_EQ(utc.toLocal(), local);

    const DateTime before = DateTime::fromMicrosecondsSinceEpoch(-1, true);
    EXPECT_EQ(before.toIso8601String(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
    EXPECT_EQ(before.millisecondsSinceEpoch(), -1);
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(0, true), DateTime());

    const struct {
        DateTime day;
        int weekday;
    } weekdays[] = {{DateTime::utc(2024, 1, 1), 1},
                    {DateTime::utc(2024, 3, 10), 7},
                    {DateTime::utc(1970, 1, 1), 4},
                    {DateTime::utc(1969, 12, 28), 7},
                    {DateTime::utc(2000, 2, 29), 2}};
    for (const auto& w : weekdays) {
        EXPECT_EQ(w.day.weekday(), w.weekday) << w.day.toIso8601String().toStdString();
    }
}

TEST_F(DateTimeTest, FieldsCarryOver) {
    EXPECT_EQ(DateTime::utc(2024, 13, 1), DateTime::utc(2025, 1, 1));
    EXPECT_EQ(DateTime::utc(2024, 3, 0), DateTime::utc(2024, 2, 29));
    EXPECT_EQ(DateTime::utc(2024, 0, 1), DateTime::utc(2023, 12, 1));
    EXPECT_EQ(DateTime::utc(2024, 1, 1, 25), DateTime::utc(2024, 1, 2, 1));
    EXPECT_EQ(DateTime::utc(2024, 1, 1, 0, 0, 0, 1000), DateTime::utc(2024, 1, 1, 0, 0, 1));
    EXPECT_THROW(DateTime::utc(400001), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticAndComparison) {
    const DateTime a = DateTime::utc(2024, 2, 28, 23, 0);
    EXPECT_EQ(a + 2h, DateTime::utc(2024, 2, 29, 1, 0));
    EXPECT_EQ(a - std::chrono::days(28), DateTime::utc(2024, 1, 31, 23, 0));
    EXPECT_EQ(a.addDays(2), DateTime::utc(2024, 3, 1, 23, 0));
    EXPECT_EQ(a.add(brevola::Duration(1)).microsecond(), 1);
    EXPECT_EQ(DateTime::utc(2024, 3, 1) - a, 25h);
    EXPECT_TRUE(a < a + 1us);
    EXPECT_TRUE(a.isBefore(a + 1us));
    EXPECT_TRUE((a + 1us).isAfter(a));
    EXPECT_EQ(a.compareTo(a + 1us), -1);
    EXPECT_EQ((a + 1us).compareTo(a), 1);
    EXPECT_EQ(a.compareTo(a.toLocal()), 0);
}

TEST_F(DateTimeTest, ArithmeticPastTheRangeThrows) {
    // Huge amounts would overflow 64 bits on the way; they are out of range instead.
    const DateTime utc = DateTime::utc(2024, 1, 1);
    const DateTime local(2024, 1, 1);
    const DateTime last = DateTime::fromMicrosecondsSinceEpoch(8'640'000'000'000'000'000, true);
    for (const DateTime& v : {utc, local}) {
        EXPECT_THROW(v.addDays(2'000'000'000), std::out_of_range);
        EXPECT_THROW(v.addDays(-2'000'000'000), std::out_of_range);
        EXPECT_THROW(v.addDays(100'000'000), std::out_of_range);
        EXPECT_THROW(v.add(brevola::Duration::max()), std::out_of_range);
        EXPECT_THROW(v.subtract(brevola::Duration::min()), std::out_of_range);
        EXPECT_THROW(v - brevola::Duration::max(), std::out_of_range);
    }
    EXPECT_THROW(last + 1us, std::out_of_range);
    EXPECT_EQ(last - std::chrono::days(1), DateTime::utc(275760, 9, 12));
    EXPECT_EQ(utc.addDays(-738'885), DateTime::utc(1, 1, 1));
}

TEST_F(DateTimeTest, LocalTimeAcrossDaylightSaving) {
    // Berlin springs forward at 02:00 on 2024-03-31 and falls back at 03:00 on 2024-10-27.
    const DateTime gap(2024, 3, 31, 2, 30);
    EXPECT_EQ(gap.hour(), 3);
    EXPECT_EQ(gap.minute(), 30);
    EXPECT_EQ(gap.toUtc(), DateTime::utc(2024, 3, 31, 1, 30));

    const DateTime ambiguous(2024, 10, 27, 2, 30);
    EXPECT_EQ(ambiguous.toUtc(), DateTime::utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(ambiguous.timeZoneOffset(), 2h);
    EXPECT_EQ((ambiguous + 1h).hour(), 2);  // the second 02:30
    EXPECT_EQ((ambiguous + 1h).timeZoneOffset(), 1h);

    // Calendar days keep the wall time; durations keep the length.
    const DateTime evening(2024, 3, 30, 22, 0);
    EXPECT_EQ(evening.addDays(1), DateTime(2024, 3, 31, 22, 0));
    EXPECT_EQ(evening.addDays(1) - evening, 23h);
    EXPECT_EQ((evening + 24h).hour(), 23);
}

TEST_F(DateTimeTest, RespectsTimeZoneChanges) {
    const DateTime instant = DateTime::utc(2024, 7, 1, 12);
    EXPECT_EQ(instant.toLocal().hour(), 14);
    {
        ScopedTimeZone newYork("America/New_York");
        EXPECT_EQ(instant.toLocal().hour(), 8);
        EXPECT_EQ(DateTime::parse(QStringLiteral("2024-07-01T08:00")), instant.toLocal());
    }
    ScopedTimeZone utc("UTC");
    EXPECT_EQ(instant.toLocal().hour(), 12);
    EXPECT_EQ(instant.toLocal().toIso8601String(), QStringLiteral("2024-07-01T12:00:00.000"));
}

TEST_F(DateTimeTest, NowComesFromTheClock) {
    brevola::FakeClock fake(DateTime::utc(2030, 5, 6, 7, 8, 9));
    const brevola::Clock* previous = brevola::Clock::setCurrent(&fake);
    EXPECT_EQ(DateTime::now(), DateTime::utc(2030, 5, 6, 7, 8, 9).toLocal());
    EXPECT_FALSE(DateTime::now().isUtc());
    fake.advance(90s);
    EXPECT_EQ(DateTime::now().toUtc(), DateTime::utc(2030, 5, 6, 7, 9, 39));
    brevola::Clock::setCurrent(previous);
    EXPECT_GT(DateTime::now().year(), 2020);
}

TEST_F(DateTimeTest, QDateTimeInterop) {
    const DateTime value(2024, 3, 5, 10, 20, 30, 123, 456);
    const QDateTime q = value.toQDateTime();
    EXPECT_EQ(q.toMSecsSinceEpoch(), value.millisecondsSinceEpoch());
    EXPECT_EQ(DateTime::fromQDateTime(q), DateTime(2024, 3, 5, 10, 20, 30, 123));
    EXPECT_TRUE(DateTime::fromQDateTime(value.toUtc().toQDateTime()).isUtc());
}

}  // namespace
