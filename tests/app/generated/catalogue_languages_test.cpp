// The language tables through S: each language's plural rule over its own forms, and its
// formats filled in. A language whose table is not part of the build is skipped.
#include <gtest/gtest.h>

#include "support/printers.h"

#include <functional>

#include "generated/intl/messages_all.h"
#include "generated/l10n.h"

using namespace brevola;

namespace {

// One expectation: load the language, call text on the resulting S and compare with expected. The
// test at the end walks the table in order and loads the language anew for each case, so a case
// depends on no other and new ones can go anywhere.
struct Case {
    const char* language;
    // Takes the loaded S as an argument, so a case can nest calls, as when repeatDaysBefore(0) is
    // fed into repeatReminderBefore.
    std::function<QString(const S&)> text;
    const char16_t* expected;
};

// Reads up to the terminating zero, so it fits only literals like those in the table.
QString q(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The counts sit where plural rules differ. For 0, German, Greek, Spanish and Italian take the
// plural ("0 Tage"), while French, Hindi and Portuguese take the singular, whose text has a fixed
// 1: dayCount(0) reads "1 jour". A form written for zero goes before that rule, so the French
// repeatDaysBefore(0) is "Le jour même". Korean dayCount(1) reads like any other number, but
// repeatEveryDays(1) has a text of its own. The millions check that large numbers take the
// ordinary plural and get no digit grouping.
const Case kCases[] = {
    {"de", [](const S& s) { return s.dayCount(0); }, u"0 Tage"},
    {"de", [](const S& s) { return s.dayCount(1); }, u"1 Tag"},
    {"de", [](const S& s) { return s.dayCount(21); }, u"21 Tage"},
    {"de", [](const S& s) { return s.repeatDaysBefore(0); }, u"Am selben Tag"},
    {"de", [](const S& s) { return s.repeatDaysBefore(5); }, u"5 Tage vorher"},
    {"de", [](const S& s) { return s.repeatTimesPerWeek(3); }, u"3-mal pro Woche"},
    {"de", [](const S& s) { return s.daysAgo(5); }, u"vor 5 Tagen"},
    {"de", [](const S& s) { return s.repeatOnDayOfMonth(q(u"Jeden Monat"), 15); },
     u"Jeden Monat am 15."},
    {"de", [](const S& s) { return s.repeatReminderBefore(s.repeatDaysBefore(0), q(u"08:00")); },
     u"Am selben Tag um 08:00"},
    {"de", [](const S& s) { return s.created(); }, u"Erstellt "},
    {"el", [](const S& s) { return s.dayCount(0); }, u"0 ημέρες"},
    {"el", [](const S& s) { return s.dayCount(1000); }, u"1000 ημέρες"},
    {"el", [](const S& s) { return s.repeatDaysBefore(2); }, u"2 μέρες πριν"},
    {"el", [](const S& s) { return s.repeatTimesPerWeek(1); }, u"Μία φορά την εβδομάδα"},
    {"el", [](const S& s) { return s.repeatTimesPerWeek(0); }, u"0 φορές την εβδομάδα"},
    {"es", [](const S& s) { return s.dayCount(0); }, u"0 días"},
    {"es", [](const S& s) { return s.itemsDeleted(1000000); }, u"1000000 elementos eliminados"},
    {"es", [](const S& s) { return s.repeatOnDays(q(u"Cada semana"), q(u"lun")); },
     u"Cada semana: lun"},
    {"es", [](const S& s) { return s.daysAgo(5); }, u"hace 5 días"},
    {"fr", [](const S& s) { return s.dayCount(0); }, u"1 jour"},
    {"fr", [](const S& s) { return s.daysAgo(0); }, u"il y a 1 jour"},
    {"fr", [](const S& s) { return s.repeatTimesPerWeek(0); }, u"Une fois par semaine"},
    {"fr", [](const S& s) { return s.repeatDaysBefore(0); }, u"Le jour même"},
    {"fr", [](const S& s) { return s.repeatDaysBefore(3); }, u"3 jours avant"},
    {"fr", [](const S& s) { return s.repeatEveryYears(3); }, u"Tous les 3 ans"},
    {"fr", [](const S& s) { return s.itemsDeleted(1000000); }, u"1000000 éléments supprimés"},
    {"hi", [](const S& s) { return s.dayCount(0); }, u"1 दिन"},
    {"hi", [](const S& s) { return s.dayCount(15); }, u"15 दिन"},
    {"hi", [](const S& s) { return s.repeatEveryWeeks(0); }, u"हर हफ़्ते"},
    {"hi", [](const S& s) { return s.repeatTimesPerMonth(4); }, u"महीने में 4 बार"},
    {"hi", [](const S& s) { return s.repeatReminderBefore(s.repeatDaysBefore(1), q(u"08:00")); },
     u"1 दिन पहले, 08:00 बजे"},
    {"hi", [](const S& s) { return s.itemsDeleted(1000000); }, u"1000000 आइटम हटाए गए"},
    {"it", [](const S& s) { return s.dayCount(0); }, u"0 giorni"},
    {"it", [](const S& s) { return s.dayCount(1); }, u"1 giorno"},
    {"it", [](const S& s) { return s.repeatDaysBefore(0); }, u"Il giorno stesso"},
    {"it", [](const S& s) { return s.itemsDeleted(1000000); }, u"1000000 elementi eliminati"},
    {"it", [](const S& s) { return s.repeatDayOfMonthN(31); }, u"Giorno 31 del mese"},
    {"ko", [](const S& s) { return s.repeatEveryDays(0); }, u"0일마다"},
    {"ko", [](const S& s) { return s.repeatEveryDays(1); }, u"매일"},
    {"ko", [](const S& s) { return s.dayCount(1); }, u"1일"},
    {"ko", [](const S& s) { return s.itemsDeleted(1); }, u"1개 항목이 삭제됨"},
    {"ko", [](const S& s) { return s.repeatDaysBefore(0); }, u"당일"},
    {"ko", [](const S& s) { return s.repeatTimesPerWeek(3); }, u"주 3회"},
    {"ko", [](const S& s) { return s.repeatFlexibleSummary(q(u"주 3회"), q(u"2주마다")); },
     u"주 3회 (2주마다)"},
    {"ko", [](const S& s) { return s.repeatOnLastDay(q(u"2개월마다")); }, u"2개월마다 마지막 날"},
    {"pt", [](const S& s) { return s.dayCount(0); }, u"1 dia"},
    {"pt", [](const S& s) { return s.repeatEveryDays(0); }, u"Todos os dias"},
    {"pt", [](const S& s) { return s.repeatDaysBefore(0); }, u"No dia"},
    {"pt", [](const S& s) { return s.dayCount(1000000); }, u"1000000 dias"},
    {"pt", [](const S& s) { return s.repeatOnDayOfMonth(q(u"Todo mês"), 15); },
     u"Todo mês no dia 15"},
};

}  // namespace

TEST(CatalogueLanguages, PluralRulesAndFormatsOfEachTable) {
    int checked = 0;
    for (const Case& c : kCases) {
        const QString code = QString::fromLatin1(c.language);
        // Asks for exactly this language, so a missing table skips the case and is not counted as
        // checked.
        if (!l10n::findExact(code))
            continue;
        const S s = S::load(AppLocale{code, {}, std::nullopt});
        // The language and the expected text are added to the message because the loop runs all
        // cases inside a single test.
        EXPECT_EQ(c.text(s), QStringView(c.expected))
            << c.language << ": " << QString::fromUtf16(c.expected).toStdString();
        ++checked;
    }
    // The result is dropped; the call makes English, and not the language of the last case, the
    // last one loaded when the test ends.
    S::load(AppLocale{QStringLiteral("en"), {}, std::nullopt});
    // Without this a build with English alone would report a pass although nothing was compared.
    if (checked == 0)
        GTEST_SKIP() << "no language table besides English in this build";
}
