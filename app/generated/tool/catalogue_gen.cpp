// Build-time generator: turns the text sources l10n/<lang>.catalogue into the accessor S
// (generated/l10n.h, generated/l10n.cpp) and one table per language present
// (generated/intl/messages_<lang>.cpp), plus the exact finder over those tables.
//
// usage: brevola_catalogue_gen <output dir> <en.catalogue> [<lang>.catalogue ...]
// Any problem (syntax, or a language whose keys, order or parameters differ from English)
// is printed as "file:line: key 'k': message" and fails the build.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "catalogue_source.h"

namespace fs = std::filesystem;
using namespace brevola::catalogue;

namespace {

// The nine languages with a table, in the order the exact finder compares them.
const char* const kLanguages[] = {"de", "el", "en", "es", "fr", "hi", "it", "ko", "pt"};

const std::set<std::string>& cppKeywords() {
    static const std::set<std::string> words = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        // Members of S that are not keys.
        "load", "current", "hasCurrent"};
    return words;
}

// The member name of a key: reserved words get a trailing underscore, as the keys
// "continue_" and "default_" already do.
std::string memberName(const std::string& key) {
    return cppKeywords().count(key) ? key + "_" : key;
}

void appendEscaped(std::string& out, char32_t cp) {
    char buf[16];
    if (cp == '"') {
        out += "\\\"";
    } else if (cp == '\\') {
        out += "\\\\";
    } else if (cp == '\n') {
        out += "\\n";
    } else if (cp == '?') {
        out += "\\?";  // no trigraph surprises
    } else if (cp >= 0x20 && cp < 0x7F) {
        out += static_cast<char>(cp);
    } else if (cp <= 0xFFFF) {
        std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
        out += buf;
    } else {
        std::snprintf(buf, sizeof buf, "\\U%08X", static_cast<unsigned>(cp));
        out += buf;
    }
}

// A stored form as a char16_t literal; placeholder i becomes U+E000 + i.
std::string formLiteral(const std::string& text, const std::vector<std::string>& params) {
    std::string out = "u\"";
    for (const auto& piece : splitPlaceholders(text, params)) {
        if (piece.parameter >= 0) {
            appendEscaped(out, 0xE000 + static_cast<char32_t>(piece.parameter));
            continue;
        }
        std::vector<char32_t> cps;
        decodeUtf8(piece.literal, cps);
        for (char32_t cp : cps) appendEscaped(out, cp);
    }
    return out + "\"";
}

std::string optionalForm(const std::optional<std::string>& form,
                         const std::vector<std::string>& params) {
    return form ? formLiteral(*form, params) : std::string("nullptr");
}

std::string entryInitializer(const Entry& e) {
    if (e.plural)
        return "{" + formLiteral(*e.other, e.parameters) + ", " +
               optionalForm(e.zero, e.parameters) + ", " + optionalForm(e.one, e.parameters) +
               ", true}";
    return "{" + formLiteral(e.text, e.parameters) + ", nullptr, nullptr, false}";
}

// Texts must not hold the private-use code points that stand for placeholders.
void checkTexts(const Catalogue& cat, std::vector<Problem>& problems) {
    for (const auto& e : cat.entries) {
        for (const auto* t : {&e.text, e.zero ? &*e.zero : nullptr, e.one ? &*e.one : nullptr,
                              e.other ? &*e.other : nullptr}) {
            if (!t)
                continue;
            std::vector<char32_t> cps;
            decodeUtf8(*t, cps);
            for (char32_t cp : cps) {
                if (cp >= 0xE000 && cp <= 0xE0FF) {
                    problems.push_back({cat.path, e.line, e.key,
                                        "private-use characters U+E000..U+E0FF are reserved"});
                    break;
                }
            }
        }
    }
}

bool writeIfChanged(const fs::path& path, const std::string& content) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == content)
                return true;
        }
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

std::string parameterDeclarations(const Entry& e) {
    std::string out;
    for (size_t i = 0; i < e.parameters.size(); ++i) {
        if (i)
            out += ", ";
        const bool integer = isIntegerParameter(e, i);
        out += integer ? "int " : "const QString& ";
        out += e.parameters[i];
    }
    return out;
}

std::string header(const Catalogue& en) {
    std::ostringstream h;
    h << "// Generated from app/generated/l10n/en.catalogue; do not edit.\n"
         "#pragma once\n\n"
         "#include <QString>\n\n"
         "#include \"generated/intl/app_locale.h\"\n\n"
         "namespace brevola {\n\n"
         "// Every user-visible text, one member per catalogue key. Each member answers from the\n"
         "// table of the language loaded last and falls back to its built-in English text.\n"
         "class S {\n"
         "public:\n"
         "    // Forms the locale name, registers its table and makes it current; synchronous.\n"
         "    static S load(const AppLocale& locale);\n"
         "    // The instance of the last load; throws std::logic_error before the first load.\n"
         "    static S current();\n"
         "    static bool hasCurrent();\n\n";
    for (const auto& e : en.entries) {
        h << "    QString " << memberName(e.key) << "(" << parameterDeclarations(e) << ") const;\n";
    }
    h << "};\n\n}  // namespace brevola\n";
    return h.str();
}

std::string accessors(const Catalogue& en) {
    std::ostringstream c;
    c << "// Generated from app/generated/l10n/en.catalogue; do not edit.\n"
         "#include \"generated/l10n.h\"\n\n"
         "#include \"generated/intl/composite_message_lookup.h\"\n\n"
         "namespace brevola {\n\n";
    for (const auto& e : en.entries) {
        c << "QString S::" << memberName(e.key) << "(" << parameterDeclarations(e) << ") const {\n";
        const std::string key = "u\"" + e.key + "\"";
        if (!e.hasParameters) {
            c << "    return l10n::lookupText(" << key << ", " << formLiteral(e.text, {}) << ");\n";
        } else {
            c << "    static constexpr l10n::MessageEntry english" << entryInitializer(e) << ";\n";
            c << "    const QString args[] = {";
            for (size_t i = 0; i < e.parameters.size(); ++i) {
                if (i)
                    c << ", ";
                const bool integer = isIntegerParameter(e, i);
                c << (integer ? "QString::number(" + e.parameters[i] + ")" : e.parameters[i]);
            }
            c << "};\n";
            c << "    return l10n::lookupMessage(" << key << ", english, args, "
              << (e.plural ? e.parameters[0] : std::string("std::nullopt")) << ");\n";
        }
        c << "}\n\n";
    }
    c << "}  // namespace brevola\n";
    return c.str();
}

std::string table(const Catalogue& cat) {
    std::ostringstream c;
    c << "// Generated from app/generated/l10n/" << cat.language
      << ".catalogue; do not edit.\n"
         "#include \"generated/intl/message_lookup.h\"\n\n"
         "namespace brevola::l10n {\n\n"
         "namespace {\n"
         "constexpr MessageRow kRows[] = {\n";
    for (const auto& e : cat.entries)
        c << "    {u\"" << e.key << "\", " << entryInitializer(e) << "},\n";
    c << "};\n}  // namespace\n\n"
         "const MessageLookup& messages_"
      << cat.language << "() {\n    static const MessageLookup table(QStringLiteral(\""
      << cat.language << "\"), kRows);\n    return table;\n}\n\n}  // namespace brevola::l10n\n";
    return c.str();
}

std::string finder(const std::set<std::string>& present) {
    std::ostringstream c;
    c << "// Generated: the exact finder over the tables whose source is present.\n"
         "#include \"generated/intl/messages_all.h\"\n\n"
         "namespace brevola::l10n {\n\n";
    for (const auto& lang : present) c << "const MessageLookup& messages_" << lang << "();\n";
    c << "\nconst MessageLookup* findExact(QStringView code) {\n";
    for (const char* lang : kLanguages) {
        c << "    if (code == u\"" << lang << "\") return "
          << (present.count(lang) ? "&messages_" + std::string(lang) + "()"
                                  : std::string("nullptr"))
          << ";\n";
    }
    c << "    return nullptr;\n}\n\n}  // namespace brevola::l10n\n";
    return c.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0]
                  << " <output dir> <en.catalogue> [<lang>.catalogue ...]\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    std::vector<Problem> problems;
    std::vector<Catalogue> catalogues;
    for (int i = 2; i < argc; ++i) {
        auto cat = readFile(argv[i], problems);
        if (!cat)
            continue;
        const bool known = std::find(std::begin(kLanguages), std::end(kLanguages), cat->language) !=
                           std::end(kLanguages);
        if (!known)
            problems.push_back(
                {cat->path, 0, "", "'" + cat->language + "' is not a catalogue language"});
        checkTexts(*cat, problems);
        catalogues.push_back(std::move(*cat));
    }
    if (catalogues.empty() || catalogues.front().language != "en") {
        problems.push_back(
            {argv[2], 0, "", "the first file must be the English table en.catalogue"});
    } else {
        for (size_t i = 1; i < catalogues.size(); ++i) {
            auto more = compareWithReference(catalogues.front(), catalogues[i]);
            problems.insert(problems.end(), more.begin(), more.end());
        }
        // Member names must stay distinct once reserved words are renamed.
        std::set<std::string> members;
        for (const auto& e : catalogues.front().entries) {
            if (!members.insert(memberName(e.key)).second)
                problems.push_back({catalogues.front().path, e.line, e.key,
                                    "its member name " + memberName(e.key) + " is taken"});
        }
    }
    if (!problems.empty()) {
        for (const auto& p : problems) std::cerr << p.describe() << '\n';
        std::cerr << problems.size() << " problem(s) in the text catalogue\n";
        return 1;
    }
    const Catalogue& en = catalogues.front();
    bool ok = writeIfChanged(outDir / "l10n.h", header(en)) &&
              writeIfChanged(outDir / "l10n.cpp", accessors(en));
    std::set<std::string> present;
    for (const auto& cat : catalogues) {
        present.insert(cat.language);
        ok = ok &&
             writeIfChanged(outDir / "intl" / ("messages_" + cat.language + ".cpp"), table(cat));
    }
    ok = ok && writeIfChanged(outDir / "intl" / "messages_find_exact.cpp", finder(present));
    if (!ok) {
        std::cerr << "cannot write the generated files to " << outDir << '\n';
        return 1;
    }
    return 0;
}
