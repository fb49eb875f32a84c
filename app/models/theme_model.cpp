/*
 * Builds themes from three kinds of map and copies them with a new id or key. Each reader starts
 * from a default ThemeModel and fills it field by field, with the colours brought down to 32 bits
 * before they become a QColor. The backup and theme-list readers take colours as integers through
 * requiredColor, while the assistant's reader goes through lenientColor, which parses text and
 * falls back to 0.
 */
#include "models/theme_model.h"

#include "helpers/color_extensions.h"
#include "models/document_fields.h"

namespace brevola {

namespace {
QColor requiredColor(const QVariantMap& map, const QString& key) {
    // Going through quint64 keeps the bit pattern of a negative number, so -1 becomes 0xFFFFFFFF
    // and -16777216 becomes 0xFF000000.
    return ColorExtensions::fromArgb(quint32(quint64(fields::integer(map, key)) & 0xFFFFFFFFu));
}

// Decimal, or hexadecimal after "0x", with an optional sign; 0 when unreadable.
QColor lenientColor(const QVariantMap& map, const QString& key) {
    QString text =
        fields::isAbsent(map, key) ? QStringLiteral("0") : fields::textForm(map.value(key));
    text = text.trimmed();
    bool negative = false;
    // The sign comes off before the prefix test, so that "-0x10" is still seen as hexadecimal; it
    // is applied again at the end.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        // toLongLong would accept a sign here, so a sign after the prefix, as in "0x-5", is turned
        // away by hand: ok stays false and the value is 0.
        value = digits.isEmpty() || digits.startsWith(QLatin1Char('-')) ||
                        digits.startsWith(QLatin1Char('+'))
                    ? 0
                    : digits.toLongLong(&ok, 16);
    } else {
        value = text.toLongLong(&ok, 10);
    }
    if (!ok)
        value = 0;
    if (negative)
        value = -value;
    // The mask drops what lies above 32 bits: "0x1FF000000" ends as 0xFF000000.
    return ColorExtensions::fromArgb(quint32(quint64(value) & 0xFFFFFFFFu));
}
}  // namespace

ThemeModel ThemeModel::copyWith() const {
    return copyWith(Changes{});
}

ThemeModel ThemeModel::copyWith(const Changes& c) const {
    ThemeModel t = *this;
    if (c.id)
        t.id = *c.id;
    if (c.firestoreID)
        t.firestoreID = *c.firestoreID;
    return t;
}

ThemeModel ThemeModel::fromFirestore(const QVariantMap& map) {
    ThemeModel t;
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        t.firestoreID = *key;
    t.user = fields::optionalText(map, QStringLiteral("user"));
    t.name = fields::isAbsent(map, QStringLiteral("name"))
                 ? QString()
                 : fields::textForm(map.value(QStringLiteral("name")));
    t.primaryColor = requiredColor(map, QStringLiteral("primary"));
    t.fontColor = requiredColor(map, QStringLiteral("fontColor"));
    t.background = requiredColor(map, QStringLiteral("background"));
    t.opacity = fields::realOr(map, QStringLiteral("opacity"), 0.0);
    t.order = fields::integerOr(map, QStringLiteral("order"), 0);
    if (!fields::isAbsent(map, QStringLiteral("fontFamily"))) {
        t.fontFamily = fields::textForm(map.value(QStringLiteral("fontFamily")));
    }
    const QVariant alt = map.value(QStringLiteral("alternativeAppbar"));
    // Only a real boolean can switch this on: the number 1 or the text "true" reads as false.
    t.alternativeAppbar = alt.typeId() == QMetaType::Bool && alt.toBool();
    return t;
}

ThemeModel ThemeModel::fromJson(const QVariantMap& map) {
    ThemeModel t;
    t.name = fields::text(map, QStringLiteral("title"));
    t.primaryColor = requiredColor(map, QStringLiteral("primary"));
    t.fontColor = requiredColor(map, QStringLiteral("fontColor"));
    t.background = requiredColor(map, QStringLiteral("backGroundprimary"));
    t.fontFamily = fields::optionalText(map, QStringLiteral("fontFamily"));
    t.order = 0;
    t.opacity = 1.0;
    t.alternativeAppbar = false;
    return t;
}

ThemeModel ThemeModel::fromAiJson(const QVariantMap& map) {
    ThemeModel t;
    t.name = fields::isAbsent(map, QStringLiteral("title"))
                 ? QString()
                 : fields::textForm(map.value(QStringLiteral("title")));
    t.primaryColor = lenientColor(map, QStringLiteral("primary"));
    t.fontColor = lenientColor(map, QStringLiteral("fontColor"));
    // FirebaseAiService::themeSystemText asks the assistant for this same key, capital included;
    // the two must change together.
    t.background = lenientColor(map, QStringLiteral("backGroundprimary"));
    t.fontFamily = fields::optionalText(map, QStringLiteral("fontFamily"));
    t.order = 0;
    t.opacity = 1.0;
    t.alternativeAppbar = false;
    return t;
}

}  // namespace brevola
