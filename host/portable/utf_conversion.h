#pragma once
// UTF-8 <-> UTF-16 conversions that never fail: what cannot be converted becomes U+FFFD.

#include <string>
#include <string_view>

namespace brevola::host {

// Each maximal malformed subsequence (a stray continuation byte, a truncated or overlong
// sequence, an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16Lossy(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8Lossy(std::u16string_view text);

}  // namespace brevola::host
