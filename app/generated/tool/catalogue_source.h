#pragma once
// Reading the text sources app/generated/l10n/<lang>.catalogue. Plain C++ without Qt: the
// generator that turns them into code uses it at build time, and the table checker in the
// tests uses it to compare every language with English.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevola::catalogue {

// One row of a table: a plain text, a message with parameters, or a plural message.
struct Entry {
    std::string key;
    int line = 0;                // line of the row's first source line
    bool hasParameters = false;  // written with "(...)", even when the list is empty
    std::vector<std::string> parameters;
    bool plural = false;              // written as .zero/.one/.other forms
    std::string text;                 // plain text or single-form message (UTF-8)
    std::optional<std::string> zero;  // plural forms
    std::optional<std::string> one;
    std::optional<std::string> other;
};

struct Catalogue {
    std::string path;
    std::string language;  // file name without ".catalogue"
    std::vector<Entry> entries;

    const Entry* find(std::string_view key) const;
};

struct Problem {
    std::string path;
    int line = 0;
    std::string key;
    std::string message;

    // "path:line: key 'k': message", the form compilers use so editors can jump to it.
    std::string describe() const;
};

// A text piece of a message form: either literal text or the parameter with that index.
struct Piece {
    std::string literal;
    int parameter = -1;
};

// The count of a plural message and a parameter named "day" (the day of the month) are
// integers; every other parameter is a text the caller has formatted already.
bool isIntegerParameter(const Entry& entry, size_t index);

Catalogue parse(std::string_view content, std::string path, std::vector<Problem>& problems);
std::optional<Catalogue> readFile(const std::string& path, std::vector<Problem>& problems);

// Splits a form at its placeholders "{name}". A placeholder that names no parameter is a
// problem; other braces stay literal.
std::vector<Piece> splitPlaceholders(const std::string& text,
                                     const std::vector<std::string>& params,
                                     std::vector<std::string>* unknown = nullptr);

// The structure every language shares with English: the same keys in the same order, the
// same parameters, the same kind of entry, placeholders naming only the row's parameters,
// every parameter of a single-form message used, the count in every other-form, and a zero
// form only where English has one.
std::vector<Problem> compareWithReference(const Catalogue& reference, const Catalogue& language);

// Decodes UTF-8 into code points; false on malformed input.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace brevola::catalogue
