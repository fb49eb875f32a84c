/*
 * Keeps a palette, a value label and a hexadecimal field on one colour. An edit in the palette or
 * the field goes through showColour(), which stores the colour, refreshes the label and the other
 * control, and then calls the callback. The control that was edited isn't written back to.
 */
#include "widgets/my_color_picker.h"

#include "widgets/control_names.h"
#include "widgets/hue_ring_picker.h"
#include "widgets/themed.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace brevola {
namespace {

QString valuesText(const QColor& c) {
    const QColor hsv = c.toHsv();
    const QColor hsl = c.toHsl();
    auto pct = [](float f) {
        // Rounds a fraction to a whole percentage, 0.506 to "51". It returns a string so that the
        // arg() calls below can fill two placeholders at once.
        return QString::number(std::lround(f * 100));
    };
    // Qt gives a hue of -1 for greys, which have none; the label shows 0 instead.
    const int hue = std::max(0, hsv.hsvHue());
    // Pure red reads R 255 G 0 B 0, then H 0 S 100 V 100 for HSV and H 0 S 100 L 50 for HSL.
    return QStringLiteral("R %1  G %2  B %3\nH %4°  S %5%  V %6%\nH %7°  S %8%  L %9%")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(hue)
        .arg(pct(hsv.hsvSaturationF()), pct(hsv.valueF()))
        .arg(std::max(0, hsl.hslHue()))
        .arg(pct(hsl.hslSaturationF()), pct(hsl.lightnessF()));
}

}  // namespace

MyColorPicker::MyColorPicker(QColor colour, std::function<void(QColor)> onChanged, QWidget* parent)
    : QScrollArea(parent), _colour(colour.toRgb()), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("myColorPicker"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);  // the palette and the field take the focus
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _palette = new HueRingPicker(_colour);
    _palette->setFixedSize(kWidth, kWidth);
    column->addWidget(_palette, 0, Qt::AlignHCenter);
    _values = new QLabel;
    _values->setObjectName(QStringLiteral("colourValues"));
    _values->setAlignment(Qt::AlignCenter);
    column->addWidget(_values);
    _hex = new QLineEdit;
    _hex->setObjectName(QStringLiteral("hexField"));
    _hex->setAccessibleName(controlNames::hexColour());
    _hex->setMaxLength(7);
    // The pattern accepts zero to six digits, so that a value can be typed step by step; the
    // handler below checks that it is complete.
    _hex->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#?[0-9A-Fa-f]{0,6}")), _hex));
    _hex->setFixedWidth(kWidth);
    column->addWidget(_hex, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setWidget(content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setMinimumWidth(kWidth + 8);

    connect(_palette, &HueRingPicker::colourChanged, this,
            [this](const QColor& c) { showColour(c, false); });
    // textEdited fires for the user's edits only, so the setText() in showColour() doesn't come
    // back here.
    connect(_hex, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString digits = text;
        digits.remove(QLatin1Char('#'));
        // "#FF88" is still unfinished and changes nothing; "FF8800" and "#FF8800" give the same
        // colour.
        if (digits.size() != 6)
            return;
        const QColor c(QLatin1Char('#') + digits);
        if (c.isValid())
            showColour(c, true);
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        const QString prim = cssColour(t.primary);
        _values->setFont(t.text(12));
        _values->setStyleSheet(QStringLiteral("color: %1;").arg(prim));
        _hex->setFont(t.text(14));
        _hex->setStyleSheet(
            QStringLiteral("QLineEdit { color: %1; background: transparent;"
                           " border: 1px solid %2; border-radius: 0; padding: 6px; }")
                .arg(prim, cssColour(t.primaryAt(0.4))));
    });
    // The first texts are set directly and not through showColour(), so the callback isn't called
    // for the starting colour.
    _values->setText(valuesText(_colour));
    _hex->setText(_colour.name().toUpper());
}

void MyColorPicker::showColour(const QColor& colour, bool fromHex) {
    // Stored as RGB, so colour() and the callback give that form even when the incoming colour is
    // in another one.
    _colour = colour.toRgb();
    _values->setText(valuesText(_colour));
    // Writing back to the field during typing would turn "ff8800" into "#FF8800" under the user's
    // cursor.
    if (fromHex)
        _palette->setColour(_colour);
    else
        _hex->setText(_colour.name().toUpper());
    if (_onChanged)
        _onChanged(_colour);
}

}  // namespace brevola
