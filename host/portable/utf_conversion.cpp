/*
 * Converts text between UTF-8 and UTF-16 in one forward pass, putting U+FFFD where the input is
 * malformed. Each direction decodes one code point at a time and hands it to an append helper that
 * writes the other encoding. The decoders do all the checking; the helpers rely on receiving valid
 * code points.
 */
#include "portable/utf_conversion.h"

#include <cstdint>

namespace brevola::host {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Above U+FFFF the value is split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
// upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
void appendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// The lead byte carries the length and the top bits, each later byte six more: U+20AC becomes E2
// 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string Utf8ToUtf16Lossy(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one UTF-16 unit.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The sequence length and the allowed range of the second byte, which excludes
        // overlong forms, surrogates and values above U+10FFFF.
        size_t length = 0;
        uint8_t low = 0x80, high = 0xBF;
        uint32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t taken = 1;
        while (taken < length && i + taken < text.size()) {
            const auto byte = static_cast<uint8_t>(text[i + taken]);
            const uint8_t lo = taken == 1 ? low : 0x80;
            const uint8_t hi = taken == 1 ? high : 0xBF;
            if (byte < lo || byte > hi)
                break;
            cp = (cp << 6) | (byte & 0x3F);
            ++taken;
        }
        if (taken < length) {
            out.push_back(kReplacement);
        } else {
            appendCodePoint(out, cp);
        }
        // Only accepted bytes are skipped, so the byte that broke a sequence is read again as a
        // possible lead: E2 82 41 gives U+FFFD and then "A".
        i += taken;
    }
    return out;
}

std::string Utf16ToUtf8Lossy(std::u16string_view text) {
    std::string out;
    // Exact for ASCII only; a unit can need three bytes, and the string then grows.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bounds test comes before the look at the next unit; a high surrogate at the very end
        // falls to the unpaired case.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // Together with the loop's own step this passes both halves of the pair.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace brevola::host
