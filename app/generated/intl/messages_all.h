#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include "generated/intl/message_lookup.h"

namespace brevola::l10n {

// The nine language codes with a table, in the loader's order.
const QStringList& catalogueLanguages();

// Verifies the name against the languages (itself, canonical, language alone), registers
// its table in the process-wide lookup; false, changing nothing, when no language fits.
// Synchronous.
bool initializeMessages(const QString& name);

// The finder the composite lookup uses: the table of the verified name, else null.
const MessageLookup* findGeneratedMessagesFor(const QString& name);
bool messagesExistFor(const QString& name);

// The table of exactly this code, made on first use; null for any other code and for a
// language whose source is not part of the build (generated).
const MessageLookup* findExact(QStringView code);

}  // namespace brevola::l10n
