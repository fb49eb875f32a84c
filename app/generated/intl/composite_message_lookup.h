#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "generated/intl/message_lookup.h"

namespace brevola::l10n {

// The one process-wide lookup over the loaded tables, by locale name. It remembers the
// last locale name asked for and the table found for it, so a run of lookups in one
// language costs one comparison each.
class CompositeMessageLookup {
public:
    using Finder = std::function<const MessageLookup*(const QString&)>;

    bool localeExists(const QString& name) const { return _tables.contains(name); }
    // Registers the table the finder gives for the name's canonical form, under the name
    // and under that form; a name already known is left as it is.
    void addLocale(const QString& name, const Finder& finder);
    // Forgets a name and its canonical form (a table registered for a while, as by a test).
    void removeLocale(const QString& name);
    // The table for a locale name, verified against the stored names; null when none.
    const MessageLookup* tableFor(const QString& localeName);

private:
    QHash<QString, const MessageLookup*> _tables;
    std::optional<QString> _lastLocale;
    const MessageLookup* _lastTable = nullptr;
};

// Null until the first initializeMessages.
CompositeMessageLookup* messageLookup();
CompositeMessageLookup& ensureMessageLookup();

// What every accessor of S calls: the current table's text for the key, else the
// accessor's English text (for a message, with its arguments; plural forms chosen by the
// default locale name's rule).
QString lookupText(QStringView key, const char16_t* english);
QString lookupMessage(QStringView key, const MessageEntry& english, std::span<const QString> args,
                      std::optional<qint64> count);

}  // namespace brevola::l10n
