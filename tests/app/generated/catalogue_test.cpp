// The accessor S: loading a locale, looking texts up with the English fallback, and the
// plural choice by the current locale's rule.
#include <gtest/gtest.h>

#include "support/printers.h"

#include <stdexcept>

#include "generated/app_localization_delegate.h"
#include "generated/intl/composite_message_lookup.h"
#include "generated/intl/locale_names.h"
#include "generated/intl/messages_all.h"
#include "generated/intl/plural_rules.h"
#include "generated/l10n.h"

using namespace brevola;
using l10n::PluralCategory;

namespace {

AppLocale locale(const char* language, std::optional<const char*> country = std::nullopt) {
    AppLocale l;
    l.languageCode = QString::fromLatin1(language);
    if (country)
        l.countryCode = QString::fromLatin1(*country);
    return l;
}

bool hasTable(const char* code) {
    return l10n::findExact(QString::fromLatin1(code)) != nullptr;
}

const l10n::MessageLookup* currentTable() {
    auto* lookup = l10n::messageLookup();
    return lookup ? lookup->tableFor(l10n::defaultLocaleName()) : nullptr;
}

class Catalogue : public ::testing::Test {
protected:
    void TearDown() override { S::load(locale("en")); }
};

}  // namespace

TEST(CatalogueCurrent, ReadingItBeforeTheFirstLoadFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, before any load
    EXPECT_EXIT(
        {
            try {
                S::current();
            } catch (const std::logic_error&) {
                std::_Exit(S::hasCurrent() ? 2 : 0);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CatalogueCurrent, BeforeTheFirstLoadTextsAreEnglishUnderEnUs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, before any load
    EXPECT_EXIT(
        {
            const S s;
            const bool english = l10n::defaultLocaleName() == u"en_US" && s.cancel() == u"Cancel" &&
                                 s.dayCount(1) == u"1 day" && s.dayCount(0) == u"0 days" &&
                                 l10n::messageLookup() == nullptr;
            std::_Exit(english ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Catalogue, LoadFormsTheNameAndReachesTheLanguageTable) {
    struct Case {
        AppLocale locale;
        const char* name;   // the default locale name after the load
        const char* table;  // the table it reaches, "" for none
    };
    const Case cases[] = {
        {locale("de"), "de", "de"},
        {locale("el", "GR"), "el_GR", "el"},
        {locale("pt", "BR"), "pt_BR", "pt"},
        {locale("en", ""), "en", "en"},
        {locale("en", "US"), "en_US", "en"},
        {locale("hi", "IN"), "hi_IN", "hi"},
        {locale("nl"), "nl", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S s = S::load(c.locale);
        EXPECT_EQ(l10n::defaultLocaleName(), QString::fromLatin1(c.name));
        EXPECT_TRUE(S::hasCurrent());
        const bool present = *c.table && hasTable(c.table);
        const l10n::MessageLookup* table = currentTable();
        if (!present) {
            EXPECT_EQ(table, nullptr);
            EXPECT_EQ(s.locale(), u"en") << "no table: every text is English";
            EXPECT_EQ(S::current().cancel(), u"Cancel");
            continue;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->localeName(), QString::fromLatin1(c.table));
        EXPECT_EQ(s.locale(), QString::fromLatin1(c.table));
        EXPECT_EQ(S::current().locale(), s.locale()) << "every instance reads the same state";
    }
}

TEST_F(Catalogue, EnglishTextsAndCounts) {
    const S s = S::load(locale("en"));
    EXPECT_EQ(s.locale(), u"en");
    EXPECT_EQ(s.delete_(), u"Delete");
    EXPECT_EQ(s.continue_(), u"Continue");
    EXPECT_EQ(s.default_(), u"Default");
    EXPECT_EQ(s.addA(), u"Add a ");
    EXPECT_EQ(s.yourRemindersRightOnTime(), u"Your reminders, right on time.\n\n");
    EXPECT_EQ(s.addNotes(), QStringLiteral("\u03A4here are no Notes. Please create new Notes."));
    struct Case {
        QString actual;
        const char16_t* expected;
    };
    const Case cases[] = {
        {s.dayCount(0), u"0 days"},
        {s.dayCount(1), u"1 day"},
        {s.dayCount(21), u"21 days"},
        {s.itemsDeleted(1000000), u"1000000 items deleted"},
        {s.repeatDaysBefore(0), u"On the day"},
        {s.repeatDaysBefore(1), u"1 day before"},
        {s.repeatDaysBefore(3), u"3 days before"},
        {s.repeatEveryWeeks(1), u"Every week"},
        {s.repeatEveryWeeks(2), u"Every 2 weeks"},
        {s.repeatTimesPerWeek(0), u"0 times a week"},
        {s.repeatDayOfMonthN(31), u"Day 31 of the month"},
        {s.repeatOnDayOfMonth(u"Every month"_qs, 15), u"Every month on day 15"},
        {s.repeatReminderBefore(s.repeatDaysBefore(2), u"8:00\u202FAM"_qs),
         u"2 days before at 8:00\u202FAM"},
        {s.repeatStarts(u"3/5/24"_qs), u"Starts 3/5/24"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, QStringView(c.expected));
}

TEST_F(Catalogue, FlexibleSummaryPutsTheFrequencyInParentheses) {
    for (const char* code : {"en", "de", "el", "es", "fr", "hi", "it", "ko", "pt"}) {
        SCOPED_TRACE(code);
        const S s = S::load(locale(code));
        const QString times = s.repeatTimesPerMonth(2);
        const QString frequency = s.repeatEveryMonths(2);
        EXPECT_EQ(s.repeatFlexibleSummary(times, frequency), times + u" (" + frequency + u")");
    }
    const S en = S::load(locale("en"));
    EXPECT_EQ(en.repeatFlexibleSummary(en.repeatTimesPerMonth(2), en.repeatEveryMonths(2)),
              u"2 times a month (Every 2 months)");
}

TEST_F(Catalogue, CountsFollowTheCurrentLanguagesRule) {
    // fr, pt and hi put 0 in the one category; the others do not. Without the language's
    // table the English forms are chosen by the same rule.
    struct Case {
        const char* code;
        bool zeroIsOne;
        const char16_t* oneDay;  // dayCount(1) in that language's table
    };
    const Case cases[] = {
        {"en", false, u"1 day"},
        {"de", false, u"1 Tag"},
        {"el", false, u"1 \u03B7\u03BC\u03AD\u03C1\u03B1"},
        {"es", false, u"1 d\u00EDa"},
        {"it", false, u"1 giorno"},
        {"ko", false, u"1\uC77C"},
        {"fr", true, u"1 jour"},
        {"pt", true, u"1 dia"},
        {"hi", true, u"1 \u0926\u093F\u0928"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const S s = S::load(locale(c.code));
        const bool table = hasTable(c.code);
        EXPECT_EQ(s.dayCount(1), QStringView(table ? c.oneDay : u"1 day"));
        EXPECT_EQ(s.dayCount(0) == s.dayCount(1), c.zeroIsOne) << s.dayCount(0).toStdString();
        EXPECT_TRUE(s.dayCount(2).startsWith(u"2")) << s.dayCount(2).toStdString();
        // The zero form wins for exactly 0 in every language.
        EXPECT_NE(s.repeatDaysBefore(0), s.repeatDaysBefore(1));
        EXPECT_FALSE(s.repeatDaysBefore(0).contains(u'0'));
        // Millions fall to the other form, written without grouping.
        EXPECT_TRUE(s.itemsDeleted(1000000).contains(u"1000000"))
            << s.itemsDeleted(1000000).toStdString();
    }
}

TEST(CataloguePlural, CategoriesAndForms) {
    struct Case {
        const char* locale;
        qint64 count;
        PluralCategory category;
    };
    const Case cases[] = {
        {"en_US", 1, PluralCategory::One}, {"en", 0, PluralCategory::Other},
        {"de", 1, PluralCategory::One},    {"el_GR", 1, PluralCategory::One},
        {"el", 0, PluralCategory::Other},  {"es", 1000000, PluralCategory::Many},
        {"fr", 0, PluralCategory::One},    {"fr", 1, PluralCategory::One},
        {"fr", 2, PluralCategory::Other},  {"fr", 1000000, PluralCategory::Many},
        {"it", 0, PluralCategory::Other},  {"it", 1000000, PluralCategory::Many},
        {"pt", 0, PluralCategory::One},    {"pt_BR", 1000000, PluralCategory::Many},
        {"hi", 0, PluralCategory::One},    {"hi", 1, PluralCategory::One},
        {"hi", 2, PluralCategory::Other},  {"ko", 1, PluralCategory::Other},
        {"zz", 1, PluralCategory::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(l10n::pluralCategory(c.count, QString::fromLatin1(c.locale)), c.category)
            << c.locale << " " << c.count;
    }
    const char16_t* zero = u"zero";
    const char16_t* one = u"one";
    const char16_t* other = u"other";
    const QString fr = u"fr"_qs, ko = u"ko"_qs;
    EXPECT_EQ(l10n::choosePluralForm(0, zero, one, other, fr), zero) << "exact 0 before the rule";
    EXPECT_EQ(l10n::choosePluralForm(0, nullptr, one, other, fr), one);
    EXPECT_EQ(l10n::choosePluralForm(1, nullptr, one, other, ko), one) << "exact 1 before the rule";
    EXPECT_EQ(l10n::choosePluralForm(1, nullptr, nullptr, other, ko), other);
    EXPECT_EQ(l10n::choosePluralForm(1000000, nullptr, one, other, fr), other)
        << "many has no form";
}

TEST_F(Catalogue, MissingKeysAndTablesFallBackToEnglish) {
    static constexpr l10n::MessageRow rows[] = {
        {u"add", {u"zz-add"}},
        {u"dayCount", {u"\uE000 zz-days", nullptr, u"one zz-day", true}},
    };
    static const l10n::MessageLookup zz(u"zz"_qs, rows);
    // The process-wide lookup outlives the test: forget what an earlier run registered.
    l10n::ensureMessageLookup().removeLocale(u"zz"_qs);
    // First looked up while "zz" has no table: English, and that result is remembered...
    const S s = S::load(locale("zz"));
    EXPECT_EQ(s.add(), u"Add");
    // ...until a table is registered under the name.
    l10n::ensureMessageLookup().addLocale(
        u"zz"_qs, [](const QString& name) { return name == u"zz" ? &zz : nullptr; });
    EXPECT_EQ(s.add(), u"zz-add");
    EXPECT_EQ(s.cancel(), u"Cancel") << "a key the table lacks";
    EXPECT_EQ(s.dayCount(1), u"one zz-day");
    EXPECT_EQ(s.dayCount(2), u"2 zz-days");
    EXPECT_EQ(s.weekCount(2), u"2 weeks");
    EXPECT_EQ(s.repeatUntilDate(u"x"_qs), u"until x");
}

TEST(CatalogueLocales, CanonicalFormAndVerification) {
    const std::pair<const char*, const char*> canonical[] = {
        {"el-gr", "el_GR"}, {"pt_br", "pt_BR"},           {"de", "de"},
        {"C", "en_ISO"},    {"sr_Latn_rs", "sr_Latn_RS"},
    };
    for (const auto& [name, expected] : canonical)
        EXPECT_EQ(l10n::canonicalizedLocale(QString::fromLatin1(name)),
                  QString::fromLatin1(expected));

    const auto known = [](const QString& n) {
        return l10n::catalogueLanguages().contains(n);
    };
    const std::pair<const char*, const char*> verified[] = {
        {"de", "de"},    {"el_GR", "el"}, {"pt_BR", "pt"}, {"hi_IN", "hi"}, {"it_CH", "it"},
        {"EN_us", "en"}, {"ko-KR", "ko"}, {"nl", ""},      {"", ""},
    };
    for (const auto& [name, expected] : verified) {
        const auto result = l10n::verifiedLocale(QString::fromLatin1(name), known);
        EXPECT_EQ(result.value_or(QString()), QString::fromLatin1(expected)) << name;
    }
    EXPECT_EQ(l10n::catalogueLanguages(),
              QStringList({"de", "el", "en", "es", "fr", "hi", "it", "ko", "pt"}));
    EXPECT_FALSE(l10n::initializeMessages(u"nl"_qs));
    EXPECT_TRUE(l10n::initializeMessages(u"en_GB"_qs));
}

TEST(CatalogueDelegate, SupportsTheNineLanguagesWhateverTheCountry) {
    const AppLocalizationDelegate delegate;
    const std::pair<AppLocale, bool> cases[] = {
        {locale("en", "US"), true}, {locale("el"), true},  {locale("el", "GR"), true},
        {locale("pt", "BR"), true}, {locale("nl"), false}, {locale("ko", "KR"), true},
    };
    for (const auto& [l, supported] : cases)
        EXPECT_EQ(delegate.isSupported(l), supported) << l.toString().toStdString();
    EXPECT_FALSE(delegate.shouldReload(AppLocalizationDelegate()));

    QStringList names;
    for (const AppLocale& l : catalogueLocales()) names << l.toString();
    EXPECT_EQ(names, QStringList({"en", "de", "el_GR", "es", "fr", "hi", "it", "ko", "pt"}));
}
