#include "base/secret_redactor.h"

#include <QRegularExpression>

#include <array>

namespace brevola {
namespace {

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const std::array<Rule, 6>& rules() {
    using RE = QRegularExpression;
    static const std::array<Rule, 6> all = {{
        // "Authorization: Basic dXNlcjpwYXNz" and other schemes: the credentials, not only
        // the scheme's name, are the secret
        {RE(QStringLiteral(R"((\b(?:proxy-)?authorization(?:"|')?\s*[=:]\s*(?:"|')?)"
                           R"((?:[A-Za-z][A-Za-z0-9_-]*\s+)?)[^\s"',;&}]+)"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1[redacted]")},
        // "Authorization: Bearer abc", "bearer abc"
        {RE(QStringLiteral(R"((\bBearer\s+)[A-Za-z0-9\-._~+/=]+)"), RE::CaseInsensitiveOption),
         QStringLiteral("\\1[redacted]")},
        // name=value, name: value, "name": "value" for secret-looking names
        {RE(QStringLiteral(
                R"(((?:"|')?\b(?:password|passwd|pwd|secret|client_secret|api[_-]?key|apikey|)"
                R"(access[_-]?token|refresh[_-]?token|id[_-]?token|idToken|refreshToken|)"
                R"(accessToken|token|private[_-]?key)(?:"|')?\s*[=:]\s*))"
                R"((?:"[^"]*"|'[^']*'|[^\s&,;}"']+))"),
            RE::CaseInsensitiveOption),
         QStringLiteral("\\1[redacted]")},
        // ?key=... in addresses (the cloud web API key travels that way)
        {RE(QStringLiteral(R"(([?&]key=)[^\s&#]+)"), RE::CaseInsensitiveOption),
         QStringLiteral("\\1[redacted]")},
        // Google API keys wherever they appear
        {RE(QStringLiteral(R"(\bAIza[0-9A-Za-z\-_]{30,}\b)")), QStringLiteral("[redacted]")},
        // JSON web tokens
        {RE(QStringLiteral(R"(\beyJ[A-Za-z0-9\-_]+\.[A-Za-z0-9\-_]+\.[A-Za-z0-9\-_]+)")),
         QStringLiteral("[redacted]")},
    }};
    return all;
}

}  // namespace

QString redactSecrets(const QString& text) {
    QString out = text;
    for (const Rule& rule : rules()) out.replace(rule.pattern, rule.replacement);
    return out;
}

}  // namespace brevola
