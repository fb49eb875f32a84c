#pragma once
// Masks the obvious secrets (bearer tokens, passwords, API keys, tokens, JWTs) in a text
// before it is printed or written to the error log.

#include <QString>

namespace brevola {

QString redactSecrets(const QString& text);

}  // namespace brevola
