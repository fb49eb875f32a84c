/*
 * Finds the translated entry for a key in the table of the default locale, and falls back to the
 * caller's English when there is none. Tables are registered by name through addLocale();
 * tableFor() resolves a requested name to one of them and remembers the last answer, including a
 * null one.
 */
#include "generated/intl/composite_message_lookup.h"

#include <memory>

#include "generated/intl/locale_names.h"

namespace brevola::l10n {

namespace {
std::unique_ptr<CompositeMessageLookup> g_lookup;
}

void CompositeMessageLookup::addLocale(const QString& name, const Finder& finder) {
    if (localeExists(name))
        return;
    const QString canonical = canonicalizedLocale(name);
    const MessageLookup* table = finder(canonical);
    if (!table)
        return;
    _tables.insert(name, table);
    _tables.insert(canonical, table);
    // An earlier lookup may have remembered null for this name; forgetting it lets the new table
    // be found.
    if (_lastLocale == name)
        _lastLocale.reset();
}

void CompositeMessageLookup::removeLocale(const QString& name) {
    _tables.remove(name);
    _tables.remove(canonicalizedLocale(name));
    // Cleared whatever the name, since "de_AT" may have been resolved to the removed "de" table.
    _lastLocale.reset();
    _lastTable = nullptr;
}

const MessageLookup* CompositeMessageLookup::tableFor(const QString& localeName) {
    if (_lastLocale == localeName)
        return _lastTable;
    const QString verified = verifiedLocale(localeName, [this](const QString& n) {
                                 return localeExists(n);
                             }).value_or(localeName);
    _lastLocale = localeName;
    _lastTable = _tables.value(verified, nullptr);
    return _lastTable;
}

CompositeMessageLookup* messageLookup() {
    return g_lookup.get();
}

CompositeMessageLookup& ensureMessageLookup() {
    if (!g_lookup)
        g_lookup = std::make_unique<CompositeMessageLookup>();
    return *g_lookup;
}

namespace {
// The default locale name is read at each call, so changing it switches the language of the next
// lookup.
const MessageEntry* currentEntry(QStringView key) {
    CompositeMessageLookup* lookup = messageLookup();
    if (!lookup)
        return nullptr;
    const MessageLookup* table = lookup->tableFor(defaultLocaleName());
    return table ? table->entry(key) : nullptr;
}
}  // namespace

QString lookupText(QStringView key, const char16_t* english) {
    const MessageEntry* entry = currentEntry(key);
    // An entry without text counts as untranslated and gives the English too.
    return QString::fromUtf16(entry && entry->text ? entry->text : english);
}

QString lookupMessage(QStringView key, const MessageEntry& english, std::span<const QString> args,
                      std::optional<qint64> count) {
    const MessageEntry* entry = currentEntry(key);
    return applyEntry(entry ? *entry : english, args, count);
}

}  // namespace brevola::l10n
