/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions: valid text must come through
 * exactly, and malformed parts must turn into U+FFFD while the text around them is kept. Both
 * tests use one table type, with input and expected text trading places.
 */
#include "portable/utf_conversion.h"

#include <gtest/gtest.h>

#include <string>

using namespace brevola::host;

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

}  // namespace

TEST(Utf8ToUtf16Lossy, ConvertsAndReplacesEachMalformedSubsequence) {
    // A sequence that is valid but cut short counts as one error, so E6 97 gives one U+FFFD. In E0
    // 80 AF the second byte may not follow the first, so each byte is replaced separately. Some
    // literals are split because a hex escape would swallow a following "a" or "b" as another
    // digit.
    const Utf8Case cases[] = {
        {"ascii", "C:/img/a.png", u"C:/img/a.png"},
        {"two three four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", u"\u00E9\u65E5\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"truncated at end", "a\xE6\x97", u"a\uFFFD"},
        {"truncated before ascii",
         "\xF0\x9F"
         "x",
         u"\uFFFDx"},
        {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte",
         "\xFF"
         "a",
         u"\uFFFDa"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16Lossy(c.utf8), c.utf16) << c.name;
    }
}

TEST(Utf16ToUtf8Lossy, ConvertsPairsAndReplacesUnpairedSurrogates) {
    // EF BF BD is U+FFFD in UTF-8. Surrogates in the wrong order form no pair, so each is
    // replaced.
    const Utf8Case cases[] = {
        {"text", "Line 1\nZeile \xC3\xA4", u"Line 1\nZeile \u00E4"},
        {"pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"lone high at end", "a\xEF\xBF\xBD", u"a\xD83D"},
        {"lone high before text",
         "\xEF\xBF\xBD"
         "b",
         u"\xD83D"
         "b"},
        {"lone low",
         "\xEF\xBF\xBD"
         "c",
         u"\xDE00"
         "c"},
        {"reversed pair", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8Lossy(c.utf16), c.utf8) << c.name;
    }
}
