#pragma once

#include <QString>

namespace brevola::cloud {

// The app's code for an Identity Toolkit or secure-token error message
// ("EMAIL_NOT_FOUND" → "user-not-found", "WEAK_PASSWORD : ..." → "weak-password"); an
// unknown message becomes its lower-case, dash-joined form ("QUOTA_EXCEEDED" →
// "quota-exceeded"), which callers treat as any other failure.
QString authErrorCode(const QString& serverMessage);

// The codes after which the stored session can never be refreshed again.
bool endsSession(const QString& code);

}  // namespace brevola::cloud
