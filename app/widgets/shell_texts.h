#pragma once
// The English texts the shell shows. They stand in for the text catalogue's accessor until it
// is part of the build; each function is named after its catalogue key.

#include <QString>

namespace brevola::shelltext {

inline QString deleteAsk() { return QStringLiteral("Are you sure you want to delete?"); }
inline QString deleteWorning() { return QStringLiteral("Task will be permantly deleted."); }
inline QString yes() { return QStringLiteral("Yes"); }
inline QString cancel() { return QStringLiteral("Cancel"); }
inline QString login() { return QStringLiteral("Login"); }
inline QString syncSignInPrompt() {
    return QStringLiteral("Sign in to sync your tasks across devices");
}
inline QString syncLocalOnlyStatus() {
    return QStringLiteral("This device has items that aren't in your account yet. Tap to choose.");
}

}  // namespace brevola::shelltext
