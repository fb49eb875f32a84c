/*
 * Checks WideToUtf8 on absent, valid, malformed and overlong text.
 */
#include "command_line.h"
#include "test_runner.h"

#include <string>

using namespace brevola;

TEST_CASE("command line: WideToUtf8 converts valid text and gives empty text otherwise") {
    struct Case {
        const wchar_t* wide;
        std::string utf8;
    };
    // One unpaired surrogate empties the whole result, including the valid letters beside it.
    const Case cases[] = {
        {nullptr, ""},
        {L"", ""},
        {L"--flag=1", "--flag=1"},
        {L"\u00FCn\u00EF \u65E5\u672C \U0001F600",
         "\xC3\xBCn\xC3\xAF \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
        {L"a\xD800"
         L"b",
         ""},  // unpaired surrogate
        {L"a\xDC00", ""},
        {L"up to\0 the first zero", "up to"},
    };
    for (const auto& c : cases) CHECK_EQ(host::WideToUtf8(c.wide), c.utf8);

    // At most 32,767 units are read.
    const std::wstring longText(40000, L'x');
    // Each x takes one byte in UTF-8, so the byte count equals the number of units read.
    CHECK_EQ(host::WideToUtf8(longText.c_str()).size(), size_t{32767});
}
