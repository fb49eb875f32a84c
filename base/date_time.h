#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace brevola {

// Durations are microsecond counts; std::chrono's hours/days convert to it implicitly.
using Duration = std::chrono::microseconds;

// Thrown by DateTime::parse for a text that is not an ISO-8601 date-time.
class DateTimeParseError : public std::invalid_argument {
public:
    explicit DateTimeParseError(const QString& text);
};

// A point in time held with microsecond precision, either as a UTC value or as a value of
// the system's local time zone (TZ is respected). Stored texts are ISO-8601 as
// "2024-03-05T10:20:30.123": three fraction digits, six when microseconds are set, "Z" for
// UTC values and no offset for local ones. QDateTime keeps only milliseconds, hence this type.
class DateTime {
public:
    static constexpr int monday = 1;
    static constexpr int tuesday = 2;
    static constexpr int wednesday = 3;
    static constexpr int thursday = 4;
    static constexpr int friday = 5;
    static constexpr int saturday = 6;
    static constexpr int sunday = 7;

    // The epoch, as a UTC value.
    DateTime() = default;

    // A local value from its fields. Fields out of range carry over (month 13 is January of
    // the next year, day 0 the last day of the previous month). A wall time that the local
    // zone skips (a DST gap) moves forward by the gap; an ambiguous one takes the earlier
    // instant. Throws std::out_of_range beyond +-100,000,000 days from the epoch.
    explicit DateTime(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                      int second = 0, int millisecond = 0, int microsecond = 0);

    // The same, as a UTC value.
    static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0, int microsecond = 0);

    // The current time through the process clock (see Clock), as a local value.
    static DateTime now();

    static DateTime fromMillisecondsSinceEpoch(std::int64_t ms, bool isUtc = false);
    static DateTime fromMicrosecondsSinceEpoch(std::int64_t us, bool isUtc = false);

    // Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss.ffffff" or with a blank for "T"; minutes,
    // seconds and the fraction (any number of digits, those past microseconds dropped) are
    // optional, and so are "Z" or an offset "+hh:mm" / "+hhmm" / "+hh", which give a UTC value.
    // Without a zone the value is local. The compact form "20240305T102030" is read too.
    static std::optional<DateTime> tryParse(const QString& text);
    // The same over UTF-8 bytes (a stored text read in place).
    static std::optional<DateTime> tryParseUtf8(const char* text, qsizetype size);
    static DateTime parse(const QString& text);  // throws DateTimeParseError

    // Interop with Qt's widgets and formatting (milliseconds only).
    static DateTime fromQDateTime(const QDateTime& value);
    QDateTime toQDateTime() const;

    static int daysInMonth(int year, int month);

    bool isUtc() const { return _utc; }
    DateTime toUtc() const;
    DateTime toLocal() const;
    Duration timeZoneOffset() const { return std::chrono::seconds(_offsetSeconds); }

    std::int64_t millisecondsSinceEpoch() const;
    std::int64_t microsecondsSinceEpoch() const { return _us; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const;
    int weekday() const;  // ISO: 1 Monday .. 7 Sunday

    // Throw std::out_of_range when the result leaves the range.
    DateTime add(Duration d) const;
    DateTime subtract(Duration d) const;
    // Moves by calendar days keeping the wall time (a local value stays at 10:00 across DST).
    // Throws std::out_of_range when the result leaves the range.
    DateTime addDays(int days) const;
    // this - other.
    Duration difference(const DateTime& other) const { return Duration(_us - other._us); }

    bool isBefore(const DateTime& other) const { return _us < other._us; }
    bool isAfter(const DateTime& other) const { return _us > other._us; }
    bool isAtSameMomentAs(const DateTime& other) const { return _us == other._us; }
    int compareTo(const DateTime& other) const { return _us < other._us ? -1 : (_us > other._us); }

    // Equal means the same instant and the same kind (local or UTC); ordering is by instant.
    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a._us == b._us && a._utc == b._utc;
    }
    friend std::weak_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._us <=> b._us;
    }
    friend DateTime operator+(const DateTime& a, Duration d) { return a.add(d); }
    friend DateTime operator-(const DateTime& a, Duration d) { return a.subtract(d); }
    friend Duration operator-(const DateTime& a, const DateTime& b) { return a.difference(b); }

    QString toIso8601String() const;
    // The plain text form: a blank in place of "T".
    QString toString() const;

private:
    DateTime(std::int64_t us, bool utc, int offsetSeconds)
        : _us(us), _utc(utc), _offsetSeconds(offsetSeconds) {}
    static DateTime fromWallMicroseconds(std::int64_t wallUs, bool utc);
    std::int64_t wallMicroseconds() const { return _us + std::int64_t(_offsetSeconds) * 1000000; }
    QString format(QChar separator, bool isoYear) const;

    std::int64_t _us = 0;  // instant, since the epoch
    bool _utc = true;
    int _offsetSeconds = 0;  // local zone's offset at this instant; 0 for UTC
};

inline size_t qHash(const DateTime& value, size_t seed = 0) {
    return qHashMulti(seed, value.microsecondsSinceEpoch(), value.isUtc());
}

}  // namespace brevola
