/*
 * Connects a requested locale name to a language table. initializeMessages registers
 * findGeneratedMessagesFor as the finder in the process-wide lookup. That finder resolves the name
 * again, this time against the tables findExact can supply.
 */
#include "generated/intl/messages_all.h"

#include "generated/intl/composite_message_lookup.h"
#include "generated/intl/locale_names.h"

namespace brevola::l10n {

const QStringList& catalogueLanguages() {
    static const QStringList languages = {
        QStringLiteral("de"), QStringLiteral("el"), QStringLiteral("en"),
        QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("hi"),
        QStringLiteral("it"), QStringLiteral("ko"), QStringLiteral("pt")};
    return languages;
}

namespace {
bool isLanguage(const QString& name) {
    return catalogueLanguages().contains(name);
}
}  // namespace

bool messagesExistFor(const QString& name) {
    return findExact(name) != nullptr;
}

const MessageLookup* findGeneratedMessagesFor(const QString& name) {
    const auto verified = verifiedLocale(name, messagesExistFor);
    return verified ? findExact(*verified) : nullptr;
}

bool initializeMessages(const QString& name) {
    // Tested against the nine codes, not the built tables, so a language whose table is absent
    // from the build still counts as a fit here.
    const auto verified = verifiedLocale(name, isLanguage);
    if (!verified)
        return false;
    // Every table is part of the program, so there is nothing to load first.
    ensureMessageLookup().addLocale(*verified, findGeneratedMessagesFor);
    return true;
}

}  // namespace brevola::l10n
