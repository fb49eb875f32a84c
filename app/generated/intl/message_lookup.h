#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

namespace brevola::l10n {

// In a stored form, parameter i stands as the private-use character U+E000 + i.
inline constexpr char16_t kPlaceholderBase = 0xE000;

// One entry of a language table: a plain text, or a message whose forms hold
// placeholders. Plural messages choose among their forms by count.
struct MessageEntry {
    const char16_t* text = nullptr;  // the plain text, the single form, or the other form
    const char16_t* zero = nullptr;
    const char16_t* one = nullptr;
    bool plural = false;
};

struct MessageRow {
    const char16_t* key;
    MessageEntry entry;
};

// One language's table: its locale name and its entries by key, made once from the rows
// (which must outlive it; the generated ones are static).
class MessageLookup {
public:
    MessageLookup(QString localeName, std::span<const MessageRow> rows);

    const QString& localeName() const { return _localeName; }
    // Null when the table has no entry for the key.
    const MessageEntry* entry(QStringView key) const;
    // The keys in table order.
    QStringList keys() const;
    qsizetype size() const { return qsizetype(_rows.size()); }

private:
    QString _localeName;
    std::span<const MessageRow> _rows;
    QHash<QStringView, const MessageEntry*> _messages;
};

// Puts the arguments into a stored form.
QString fillForm(const char16_t* form, std::span<const QString> args);

// The text of an entry: for a plural entry the form chosen for count under the default
// locale name, then the arguments put in.
QString applyEntry(const MessageEntry& entry, std::span<const QString> args,
                   std::optional<qint64> count);

}  // namespace brevola::l10n
