/*
 * Turns calendar fields, epoch counts and text into a range-checked count of microseconds since
 * 1970, and back. Fields and text first become a wall time, counted as though the clock showed
 * UTC; fromWallMicroseconds then finds the instant, asking the local zone unless the value is UTC.
 * The getters and format go the other way and split the wall time into day and time of day. Zone
 * offsets pass through a per-thread cache whose entries lapse once TZ changes. Values out of range
 * throw std::out_of_range, except from the tryParse functions, which return nullopt.
 */
#include "base/date_time.h"

#include "base/civil_date.h"
#include "base/clock.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace brevola {

namespace {

constexpr std::int64_t usPerSecond = 1000000;
constexpr std::int64_t usPerDay = 86400 * usPerSecond;
// The same range as the platform the stored data comes from: +-100,000,000 days.
constexpr std::int64_t maxUs = 100000000LL * usPerDay;

using civil::civilFromDays;
using civil::daysFromCivil;
using civil::floorDiv;
using civil::floorMod;
using Civil = civil::Date;

// Re-reads the zone only when TZ changed: with TZ unset, every tzset() reloads the zone file,
// which made reading thousands of stored dates take seconds. Returns the zone's generation,
// which changes whenever the zone was re-read.
std::uint64_t refreshZoneIfChanged() {
    static std::mutex mutex;
    static bool known = false;
    static bool lastUnset = true;
    static std::string last;
    static std::uint64_t generation = 0;
    const char* tz = std::getenv("TZ");
    const std::lock_guard lock(mutex);
    // The first call falls through because known is still false, so generation 0 is never handed
    // out and can mark an unused cache entry.
    if (known && lastUnset == (tz == nullptr) && (tz == nullptr || last == tz)) {
        return generation;
    }
    tzset();
    known = true;
    lastUnset = tz == nullptr;
    last = tz == nullptr ? std::string() : std::string(tz);
    return ++generation;
}

// Offset of the system's local zone at an instant, in seconds east of UTC. The zone only
// changes with its generation, so recent answers are remembered per thread: stored rows
// repeat the same few days, and each local conversion asks for up to five instants.
int localOffsetAt(std::int64_t epochSeconds, std::uint64_t generation) {
    struct Entry {
        std::uint64_t generation = 0;  // 0: empty (generations start at 1)
        std::int64_t seconds = 0;
        int offset = 0;
    };
    constexpr std::size_t kEntries = 1024;
    thread_local std::array<Entry, kEntries> memo{};
    const std::uint64_t key = std::uint64_t(epochSeconds);
    // Midnights lie 86400 seconds apart, a multiple of 128, so the low bits alone would spread
    // them over just 8 of the 1024 slots. The shifts mix in higher bits.
    Entry& entry = memo[std::size_t((key ^ (key >> 17) ^ (key >> 31)) % kEntries)];
    // Both must match: different instants can share a slot, where the later one overwrites the
    // earlier, and a re-read zone makes its old entries miss.
    if (entry.generation == generation && entry.seconds == epochSeconds) {
        return entry.offset;
    }
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // A failed conversion counts as offset 0 and is not stored, so the next request for this
    // instant tries again.
    if (!localtime_r(&t, &tm)) {
        return 0;
    }
    entry = {generation, epochSeconds, static_cast<int>(tm.tm_gmtoff)};
    return entry.offset;
}

int localOffsetAt(std::int64_t epochSeconds) {
    return localOffsetAt(epochSeconds, refreshZoneIfChanged());
}

// An instant in epoch seconds, paired with the offset in force there, so that the caller need not
// look it up again.
struct LocalInstant {
    std::int64_t seconds;
    int offset;
};

// The instant whose local wall time is wallSeconds, with the zone's offset there. Gaps move
// forward, overlaps take the earlier instant. Assumes at most one transition within a day
// either side.
LocalInstant localWallToEpochSeconds(std::int64_t wallSeconds) {
    const std::uint64_t generation = refreshZoneIfChanged();
    // The wall time is used here as if it were UTC, which is wrong by the zone's offset. A full
    // day either way outweighs that error, so the two probes still lie on both sides of a nearby
    // transition.
    const int before = localOffsetAt(wallSeconds - 86400, generation);
    const int after = localOffsetAt(wallSeconds + 86400, generation);
    const std::int64_t t1 = wallSeconds - before;
    if (before == after) {
        // Both candidates are the same instant: whether or not it is valid, it is the answer.
        return {t1, localOffsetAt(t1, generation)};
    }
    const std::int64_t t2 = wallSeconds - after;
    const int at1 = localOffsetAt(t1, generation);
    const int at2 = localOffsetAt(t2, generation);
    const bool valid1 = at1 == before;
    const bool valid2 = at2 == after;
    // When clocks go back from +2 h to +1 h at 01:00 UTC, 02:30 is shown twice: t1 is 00:30 UTC
    // and t2 is 01:30 UTC. Each has the offset it was computed with, so both are valid and the
    // earlier is taken.
    if (valid1 && valid2) {
        return t1 <= t2 ? LocalInstant{t1, at1} : LocalInstant{t2, at2};
    }
    // When clocks go forward from +1 h to +2 h at 01:00 UTC, 02:30 is never shown. t1 is 01:30
    // UTC, where +2 h already holds, and t2 is 00:30 UTC, where +1 h still holds. Neither is
    // valid, so t1 is returned and reads 03:30.
    if (valid2) {
        return {t2, at2};
    }
    // Valid only with the earlier offset, or a gap: with the earlier offset the instant lies
    // past the transition, which is the wall time moved forward by the gap.
    return {t1, at1};
}

// Fields outside their usual ranges carry over: month 14 is February of the next year, month 0 is
// December of the year before, and day 0 is the last day of the previous month. A caller that must
// refuse such fields has to check them first, as parseWall does.
std::int64_t fieldsToWallUs(std::int64_t year, std::int64_t month, std::int64_t day,
                            std::int64_t hour, std::int64_t minute, std::int64_t second,
                            std::int64_t ms, std::int64_t us) {
    const std::int64_t m0 = month - 1;
    year += floorDiv(m0, 12);
    const int m = int(floorMod(m0, 12)) + 1;
    // Keeps the 64-bit day arithmetic in daysFromCivil far from overflow; the exact limit is
    // checked later, on the microseconds.
    if (year > 400000 || year < -400000) {
        throw std::out_of_range("DateTime: year out of range");
    }
    const __int128 days = __int128(daysFromCivil(year, m, 1)) + (day - 1);
    const __int128 total = days * usPerDay + __int128(hour) * 3600 * usPerSecond +
                           __int128(minute) * 60 * usPerSecond + __int128(second) * usPerSecond +
                           __int128(ms) * 1000 + us;
    // The two spare days leave room for a zone offset that is yet to be applied: a wall time just
    // past the limit can still name an instant within it. The final checkRange decides.
    if (total > maxUs + 2 * usPerDay || total < -maxUs - 2 * usPerDay) {
        throw std::out_of_range("DateTime: value out of range");
    }
    return static_cast<std::int64_t>(total);
}

// Takes 128 bits so that callers can test a sum before narrowing it. Both end values are allowed.
void checkRange(__int128 us) {
    if (us > maxUs || us < -maxUs) {
        throw std::out_of_range("DateTime: value out of range");
    }
}

}  // namespace

DateTimeParseError::DateTimeParseError(const QString& text)
    : std::invalid_argument(
          QStringLiteral("Invalid date-time text: \"%1\"").arg(text.left(200)).toStdString()) {}

DateTime DateTime::fromWallMicroseconds(std::int64_t wallUs, bool utc) {
    if (utc) {
        checkRange(wallUs);
        return DateTime(wallUs, true, 0);
    }
    // Rounds down, so the fraction is never negative: -1 us becomes second -1 with fraction
    // 999999. Only whole seconds go through the zone lookup, and the fraction is added back
    // afterwards.
    const std::int64_t wallSeconds = floorDiv(wallUs, usPerSecond);
    const std::int64_t fraction = wallUs - wallSeconds * usPerSecond;
    const LocalInstant instant = localWallToEpochSeconds(wallSeconds);
    const std::int64_t us = instant.seconds * usPerSecond + fraction;
    checkRange(us);
    return DateTime(us, false, instant.offset);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   int microsecond) {
    *this = fromWallMicroseconds(
        fieldsToWallUs(year, month, day, hour, minute, second, millisecond, microsecond), false);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second,
                       int millisecond, int microsecond) {
    return fromWallMicroseconds(
        fieldsToWallUs(year, month, day, hour, minute, second, millisecond, microsecond), true);
}

DateTime DateTime::now() {
    return fromMicrosecondsSinceEpoch(Clock::current().nowMicrosecondsSinceEpoch(), false);
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t ms, bool isUtc) {
    // Tested before the multiplication, which could otherwise overflow for a large count.
    if (ms > maxUs / 1000 || ms < -maxUs / 1000) {
        throw std::out_of_range("DateTime: value out of range");
    }
    return fromMicrosecondsSinceEpoch(ms * 1000, isUtc);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t us, bool isUtc) {
    checkRange(us);
    return DateTime(us, isUtc, isUtc ? 0 : localOffsetAt(floorDiv(us, usPerSecond)));
}

// Only the Qt::UTC spec gives a UTC value. With any other spec the instant is kept, but the result
// is a local value.
DateTime DateTime::fromQDateTime(const QDateTime& value) {
    return fromMillisecondsSinceEpoch(value.toMSecsSinceEpoch(), value.timeSpec() == Qt::UTC);
}

QDateTime DateTime::toQDateTime() const {
    // Microseconds below the millisecond are lost here, rounded down even before 1970: -1 us
    // becomes -1 ms.
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), _utc ? Qt::UTC : Qt::LocalTime);
}

int DateTime::daysInMonth(int year, int month) {
    return civil::daysInMonth(year, month);
}

DateTime DateTime::toUtc() const {
    return DateTime(_us, true, 0);
}

// A local value is returned as it is, without another look at the zone.
DateTime DateTime::toLocal() const {
    return _utc ? fromMicrosecondsSinceEpoch(_us, false) : *this;
}

std::int64_t DateTime::millisecondsSinceEpoch() const {
    return floorDiv(_us, 1000);
}

// The date getters floor the wall time to a day number and the time getters take its floored
// remainder, so times before 1970 work too: a wall time of -1 us is day -1, 1969-12-31, at
// 23:59:59.999999.
int DateTime::year() const {
    return int(civilFromDays(floorDiv(wallMicroseconds(), usPerDay)).year);
}
int DateTime::month() const {
    return civilFromDays(floorDiv(wallMicroseconds(), usPerDay)).month;
}
int DateTime::day() const {
    return civilFromDays(floorDiv(wallMicroseconds(), usPerDay)).day;
}
int DateTime::hour() const {
    return int(floorMod(wallMicroseconds(), usPerDay) / (3600 * usPerSecond));
}
int DateTime::minute() const {
    return int(floorMod(wallMicroseconds(), 3600 * usPerSecond) / (60 * usPerSecond));
}
int DateTime::second() const {
    return int(floorMod(wallMicroseconds(), 60 * usPerSecond) / usPerSecond);
}
int DateTime::millisecond() const {
    return int(floorMod(wallMicroseconds(), usPerSecond) / 1000);
}
int DateTime::microsecond() const {
    return int(floorMod(wallMicroseconds(), 1000));
}
int DateTime::weekday() const {
    return civil::isoWeekday(floorDiv(wallMicroseconds(), usPerDay));
}

// Sums are formed in 128 bits: a huge duration or day count is out of range, not an overflow.
DateTime DateTime::add(Duration d) const {
    const __int128 us = __int128(_us) + d.count();
    checkRange(us);
    return fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(us), _utc);
}

DateTime DateTime::subtract(Duration d) const {
    const __int128 us = __int128(_us) - d.count();
    checkRange(us);
    return fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(us), _utc);
}

// Moves the wall time, not the instant, so a local value keeps its time of day across a clock
// change. If clocks go forward an hour overnight, noon plus one day is noon again, 23 hours later,
// while add() with 24 hours gives 13:00. A result that falls in a gap moves forward.
DateTime DateTime::addDays(int days) const {
    const __int128 wall = __int128(wallMicroseconds()) + __int128(days) * usPerDay;
    // The local offset may move the instant by up to a day either way.
    if (wall > maxUs + usPerDay || wall < -maxUs - usPerDay) {
        throw std::out_of_range("DateTime: value out of range");
    }
    return fromWallMicroseconds(static_cast<std::int64_t>(wall), _utc);
}

QString DateTime::format(QChar separator, bool isoYear) const {
    const std::int64_t wall = wallMicroseconds();
    const Civil c = civilFromDays(floorDiv(wall, usPerDay));
    const std::int64_t inDay = floorMod(wall, usPerDay);
    const std::int64_t y = c.year;
    // Written into one buffer: stored rows format dates in bulk.
    QChar buffer[48];
    QChar* out = buffer;
    auto put = [&out](std::int64_t value, int width) {  // value >= 0; never cut to width
        char digits[20];
        int n = 0;
        // Digits are collected lowest first, then written in reverse after the padding, so 7 at
        // width 2 gives 07. The loop runs at least once, so that 0 still yields a digit.
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int k = n; k < width; ++k) *out++ = QLatin1Char('0');
        while (n > 0) *out++ = QLatin1Char(digits[--n]);
    };
    // ISO years beyond four digits get a sign and six digits, so 12026 becomes +012026; without
    // isoYear it is plain 12026.
    if (isoYear && (y > 9999 || y < -9999)) {
        *out++ = QLatin1Char(y < 0 ? '-' : '+');
        put(y < 0 ? -y : y, 6);
    } else {
        if (y < 0)
            *out++ = QLatin1Char('-');
        put(y < 0 ? -y : y, 4);
    }
    const int us = int(inDay % 1000);
    *out++ = QLatin1Char('-');
    put(c.month, 2);
    *out++ = QLatin1Char('-');
    put(c.day, 2);
    *out++ = separator;
    put(inDay / (3600 * usPerSecond), 2);
    *out++ = QLatin1Char(':');
    put(inDay / (60 * usPerSecond) % 60, 2);
    *out++ = QLatin1Char(':');
    put(inDay / usPerSecond % 60, 2);
    *out++ = QLatin1Char('.');
    put(inDay / 1000 % 1000, 3);
    // The three extra digits appear only when they are not zero, so the fraction has either three
    // or six digits.
    if (us != 0) {
        put(us, 3);
    }
    // A local value gets no suffix and no offset, so reading its text back depends on the zone
    // that is local at that time.
    if (_utc) {
        *out++ = QLatin1Char('Z');
    }
    return QString(buffer, qsizetype(out - buffer));
}

QString DateTime::toIso8601String() const {
    return format(QLatin1Char('T'), true);
}

QString DateTime::toString() const {
    return format(QLatin1Char(' '), false);
}

namespace {
struct ParsedWall {
    // With utc set, any written offset has already been subtracted; otherwise this is local wall
    // time, still to be resolved against the zone.
    std::int64_t wallUs;
    bool utc;
};

// Hand-written reader: rows are read in bulk, and the grammar is small. The grammar is plain
// ASCII, so UTF-16 units and UTF-8 bytes read the same (anything else fails either way).
template <class Unit>
std::optional<ParsedWall> parseWall(const Unit* text, qsizetype n) {
    qsizetype i = 0;
    auto isDigit = [&](qsizetype at) {
        return at < n && text[at] >= Unit('0') && text[at] <= Unit('9');
    };
    // Leaves out untouched on failure, which is why an absent minute or second keeps its initial
    // 0.
    auto digitsAt = [&](qsizetype at, int count, std::int64_t& out) {
        std::int64_t v = 0;
        for (int k = 0; k < count; ++k) {
            if (!isDigit(at + k)) {
                return false;
            }
            v = v * 10 + (std::int64_t(text[at + k]) - '0');
        }
        out = v;
        return true;
    };
    auto at = [&](qsizetype k, char c) {
        return k < n && text[k] == Unit(c);
    };

    int sign = 1;
    if (at(0, '+') || at(0, '-')) {
        sign = at(0, '-') ? -1 : 1;
        ++i;
    }
    qsizetype run = 0;
    // The length of the first digit run and the character after it tell the two date forms apart.
    // A run of 4 followed by '-' is a dashed date such as 2024-01-15. Without the '-', the last
    // four digits are month and day, so 20240115 splits into 2024, 01 and 15. Empty text has a run
    // of 0 and fails.
    while (isDigit(i + run)) {
        ++run;
    }
    std::int64_t year = 0, month = 0, day = 0;
    if (at(i + run, '-')) {
        if (run < 4 || run > 6 || !digitsAt(i, int(run), year)) {
            return std::nullopt;
        }
        i += run + 1;
        if (!digitsAt(i, 2, month)) {
            return std::nullopt;
        }
        i += 2;
        if (at(i, '-')) {
            ++i;
        }
        if (!digitsAt(i, 2, day)) {
            return std::nullopt;
        }
        i += 2;
    } else {
        if (run < 8 || run > 10 || !digitsAt(i, int(run - 4), year) ||
            !digitsAt(i + run - 4, 2, month) || !digitsAt(i + run - 2, 2, day)) {
            return std::nullopt;
        }
        i += run;
    }
    year *= sign;
    // Needed because fieldsToWallUs would carry an impossible date over, turning 30 February into
    // a day in March instead of refusing it.
    if (month < 1 || month > 12 || day < 1 || day > civil::daysInMonth(int(year), int(month))) {
        return std::nullopt;
    }

    std::int64_t hour = 0, minute = 0, second = 0, fractionUs = 0;
    bool utc = false;
    std::int64_t offsetMinutes = 0;
    // A date alone is complete: it means midnight, local time.
    if (i < n) {
        if (!(at(i, 'T') || at(i, 't') || at(i, ' '))) {
            return std::nullopt;
        }
        ++i;
        if (!digitsAt(i, 2, hour)) {
            return std::nullopt;
        }
        i += 2;
        // Minutes may be left out, but a ':' that was consumed must be followed by them. Comparing
        // i with this position tells the two cases apart: "10" passes and "10:" fails.
        const qsizetype beforeMinute = i;
        if (at(i, ':')) {
            ++i;
        }
        if (digitsAt(i, 2, minute)) {
            i += 2;
            const qsizetype beforeSecond = i;
            if (at(i, ':')) {
                ++i;
            }
            if (digitsAt(i, 2, second)) {
                i += 2;
                if (at(i, '.') || at(i, ',')) {
                    ++i;
                    // Digits past the microseconds are dropped, never rounded: a parsed
                    // server time (nanoseconds) must not land after the moment it names.
                    int digits = 0;
                    while (isDigit(i)) {
                        if (digits < 6) {
                            fractionUs = fractionUs * 10 + (std::int64_t(text[i]) - '0');
                        }
                        ++digits;
                        ++i;
                    }
                    if (digits == 0) {
                        return std::nullopt;
                    }
                    // Scales a short fraction up to microseconds: ".5" is read as 5 with one
                    // digit, and five rounds make it 500000.
                    for (int k = digits; k < 6; ++k) {
                        fractionUs *= 10;
                    }
                }
            } else if (i != beforeSecond) {
                return std::nullopt;  // a ':' without seconds
            }
        } else if (i != beforeMinute) {
            return std::nullopt;
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        // One space may stand before the zone, but not at the end of the text.
        if (at(i, ' ')) {
            ++i;
            if (i >= n) {
                return std::nullopt;
            }
        }
        if (at(i, 'Z') || at(i, 'z')) {
            utc = true;
            ++i;
        } else if (at(i, '+') || at(i, '-')) {
            const int offsetSign = at(i, '-') ? -1 : 1;
            ++i;
            std::int64_t oh = 0, om = 0;
            if (!digitsAt(i, 2, oh)) {
                return std::nullopt;
            }
            i += 2;
            if (at(i, ':')) {
                ++i;
                if (!digitsAt(i, 2, om)) {
                    return std::nullopt;
                }
                i += 2;
            } else if (digitsAt(i, 2, om)) {
                i += 2;
            }
            if (oh > 23 || om > 59) {
                return std::nullopt;
            }
            utc = true;
            // The sign applies to the whole sum, so "-00:30" gives -30 even though its hour is 0.
            offsetMinutes = offsetSign * (oh * 60 + om);
        }
        // Every unit must have been consumed, so trailing text makes the whole value invalid.
        if (i != n) {
            return std::nullopt;
        }
    }
    try {
        // Subtracting the offset yields UTC: 12:00+02:00 has 120 offset minutes and becomes 10:00.
        // The range test inside fieldsToWallUs runs before this, and its two spare days exceed the
        // largest offset of 23:59.
        const std::int64_t wall = fieldsToWallUs(year, month, day, hour, minute, second, 0, 0) +
                                  fractionUs - offsetMinutes * 60 * usPerSecond;
        return ParsedWall{wall, utc};
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<DateTime> DateTime::tryParse(const QString& text) {
    const std::optional<ParsedWall> wall =
        parseWall(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    if (!wall)
        return std::nullopt;
    // The second range check: text that parseWall accepts can still lie just past the limit once
    // the zone is applied.
    try {
        return fromWallMicroseconds(wall->wallUs, wall->utc);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Reads the bytes in place, without building a QString first. They need no terminating zero, since
// parseWall stops at size.
std::optional<DateTime> DateTime::tryParseUtf8(const char* text, qsizetype size) {
    const std::optional<ParsedWall> wall =
        parseWall(reinterpret_cast<const unsigned char*>(text), size);
    if (!wall)
        return std::nullopt;
    try {
        return fromWallMicroseconds(wall->wallUs, wall->utc);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime DateTime::parse(const QString& text) {
    if (auto value = tryParse(text)) {
        return *value;
    }
    // The error message quotes at most the first 200 characters of the text.
    throw DateTimeParseError(text);
}

}  // namespace brevola
