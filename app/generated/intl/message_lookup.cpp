/*
 * Indexes one locale's message rows by key and turns an entry into final text by choosing a plural
 * form and filling in the arguments.
 */
#include "generated/intl/message_lookup.h"

#include "generated/intl/locale_names.h"
#include "generated/intl/plural_rules.h"

namespace brevola::l10n {

MessageLookup::MessageLookup(QString localeName, std::span<const MessageRow> rows)
    : _localeName(std::move(localeName)), _rows(rows) {
    _messages.reserve(qsizetype(rows.size()));
    // The index holds views and pointers into the rows, so the row array must outlive this table.
    // For a repeated key the last row wins.
    for (const MessageRow& row : _rows) _messages.insert(QStringView(row.key), &row.entry);
}

const MessageEntry* MessageLookup::entry(QStringView key) const {
    return _messages.value(key, nullptr);
}

QStringList MessageLookup::keys() const {
    QStringList out;
    out.reserve(size());
    for (const MessageRow& row : _rows) out << QString::fromUtf16(row.key);
    return out;
}

QString fillForm(const char16_t* form, std::span<const QString> args) {
    QString out;
    for (const char16_t* p = form; *p; ++p) {
        // Characters from the base up to 0xFF above it are argument numbers. With one argument,
        // base + 0 inserts it and base + 1 adds nothing; other characters are copied.
        const auto index = std::size_t(*p - kPlaceholderBase);
        if (*p >= kPlaceholderBase && index < 0x100) {
            if (index < args.size())
                out += args[index];
        } else {
            out += QChar(*p);
        }
    }
    return out;
}

QString applyEntry(const MessageEntry& entry, std::span<const QString> args,
                   std::optional<qint64> count) {
    const char16_t* form = entry.text;
    // Without a count, even a plural entry uses its general text.
    if (entry.plural && count)
        form = choosePluralForm(*count, entry.zero, entry.one, entry.text, defaultLocaleName());
    return fillForm(form, args);
}

}  // namespace brevola::l10n
