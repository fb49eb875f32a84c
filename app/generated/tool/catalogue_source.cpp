/*
 * Reads the text catalogue of one language, a row per line, and compares it with the English one.
 * readFile hands the bytes to parse, which records a faulty row as a Problem, drops it and goes
 * on, so one run can report many. A Catalogue therefore comes back even when rows failed, and
 * callers must look at the problem list before using it. compareWithReference then works on two
 * parsed catalogues and finds the placeholders through splitPlaceholders, whose pieces the
 * generator also turns into stored forms.
 */
#include "catalogue_source.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace brevola::catalogue {

namespace {

// ASCII letters and underscore only, whatever the C locale: keys and parameters become C++ names
// in the generated accessor.
bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentChar(char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Writes the shortest UTF-8 form. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80
// | 0x2C, giving E2 82 AC. Surrogates are not refused here; readJsonString sorts them out before
// calling.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a JSON string literal starting at text[pos] == '"'; returns the decoded text and
// moves pos past the closing quote. On error returns nullopt and sets error.
std::optional<std::string> readJsonString(std::string_view text, size_t& pos, std::string& error) {
    std::string out;
    ++pos;
    // Reads four hex digits, highest first: "00e9" gives 14 * 16 + 9 = 0xE9. pos moves only when
    // all four are valid.
    auto readHex4 = [&](char32_t& value) {
        if (pos + 4 > text.size())
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(text[pos + i]);
            if (h < 0)
                return false;
            value = value * 16 + static_cast<char32_t>(h);
        }
        pos += 4;
        return true;
    };
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is
        // signed and would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            error = "a control character inside the text (write line breaks as \\n)";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            ++pos;
            continue;
        }
        // A backslash at the very end leaves the loop and is reported as a missing closing quote.
        if (++pos >= text.size())
            break;
        // pos is now past the escape letter, so readHex4 starts at the first digit after the u.
        const char e = text[pos++];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'u': {
                char32_t cp = 0;
                if (!readHex4(cp)) {
                    error = "a \\u escape needs four hex digits";
                    return std::nullopt;
                }
                // JSON writes characters above U+FFFF as two escapes, a high surrogate and then a
                // low one; either half alone is an error.
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    char32_t low = 0;
                    if (pos + 2 > text.size() || text[pos] != '\\' || text[pos + 1] != 'u' ||
                        (pos += 2, !readHex4(low)) || low < 0xDC00 || low > 0xDFFF) {
                        error = "a lone surrogate in a \\u escape";
                        return std::nullopt;
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    error = "a lone surrogate in a \\u escape";
                    return std::nullopt;
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                error = std::string("unknown escape \\") + e;
                return std::nullopt;
        }
    }
    error = "the text has no closing quote";
    return std::nullopt;
}

std::string joinParams(const std::vector<std::string>& params) {
    std::string out;
    for (size_t i = 0; i < params.size(); ++i) {
        if (i)
            out += ", ";
        out += params[i];
    }
    return out;
}

std::string describeKind(const Entry& e) {
    // Plural is tested first because a plural entry has hasParameters set as well.
    if (e.plural)
        return "a plural message (" + joinParams(e.parameters) + ")";
    if (e.hasParameters)
        return "a message (" + joinParams(e.parameters) + ")";
    return "a plain text";
}

}  // namespace

// Linear search. parse keeps keys unique, so the first match is the only one. The pointer leads
// into entries and is good only while that vector is unchanged.
const Entry* Catalogue::find(std::string_view key) const {
    for (const auto& e : entries) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

std::string Problem::describe() const {
    std::ostringstream out;
    out << path << ':' << line << ": ";
    if (!key.empty())
        out << "key '" << key << "': ";
    out << message;
    return out.str();
}

// The generator declares these parameters as int and formats them with QString::number; the others
// are passed as QString. The first parameter of a plural is its count, and one named "day" is an
// integer at any position.
bool isIntegerParameter(const Entry& entry, size_t index) {
    return (entry.plural && index == 0) ||
           (index < entry.parameters.size() && entry.parameters[index] == "day");
}

// Strict decoder: false on a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value past U+10FFFF. On failure out keeps the characters decoded before the bad
// one.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size())
                return false;
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest value that needs 0, 1, 2 or 3 extra bytes. C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

Catalogue parse(std::string_view content, std::string path, std::vector<Problem>& problems) {
    Catalogue cat;
    cat.path = path;
    {
        // The language is the file name up to its first dot: "l10n/pt.catalogue" gives "pt".
        const auto slash = path.find_last_of('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const auto dot = name.find('.');
        cat.language = dot == std::string::npos ? name : name.substr(0, dot);
    }
    std::set<std::string> seen;
    int lineNo = 0;
    size_t start = 0;
    // On the last line end is content.size(), so start lands one past it and stops the loop.
    // Equality must still enter, so that empty content gets one pass.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(start, end - start);
        ++lineNo;
        start = end + 1;
        // The file is read in binary mode, so CRLF line ends arrive whole; a leftover '\r' would
        // count as text after the closing quote.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only records the problem; the caller must still leave the row with continue.
        auto fail = [&](std::string key, std::string message) {
            problems.push_back({path, lineNo, std::move(key), std::move(message)});
        };
        size_t pos = 0;
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        // '#' starts a comment only as the first non-blank character. After a text it is an
        // unexpected character.
        if (pos == line.size() || line[pos] == '#') {
            if (end == content.size())
                break;
            continue;
        }
        // The decoded characters are thrown away, as texts stay in UTF-8. The check matters later:
        // the generator decodes them again without looking at the result.
        std::vector<char32_t> ignored;
        if (!decodeUtf8(line, ignored)) {
            fail("", "the line is not valid UTF-8");
            continue;
        }
        if (!isIdentStart(line[pos])) {
            fail("", "a row must start with a key");
            continue;
        }
        const size_t keyStart = pos;
        while (pos < line.size() && isIdentChar(line[pos])) ++pos;
        const std::string key(line.substr(keyStart, pos - keyStart));
        // Kept apart from params because "key()" is a message with no parameters, which differs
        // from the plain text "key".
        bool hasParams = false;
        std::vector<std::string> params;
        if (pos < line.size() && line[pos] == '(') {
            hasParams = true;
            const size_t close = line.find(')', pos);
            if (close == std::string_view::npos) {
                fail(key, "the parameter list has no closing ')'");
                continue;
            }
            std::string_view list = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            bool bad = false;
            size_t p = 0;
            // For "count, day" the first pass takes count and steps over the comma; the second
            // skips the blank and takes day. In "a b" the scan stops at b instead of a comma, so
            // the list is bad.
            while (p < list.size()) {
                while (p < list.size() && isBlank(list[p])) ++p;
                const size_t s = p;
                while (p < list.size() && isIdentChar(list[p])) ++p;
                std::string name(list.substr(s, p - s));
                while (p < list.size() && isBlank(list[p])) ++p;
                if (name.empty() || !isIdentStart(name[0]) || (p < list.size() && list[p] != ',')) {
                    bad = true;
                    break;
                }
                if (std::find(params.begin(), params.end(), name) != params.end()) {
                    fail(key, "parameter '" + name + "' is named twice");
                    bad = true;
                    break;
                }
                params.push_back(std::move(name));
                if (p < list.size())
                    ++p;  // the comma
            }
            if (bad) {
                if (problems.empty() || problems.back().line != lineNo)
                    fail(key, "the parameter list must be names separated by commas");
                continue;
            }
        }
        std::string form;
        // The form must follow the ')' directly; after a blank, the '.' would be met where '=' is
        // expected.
        if (pos < line.size() && line[pos] == '.') {
            const size_t s = ++pos;
            while (pos < line.size() && isIdentChar(line[pos])) ++pos;
            form = std::string(line.substr(s, pos - s));
            if (form != "zero" && form != "one" && form != "other") {
                fail(key, "unknown plural form '." + form + "' (zero, one or other)");
                continue;
            }
            // The generated accessor passes the first parameter as the count that chooses the
            // form, so a plural cannot do without one.
            if (!hasParams || params.empty()) {
                fail(key, "a plural form needs the parameter list, with the count first");
                continue;
            }
        }
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos >= line.size() || line[pos] != '=') {
            fail(key, "expected '=' after the key");
            continue;
        }
        ++pos;
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos >= line.size() || line[pos] != '"') {
            fail(key, "expected a quoted text after '='");
            continue;
        }
        std::string error;
        auto text = readJsonString(line, pos, error);
        if (!text) {
            fail(key, error);
            continue;
        }
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        // readJsonString left pos just past the closing quote, so only blanks may remain.
        if (pos != line.size()) {
            fail(key, "unexpected characters after the closing quote");
            continue;
        }

        // A form joins the entry before it when key and plural flag match. Rows inbox(count).one
        // and inbox(count).other thus make one Entry; blank and comment lines between them do no
        // harm.
        if (!form.empty() && !cat.entries.empty() && cat.entries.back().key == key &&
            cat.entries.back().plural) {
            Entry& e = cat.entries.back();
            if (e.parameters != params) {
                fail(key, "each form must repeat the same parameter list (" +
                              joinParams(e.parameters) + ")");
                continue;
            }
            // A reference, so the assignment below fills the field of the entry itself.
            std::optional<std::string>& slot =
                form == "zero" ? e.zero : (form == "one" ? e.one : e.other);
            if (slot) {
                fail(key, "the form ." + form + " is given twice");
                continue;
            }
            slot = std::move(*text);
            continue;
        }
        // Reached by plain rows and by the first form of a plural. With a.one, b, a.other the
        // third row fails here, since b is then the last entry.
        if (!seen.insert(key).second) {
            fail(key, form.empty() ? "the key is given twice"
                                   : "the forms of a plural message must stand together");
            continue;
        }
        Entry e;
        e.key = key;
        // For a plural this stays the line of its first form, and later problems about the entry
        // point there.
        e.line = lineNo;
        e.hasParameters = hasParams;
        e.parameters = std::move(params);
        if (form.empty()) {
            e.text = std::move(*text);
        } else {
            e.plural = true;
            (form == "zero" ? e.zero : (form == "one" ? e.one : e.other)) = std::move(*text);
        }
        cat.entries.push_back(std::move(e));
        if (end == content.size())
            break;
    }
    // Can only be checked once all rows are read, as forms may come in any order. The generator
    // dereferences other for every plural, so it relies on this.
    for (const auto& e : cat.entries) {
        if (e.plural && !e.other)
            problems.push_back({path, e.line, e.key, "a plural message needs an .other form"});
    }
    return cat;
}

// Returns nullopt only when the file cannot be opened; faulty rows show up in problems alone.
std::optional<Catalogue> readFile(const std::string& path, std::vector<Problem>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({path, 0, "", "cannot open the file"});
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), path, problems);
}

// Cuts a text into literal pieces, marked -1, and placeholders, given by parameter index: "Hi
// {name}!" with the parameter name gives "Hi ", 0, "!". A repeated placeholder yields a piece each
// time.
std::vector<Piece> splitPlaceholders(const std::string& text,
                                     const std::vector<std::string>& params,
                                     std::vector<std::string>* unknown) {
    std::vector<Piece> pieces;
    std::string literal;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '{') {
            size_t p = pos + 1;
            while (p < text.size() && isIdentChar(text[p])) ++p;
            // Refuses "{}", an unclosed brace and names starting with a digit, such as "{0}";
            // these stay literal text.
            if (p > pos + 1 && p < text.size() && text[p] == '}' && isIdentStart(text[pos + 1])) {
                const std::string name = text.substr(pos + 1, p - pos - 1);
                const auto it = std::find(params.begin(), params.end(), name);
                if (it != params.end()) {
                    if (!literal.empty())
                        pieces.push_back({std::move(literal), -1});
                    // A moved-from string has an unspecified value, so it is emptied before the
                    // next literal is gathered.
                    literal.clear();
                    pieces.push_back({"", static_cast<int>(it - params.begin())});
                    pos = p + 1;
                    continue;
                }
                // An unknown name is noted if the caller asked, and its text, braces included,
                // stays in the literal.
                if (unknown)
                    unknown->push_back(name);
            }
        }
        literal += text[pos++];
    }
    if (!literal.empty())
        pieces.push_back({std::move(literal), -1});
    return pieces;
}

// Checks for extra keys, missing keys, order, and then the shape and placeholders of each shared
// entry. An empty result means a match. Lines refer to the language's file unless the message says
// otherwise.
std::vector<Problem> compareWithReference(const Catalogue& reference, const Catalogue& language) {
    std::vector<Problem> problems;
    auto add = [&](int line, const std::string& key, std::string message) {
        problems.push_back({language.path, line, key, std::move(message)});
    };
    const auto& ref = reference.entries;
    const auto& lang = language.entries;
    for (const auto& e : lang) {
        if (!reference.find(e.key))
            add(e.line, e.key, "the key is not in the English table " + reference.path);
    }
    for (const auto& r : ref) {
        if (!language.find(r.key)) {
            // A missing key has no line of its own, so the last entry's line stands in, or 0 for
            // an empty table.
            const int line = lang.empty() ? 0 : lang.back().line;
            add(line, r.key,
                "the key is missing (English has it at line " + std::to_string(r.line) + ")");
        }
    }
    // Order: walk both lists over the keys they share.
    {
        // Only shared keys are compared, so a missing key does not shift the rest: English a, b, c
        // against a, c gives a, c on both sides and no order problem.
        std::vector<const Entry*> a, b;
        for (const auto& r : ref)
            if (language.find(r.key))
                a.push_back(&r);
        for (const auto& e : lang)
            if (reference.find(e.key))
                b.push_back(&e);
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i]->key != b[i]->key) {
                add(b[i]->line, b[i]->key,
                    "out of order: English has '" + a[i]->key + "' at this place");
                // One message is enough, as a single moved key would put many later ones out of
                // place.
                break;
            }
        }
    }
    for (const auto& e : lang) {
        const Entry* r = reference.find(e.key);
        if (!r)
            continue;
        // Parameter order counts too: placeholders are stored by position and the accessor passes
        // its arguments in the English order. After a mismatch the placeholder checks below would
        // only add noise, so they are skipped.
        if (r->hasParameters != e.hasParameters || r->parameters != e.parameters ||
            r->plural != e.plural) {
            add(e.line, e.key, "is " + describeKind(e) + " but English has " + describeKind(*r));
            continue;
        }
        // Braces in a plain text are ordinary characters and need no check.
        if (!e.hasParameters)
            continue;
        // Unknown names are reported for any form given; the count is demanded only when
        // needsCount is set.
        auto checkForm = [&](const std::optional<std::string>& form, const char* name,
                             bool needsCount) {
            if (!form)
                return;
            std::vector<std::string> unknown;
            const auto pieces = splitPlaceholders(*form, e.parameters, &unknown);
            for (const auto& u : unknown)
                add(e.line, e.key,
                    std::string("form ") + name + ": '{" + u + "}' names no parameter");
            if (needsCount) {
                // Index 0 is the count, as a plural's first parameter.
                const bool hasCount = std::any_of(pieces.begin(), pieces.end(),
                                                  [](const Piece& p) { return p.parameter == 0; });
                if (!hasCount)
                    add(e.line, e.key,
                        std::string("form ") + name + " must show {" + e.parameters[0] + "}");
            }
        };
        if (e.plural) {
            // A language may leave out a zero form that English has, but may not add one.
            if (e.zero && !r->zero)
                add(e.line, e.key, "has a zero form, which English gives only where it has one");
            // The zero and one forms may spell the number out or omit it, while .other serves many
            // counts and has to show it.
            checkForm(e.zero, ".zero", false);
            checkForm(e.one, ".one", false);
            checkForm(e.other, ".other", true);
        } else {
            std::vector<std::string> unknown;
            const auto pieces = splitPlaceholders(e.text, e.parameters, &unknown);
            for (const auto& u : unknown) add(e.line, e.key, "'{" + u + "}' names no parameter");
            // With the parameter day, "{day} to {day}" counts 2 and a text without it counts 0;
            // both are reported.
            for (size_t i = 0; i < e.parameters.size(); ++i) {
                const auto uses = std::count_if(pieces.begin(), pieces.end(), [&](const Piece& p) {
                    return p.parameter == static_cast<int>(i);
                });
                if (uses != 1)
                    add(e.line, e.key, "must show {" + e.parameters[i] + "} exactly once");
            }
        }
    }
    return problems;
}

}  // namespace brevola::catalogue
