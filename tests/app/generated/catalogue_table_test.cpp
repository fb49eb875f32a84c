// The table checker: every language source against the English one and against its own
// language's rules (script, punctuation, normal form, digits) and written-out rows.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "expected_language_rows.h"
#include "generated/catalogue_paths.h"
#include "generated/tool/catalogue_source.h"

namespace cat = brevola::catalogue;
using brevola::testing::LanguageRows;

namespace {

// LanguageTable skips a language whose source is absent, so this list is what turns a missing file
// into a failure.
const char* const kNineLanguages[] = {"de", "el", "en", "es", "fr", "hi", "it", "ko", "pt"};

std::string sourcePath(std::string_view code) {
    return std::string(BREVOLA_CATALOGUE_DIR) + "/" + std::string(code) + ".catalogue";
}

// One problem per line, and an empty string for none, so it can be attached to any expectation.
std::string describe(const std::vector<cat::Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += p.describe() + "\n";
    return out;
}

// Parsed once, on the first call, and shared by all tests. If reading fails, the failure is
// recorded in the test that called first; later callers get the same empty catalogue without a new
// message, and lookups in it find nothing.
const cat::Catalogue& english() {
    static const cat::Catalogue en = [] {
        std::vector<cat::Problem> problems;
        auto parsed = cat::readFile(sourcePath("en"), problems);
        EXPECT_TRUE(parsed && problems.empty()) << describe(problems);
        return parsed ? *parsed : cat::Catalogue{};
    }();
    return en;
}

// Lets the checks work on whole characters: "é" is two bytes in the string but one element here.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    cat::decodeUtf8(text, out);
    return out;
}

// Every text of an entry with the name of its form ("" for a plain text).
std::vector<std::pair<std::string, const std::string*>> textsOf(const cat::Entry& e) {
    // A message with parameters but no plural uses the form name "text". The pointers lead into e,
    // so e must outlive the result.
    if (!e.plural)
        return {{e.hasParameters ? "text" : "", &e.text}};
    // Forms that are absent are left out, so the names returned are exactly the forms the entry
    // has.
    std::vector<std::pair<std::string, const std::string*>> out;
    if (e.zero)
        out.push_back({"zero", &*e.zero});
    if (e.one)
        out.push_back({"one", &*e.one});
    if (e.other)
        out.push_back({"other", &*e.other});
    return out;
}

// "a\n\n" gives 2. The bound on n keeps the unsigned index from wrapping when the text is nothing
// but line breaks.
size_t trailingLineBreaks(const std::string& s) {
    size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == '\n') ++n;
    return n;
}

// Strips blanks and line breaks in any mix, so "Done. \n" becomes "Done." and its last character
// can be examined.
std::string withoutTrailing(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == '\n' || s[end - 1] == ' ')) --end;
    return s.substr(0, end);
}

// One letter of the script is enough, so a brand name in Latin letters may stand beside it. Digits
// and punctuation are passed over because they are not letters.
bool hasScript(const std::string& text, UScriptCode script) {
    for (char32_t cp : codePoints(text)) {
        UErrorCode status = U_ZERO_ERROR;
        if (u_isalpha(UChar32(cp)) && uscript_getScript(UChar32(cp), &status) == script)
            return true;
    }
    return false;
}

// True for a letter of any script. It tells texts that can be translated from those made only of
// digits, signs or blanks.
bool hasLetter(const std::string& text) {
    for (char32_t cp : codePoints(text))
        if (u_isalpha(UChar32(cp)))
            return true;
    return false;
}

// Finds word only where no ASCII letter or digit touches it: "AI" is not found in "EMAIL". In the
// default C locale the bytes of a Hindi letter are not alphanumeric, so a Latin name directly
// followed by a Hindi ending still counts. The casts are needed because isalnum must not be given
// a negative char.
bool containsWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        const bool endOk =
            end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
        if (startOk && endOk)
            return true;
    }
    return false;
}

// Loads one language's source before each test, so every test below starts from a freshly parsed
// table. The parameter points to that language's expectations: its code, its written-out rows and
// the keys allowed to equal English.
class LanguageTable : public ::testing::TestWithParam<const LanguageRows*> {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the bodies may rely on
    // table being filled. Problems in the text don't stop the set-up as long as a catalogue comes
    // back.
    void SetUp() override {
        code = std::string(GetParam()->code);
        if (!std::filesystem::exists(sourcePath(code))) {
            GTEST_SKIP() << sourcePath(code) << " is not there yet";
        }
        auto parsed = cat::readFile(sourcePath(code), parseProblems);
        ASSERT_TRUE(parsed.has_value());
        table = std::move(*parsed);
    }

    // The plain texts and forms of the language next to the English entry, row by row.
    template <typename F>
    void forEachText(F&& check) const {
        for (const auto& e : table.entries) {
            // A key unknown to English has nothing to be compared with and is passed over; the
            // test of the keys is the one that reports it.
            const cat::Entry* en = english().find(e.key);
            if (!en)
                continue;
            for (const auto& [form, text] : textsOf(e)) check(e, *en, form, *text);
        }
    }

    // Rows that may lack the language's own script: the language code itself and the keys listed
    // as equal to English.
    bool exempt(const cat::Entry& e) const {
        const auto& equal = GetParam()->equalToEnglish;
        return e.key == "locale" || std::find(equal.begin(), equal.end(), e.key) != equal.end();
    }

    std::string code;
    cat::Catalogue table;
    // Kept for HasTheKeysOrderAndParametersOfEnglish, which alone expects it to be empty, so a
    // flaw in a source is reported once and not by every test.
    std::vector<cat::Problem> parseProblems;
};

}  // namespace

TEST(CatalogueSources, AllNineLanguagesHaveASource) {
    for (const char* code : kNineLanguages)
        EXPECT_TRUE(std::filesystem::exists(sourcePath(code))) << sourcePath(code) << " is missing";
}

TEST(CatalogueSources, EnglishHasTheKeysInTheirOrder) {
    const auto& entries = english().entries;
    // Must be an ASSERT: front() and entries[65] below need the entries to be there.
    ASSERT_EQ(entries.size(), 596u);
    const auto withParams = std::count_if(entries.begin(), entries.end(),
                                          [](const cat::Entry& e) { return e.hasParameters; });
    // The same 22 messages are written out in the next test, so a new message with parameters
    // changes this number and needs a row there.
    EXPECT_EQ(withParams, 22);
    EXPECT_EQ(english().find("locale")->text, "en");
    EXPECT_EQ(entries.front().key, "manageEvents");
    // Index 65 closes the first block of 66 keys, which leaves 530 for the ordering check below.
    EXPECT_EQ(entries[65].key, "repeatReminderBefore");
    // After the first block the keys ascend by character code, except that
    // aiSignInRequired stands before aiErrorFailed and brevolaAdaptsTo between
    // myAssignments and mytheme.
    std::vector<std::string> rest;
    for (size_t i = 66; i < entries.size(); ++i) rest.push_back(entries[i].key);
    // The expected order is the sorted list with the two exceptions moved, so any other key out of
    // place makes the final comparison fail.
    auto sorted = rest;
    std::sort(sorted.begin(), sorted.end());
    // The key is erased before its new neighbour is looked up, because erasing makes earlier
    // iterators invalid. The ASSERT leaves only this lambda; the test goes on to the comparison.
    // If before is not found, the key lands at the end.
    const auto move = [&](const char* key, const char* before) {
        auto at = std::find(sorted.begin(), sorted.end(), key);
        ASSERT_TRUE(at != sorted.end()) << key;
        sorted.erase(at);
        sorted.insert(std::find(sorted.begin(), sorted.end(), before), key);
    };
    move("aiSignInRequired", "aiErrorFailed");
    move("brevolaAdaptsTo", "mytheme");
    EXPECT_EQ(rest, sorted);
}

TEST(CatalogueSources, EnglishMessagesHaveTheirParametersAndForms) {
    // A null zero or one means that the message must not have that form. A null one also marks the
    // message as not plural, and other then holds its single text.
    struct Case {
        const char* key;
        std::vector<std::string> params;
        const char* zero;
        const char* one;
        const char* other;  // or the single form
    };
    const Case cases[] = {
        {"dayCount", {"count"}, nullptr, "1 day", "{count} days"},
        {"daysAgo", {"count"}, nullptr, "1 day ago", "{count} days ago"},
        {"itemsDeleted", {"count"}, nullptr, "1 item deleted", "{count} items deleted"},
        {"weekCount", {"count"}, nullptr, "1 week", "{count} weeks"},
        {"monthCount", {"count"}, nullptr, "1 month", "{count} months"},
        {"repeatEveryDays", {"interval"}, nullptr, "Every day", "Every {interval} days"},
        {"repeatEveryWeeks", {"interval"}, nullptr, "Every week", "Every {interval} weeks"},
        {"repeatEveryMonths", {"interval"}, nullptr, "Every month", "Every {interval} months"},
        {"repeatEveryYears", {"interval"}, nullptr, "Every year", "Every {interval} years"},
        {"repeatTimesPerWeek", {"times"}, nullptr, "Once a week", "{times} times a week"},
        {"repeatTimesPerMonth", {"times"}, nullptr, "Once a month", "{times} times a month"},
        {"repeatDaysBefore", {"days"}, "On the day", "1 day before", "{days} days before"},
        {"repeatDayOfMonthN", {"day"}, nullptr, nullptr, "Day {day} of the month"},
        {"repeatOnDays", {"frequency", "weekdays"}, nullptr, nullptr, "{frequency} on {weekdays}"},
        {"repeatOnDayOfMonth", {"frequency", "day"}, nullptr, nullptr, "{frequency} on day {day}"},
        {"repeatOnLastDay", {"frequency"}, nullptr, nullptr, "{frequency} on the last day"},
        {"repeatOnDate", {"frequency", "date"}, nullptr, nullptr, "{frequency} on {date}"},
        {"repeatFlexibleSummary",
         {"times", "frequency"},
         nullptr,
         nullptr,
         "{times} ({frequency})"},
        {"repeatUntilDate", {"date"}, nullptr, nullptr, "until {date}"},
        {"repeatReminderAt", {"time"}, nullptr, nullptr, "Reminder at {time}"},
        {"repeatReminderBefore", {"before", "time"}, nullptr, nullptr, "{before} at {time}"},
        {"repeatStarts", {"date"}, nullptr, nullptr, "Starts {date}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const cat::Entry* e = english().find(c.key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parameters, c.params);
        EXPECT_EQ(e->plural, c.one != nullptr);
        if (!e->plural) {
            EXPECT_EQ(e->text, c.other);
            continue;
        }
        // "-" stands for an absent form on both sides. dayCount has no zero form, so "-" meets
        // "-", while repeatDaysBefore must yield "On the day".
        EXPECT_EQ(e->zero.value_or("-"), c.zero ? c.zero : "-");
        EXPECT_EQ(e->one.value_or("-"), c.one);
        EXPECT_EQ(e->other.value_or("-"), c.other);
    }
}

TEST(CatalogueSources, ReaderReportsFileLineAndKey) {
    std::vector<cat::Problem> enProblems;
    // A reference with one entry of each kind: a plain text, a plural and a message with a
    // parameter. Each bad source below departs from it in one respect.
    const cat::Catalogue en = cat::parse(
        "a = \"A\"\nb(count).one = \"1\"\nb(count).other = \"{count}\"\nc(x) = \"{x}\"\n",
        "en.catalogue", enProblems);
    ASSERT_TRUE(enProblems.empty()) << describe(enProblems);
    struct Case {
        const char* source;
        const char* message;  // a piece of the first problem, with file, line and key
    };
    const Case cases[] = {
        {"b(count).one = \"1\"\nb(count).other = \"{count}\"\na = \"A\"\nc(x) = \"{x}\"\n",
         "xx.catalogue:1: key 'b': out of order"},
        {"a = \"A\"\nb(count).one = \"1\"\nb(count).other = \"{count}\"\n",
         "key 'c': the key is missing"},
        {"a = \"A\"\nb(n).one = \"1\"\nb(n).other = \"{n}\"\nc(x) = \"{x}\"\n",
         "xx.catalogue:2: key 'b': is a plural message (n) but English has a plural message "
         "(count)"},
        {"a = \"A\"\nb(count).one = \"1\"\nb(count).other = \"{count}\"\nc(x) = \"{y}\"\n",
         "xx.catalogue:4: key 'c': '{y}' names no parameter"},
        {"a = \"A\"\nb(count).one = \"1\"\nb(count).other = \"{count}\"\nc = \"x\"\n",
         "xx.catalogue:4: key 'c': is a plain text but English has a message (x)"},
        {"a = \"A\nb(count).other = \"{count}\"\n",
         "xx.catalogue:1: key 'a': the text has no closing quote"},
        {"a = \"A\"\nb(count).zero = \"0\"\nb(count).other = \"{count}\"\nc(x) = \"{x}\"\n",
         "xx.catalogue:2: key 'b': has a zero form"},
        {"a = \"A\"\nb(count).one = \"1\"\nb(count).other = \"many\"\nc(x) = \"{x}\"\n",
         "xx.catalogue:2: key 'b': form .other must show {count}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<cat::Problem> problems;
        const cat::Catalogue xx = cat::parse(c.source, "xx.catalogue", problems);
        // Some mistakes show while reading, such as the missing quote, others only against
        // English, such as a missing key. Both lists are joined, so a case need not say which step
        // finds it.
        auto more = cat::compareWithReference(en, xx);
        problems.insert(problems.end(), more.begin(), more.end());
        ASSERT_FALSE(problems.empty());
        // Looks through all problems of the source, so further reports caused by the same mistake
        // do no harm.
        EXPECT_NE(describe(problems).find(c.message), std::string::npos) << describe(problems);
    }
    std::vector<cat::Problem> none;
    // What a translation may do: have comments and empty lines, use escapes, put its own quotation
    // marks around a placeholder and leave out the one form. An additional zero form is refused,
    // as a case above shows.
    const cat::Catalogue same = cat::parse(
        "# a comment\n\na = \"\\u00e9\\n\"\nb(count).other = \"{count}\"\nc(x) = \"«{x}»\"\n",
        "xx.catalogue", none);
    EXPECT_TRUE(none.empty()) << describe(none);
    EXPECT_TRUE(cat::compareWithReference(en, same).empty())
        << describe(cat::compareWithReference(en, same));
    // The escapes must arrive decoded: the two UTF-8 bytes of "é" and a real line break.
    EXPECT_EQ(same.find("a")->text, "\xC3\xA9\n");
}

TEST_P(LanguageTable, HasTheKeysOrderAndParametersOfEnglish) {
    EXPECT_TRUE(parseProblems.empty()) << describe(parseProblems);
    const auto problems = cat::compareWithReference(english(), table);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    EXPECT_EQ(table.entries.size(), english().entries.size());
    const cat::Entry* locale = table.find("locale");
    ASSERT_NE(locale, nullptr);
    // Ties the content to the file name, so a source copied from another language and not adapted
    // is noticed.
    EXPECT_EQ(locale->text, code);
}

TEST_P(LanguageTable, WrittenRowsReadExactly) {
    // Gathers the forms written out for each key while the rows are compared; the second loop then
    // checks that the table has no others.
    std::map<std::string, std::set<std::string>> expectedForms;
    for (const auto& row : GetParam()->rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::string(row.form));
        const cat::Entry* e = table.find(row.key);
        ASSERT_NE(e, nullptr);
        expectedForms[std::string(row.key)].insert(std::string(row.form));
        const std::string* text = nullptr;
        // text stays null when the entry lacks the form, so a missing form is told apart from a
        // wrong text.
        for (const auto& [form, t] : textsOf(*e))
            if (form == row.form)
                text = t;
        ASSERT_NE(text, nullptr) << "the form is missing";
        EXPECT_EQ(*text, row.text);
    }
    // If a plural key is written out with one and other, a zero form in the table fails here
    // although every written row matched.
    for (const auto& [key, forms] : expectedForms) {
        const cat::Entry* e = table.find(key);
        if (!e || !e->plural)
            continue;
        std::set<std::string> actual;
        for (const auto& [form, t] : textsOf(*e)) actual.insert(form);
        EXPECT_EQ(actual, forms) << key << ": a plural message has exactly the forms written out";
    }
}

TEST_P(LanguageTable, OnlyTheListedRowsEqualEnglish) {
    std::set<std::string> equal;
    for (const auto& e : table.entries) {
        const cat::Entry* en = english().find(e.key);
        // Only texts without parameters on both sides are compared; messages and plurals are never
        // collected.
        if (en && !e.hasParameters && !en->hasParameters && e.text == en->text)
            equal.insert(e.key);
    }
    const std::set<std::string> expected(GetParam()->equalToEnglish.begin(),
                                         GetParam()->equalToEnglish.end());
    // Works both ways: an untranslated row that is not listed fails, and so does a listed row that
    // has since been translated.
    EXPECT_EQ(equal, expected);
}

TEST_P(LanguageTable, BlanksAndLineBreaksStandWhereEnglishHasThem) {
    // Hindi's scheduledAt is the one piece without the trailing blank of its English text.
    const bool hindi = code == "hi";
    forEachText([&](const cat::Entry& e, const cat::Entry& en, const std::string& form,
                    const std::string& text) {
        SCOPED_TRACE(e.key + " " + form);
        // The ASSERT leaves only this lambda, so the remaining rows are still checked. It also
        // guards the front() and back() calls below, which need a text that is not empty.
        ASSERT_FALSE(text.empty()) << "no row is empty";
        // A plural is compared through the English other form, whichever of its own forms is at
        // hand.
        const std::string& enText = en.plural ? (en.other ? *en.other : en.text) : en.text;
        EXPECT_FALSE(text.front() == ' ' || text.front() == '\n') << "begins with a blank";
        EXPECT_EQ(trailingLineBreaks(text), en.plural ? 0 : trailingLineBreaks(enText));
        // Only the line breaks at the end are cut off, so "A\nB\n" leaves "A\nB" and fails.
        const std::string body = text.substr(0, text.size() - trailingLineBreaks(text));
        EXPECT_EQ(body.find('\n'), std::string::npos) << "a line break inside the text";
        if (!en.plural && !e.hasParameters) {
            const bool enBlank = !enText.empty() && enText.back() == ' ';
            const bool blank = text.back() == ' ';
            if (!(hindi && e.key == "scheduledAt")) {
                EXPECT_EQ(blank, enBlank) << "trailing blank";
            }
            std::vector<std::string> unknown;
            // With an empty parameter list every name in braces is unknown, so any placeholder
            // ends up in the list.
            cat::splitPlaceholders(text, {}, &unknown);
            EXPECT_TRUE(unknown.empty()) << "a plain text holds a placeholder";
        }
    });
}

TEST_P(LanguageTable, FollowsItsLanguageRules) {
    const bool latin = code == "de" || code == "es" || code == "fr" || code == "it" || code == "pt";
    // ICU functions return at once if the status passed in already holds an error, so each one
    // starts at zero.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    int typographicApostrophes = 0;
    for (const auto& e : table.entries) {
        const cat::Entry* en = english().find(e.key);
        if (!en)
            continue;
        bool rowHasApostrophe = false;
        for (const auto& [form, textPtr] : textsOf(e)) {
            const std::string& text = *textPtr;
            // Every form, zero and one included, is judged by the English other form, which must
            // therefore exist for each plural.
            const std::string& enText = en->plural ? *en->other : en->text;
            SCOPED_TRACE(e.key + " " + form + ": " + text);
            const auto cps = codePoints(text);
            if (latin) {
                for (char32_t cp : cps) {
                    UErrorCode s = U_ZERO_ERROR;
                    const UScriptCode script = uscript_getScript(UChar32(cp), &s);
                    // COMMON takes in digits, blanks and punctuation, INHERITED the combining
                    // marks. What remains to be caught is a letter from elsewhere, such as a
                    // Cyrillic "а" that looks just like the Latin one.
                    EXPECT_TRUE(script == USCRIPT_LATIN || script == USCRIPT_COMMON ||
                                script == USCRIPT_INHERITED)
                        << "a character of another script, U+" << std::hex << uint32_t(cp);
                }
            }
            // Placeholder names are Latin letters and would count as text. "{times} ({frequency})"
            // leaves only blanks and brackets, so no script is demanded of it.
            std::string literal;  // the text without its placeholders
            for (const auto& piece : cat::splitPlaceholders(text, e.parameters))
                literal += piece.literal;
            const bool needsOwnScript = !exempt(e) && hasLetter(literal);
            // The two marks are bound in both directions: a question in English needs ';' here,
            // and ';' may appear only where English asks. An English semicolon therefore needs a
            // different mark, which is checked after the loop.
            if (code == "el") {
                EXPECT_EQ(text.find('?'), std::string::npos) << "Greek asks with ';'";
                if (enText.find('?') != std::string::npos) {
                    EXPECT_NE(text.find(';'), std::string::npos);
                }
                if (text.find(';') != std::string::npos) {
                    EXPECT_NE(enText.find('?'), std::string::npos) << "';' stands only for '?'";
                }
                if (needsOwnScript) {
                    EXPECT_TRUE(hasScript(literal, USCRIPT_GREEK)) << "not Greek";
                }
            }
            if (code == "fr") {
                for (size_t i = 0; i < cps.size(); ++i) {
                    const char32_t c = cps[i];
                    if (c == '?' || c == '!' || c == ':' || c == ';') {
                        // Counting in code points makes cps[i - 1] the whole character before the
                        // mark. Only the ordinary blank is accepted, and the check below refuses
                        // the no-break ones anywhere in the text.
                        EXPECT_TRUE(i > 0 && cps[i - 1] == ' ')
                            << "no blank before '" << char(c) << "'";
                    }
                    EXPECT_TRUE(c != 0x00A0 && c != 0x202F && c != 0x2007) << "a no-break space";
                }
                EXPECT_EQ(text.find("..."), std::string::npos) << "the ellipsis is one character";
                // The bytes of U+2019. The flag belongs to the row, so several apostrophes or
                // forms still count as one.
                if (text.find("\xE2\x80\x99") != std::string::npos)
                    rowHasApostrophe = true;
            }
            if (code == "hi") {
                icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
                UErrorCode s = U_ZERO_ERROR;
                EXPECT_TRUE(nfc->isNormalized(u, s)) << "not in composed normal form";
                for (char32_t cp : cps) {
                    // NFC writes these letters as base letter plus nukta, so the check above
                    // refuses them too; this one names the character at fault.
                    EXPECT_FALSE(cp >= 0x0958 && cp <= 0x095F) << "a precomposed nukta letter";
                    EXPECT_FALSE(cp >= 0x0966 && cp <= 0x096F) << "a Devanagari digit";
                }
                if (needsOwnScript) {
                    EXPECT_TRUE(hasScript(literal, USCRIPT_DEVANAGARI)) << "not Hindi";
                }
                for (const char* word : {"Brevola", "AI", "PDF", "UI", "BETA", "Google", "Apple",
                                         "iCloud", "Outlook", "Play Store"}) {
                    // Asked only where the English text has the name as a whole word, so "Email"
                    // does not demand "AI".
                    if (containsWord(enText, word)) {
                        EXPECT_TRUE(containsWord(text, word)) << word << " stays in Latin script";
                    }
                }
                // The UTF-8 bytes of the ellipsis U+2026 and the long dash U+2014.
                for (const char* mark : {"\xE2\x80\xA6", "\xE2\x80\x94"}) {
                    if (enText.find(mark) != std::string::npos) {
                        EXPECT_NE(text.find(mark), std::string::npos) << "keeps " << mark;
                    }
                }
                const std::string enEnd = withoutTrailing(enText);
                const std::string end = withoutTrailing(text);
                // "Saved." is a sentence, "Loading..." is not. The size test comes first because
                // size() - 3 would wrap around on a shorter text.
                const bool enSentence =
                    !enEnd.empty() && enEnd.back() == '.' &&
                    (enEnd.size() < 3 || enEnd.substr(enEnd.size() - 3) != "...");
                if (enSentence && hasScript(text, USCRIPT_DEVANAGARI)) {
                    // The danda U+0964 takes three bytes in UTF-8, hence the comparison of the
                    // last three. Texts without any Devanagari letter are left out by the
                    // condition above.
                    EXPECT_TRUE(end.size() >= 3 && end.substr(end.size() - 3) == "\xE0\xA5\xA4")
                        << "a sentence ends with the danda";
                }
            }
            if (code == "ko" && needsOwnScript) {
                EXPECT_TRUE(hasScript(literal, USCRIPT_HANGUL)) << "not Korean";
            }
        }
        if (rowHasApostrophe)
            ++typographicApostrophes;
    }
    if (code == "el") {
        // This row has a semicolon in English. Greek uses the raised dot U+00B7 for it, since ';'
        // would read as a question mark.
        const std::string& grouped = table.find("rowGroupedTogetherInfo")->text;
        EXPECT_NE(grouped.find("\xC2\xB7"), std::string::npos)
            << "English ';' is '\xC2\xB7' in Greek";
        EXPECT_EQ(grouped.find(';'), std::string::npos);
    }
    if (code == "fr") {
        // Counts rows, not apostrophes, so the number changes only when a row gains its first one
        // or loses its last.
        EXPECT_EQ(typographicApostrophes, 31) << "rows with the apostrophe U+2019";
    }
}

// Runs each LanguageTable test once per entry of kLanguageRows. The code becomes the end of the
// test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTable,
                         ::testing::ValuesIn(brevola::testing::kLanguageRows),
                         [](const auto& param) { return std::string(param.param->code); });
