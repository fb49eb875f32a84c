/*
 * Converts colours between QColor, packed ARGB integers and hexadecimal text, and measures the
 * contrast of two colours. Both text directions go through the packed integer, with alpha in the
 * top byte.
 */
#include "helpers/color_extensions.h"

#include <algorithm>
#include <cmath>

namespace brevola {

namespace {
// Clamping keeps a component outside 0 to 1 from spilling into the neighbouring channel's bits.
// 0.5 gives 127.5 and so 128.
quint32 channel(double value) {
    return quint32(std::clamp(std::lround(value * 255.0), 0L, 255L));
}

double linear(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
}  // namespace

quint32 ColorExtensions::getValue(const QColor& color) {
    return channel(color.alphaF()) << 24 | channel(color.redF()) << 16 |
           channel(color.greenF()) << 8 | channel(color.blueF());
}

QColor ColorExtensions::fromArgb(quint32 argb) {
    return QColor::fromRgba(argb);
}

double ColorExtensions::contrastWith(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour is on top whichever argument it was, and 0.05 keeps the divisor above
    // zero. White and black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<QColor> ColorExtensions::fromHex(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    QString digits = *text;
    const int hash = int(digits.indexOf(QLatin1Char('#')));
    if (hash >= 0)
        digits.remove(hash, 1);
    const QString trimmed = digits.trimmed();
    // A sign is allowed; "0x" is not (toLongLong with base 16 would take it).
    QString body = trimmed;
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-')))
        body = body.mid(1);
    if (body.isEmpty())
        return std::nullopt;
    for (QChar ch : body) {
        if (!ch.isDigit() &&
            !(ch.toLower() >= QLatin1Char('a') && ch.toLower() <= QLatin1Char('f'))) {
            return std::nullopt;
        }
    }
    bool ok = false;
    // Fails for digits that do not fit a signed 64-bit number.
    const qint64 value = trimmed.toLongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Beyond eight digits only the last eight count: "1FF112233" becomes FF112233.
    const quint32 low = quint32(quint64(value) & 0xFFFFFFFFu);
    // Surrounding blanks do not count as digits.
    return fromArgb(trimmed.size() > 6 ? low : (low | 0xFF000000u));
}

QString colorToHex(const QColor& color, bool enableAlpha) {
    const quint32 argb = ColorExtensions::getValue(color);
    // The padding matters when the text is read back, because fromHex() decides about alpha by
    // length. Unpadded, the transparent 00112233 would shrink to "112233" and return opaque.
    if (enableAlpha)
        return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace brevola
