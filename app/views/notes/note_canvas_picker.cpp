/*
 * Offers a colour choice as ten round chips and a wheel, and reports each new choice through one
 * callback. Chip clicks and wheel moves both end in select(), which stores the choice as
 * hexadecimal text, or none for no colour, restyles the chips and then calls back. A choice from a
 * chip also replaces the wheel with one that starts at the new colour, while a choice from the
 * wheel leaves it in place. The chip list runs one ahead of the swatch list, because the no-colour
 * chip comes first.
 */
#include "views/notes/note_canvas_picker.h"

#include "helpers/color_extensions.h"
#include "themes/themes.h"
#include "views/common/view_icons.h"
#include "widgets/my_color_picker.h"
#include "widgets/themed.h"

#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace brevola {
namespace {

constexpr int kChip = 44;
constexpr int kBlockWidth = 284;

// Gives 0 for black and 1 for white. The channels are turned from sRGB values into linear light
// before they are weighted.
double relativeLuminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// One round chip: its fill, a mark while selected, else its own icon.
class CanvasChip : public QToolButton {
public:
    CanvasChip(QColor fill, QString icon, QWidget* parent)
        : QToolButton(parent), _fill(fill), _icon(std::move(icon)) {
        setFixedSize(kChip, kChip);
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
    }
    void setMarked(bool marked) {
        setChecked(marked);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool marked = isChecked();
        const int border = marked ? 3 : 1;
        p.setPen(QPen(marked ? t.primary : t.primaryAt(0.25), border));
        p.setBrush(_fill);
        // A pen paints on both sides of its path, so the circle is drawn in by half the border
        // plus half a pixel: a border of 3 gives an inset of 2, and the ring lies 0.5 to 3.5 from
        // the edge, unclipped.
        p.drawEllipse(QRectF(rect()).adjusted(border / 2.0 + 0.5, border / 2.0 + 0.5,
                                              -border / 2.0 - 0.5, -border / 2.0 - 0.5));
        if (hasFocus()) {
            p.setPen(QPen(t.fontColor, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        const QString mark = marked ? glyph(u"check") : _icon;
        if (!mark.isEmpty()) {
            p.setPen(marked ? Themes::readableOn(_fill) : t.primary);
            p.setFont(t.iconFont(20));
            p.drawText(rect(), Qt::AlignCenter, mark);
        }
    }

private:
    QColor _fill;
    QString _icon;
};

}  // namespace

QList<QColor> NoteCanvasPicker::swatches(const ThemeTokens& t) {
    // hslHueF() gives -1 for a grey, which has no hue; the max turns that into 0, so a grey
    // primary gets hues counted from red.
    const double hue = std::max(0.0, double(t.primary.toHsl().hslHueF())) * 360.0;
    const bool dark = relativeLuminance(t.background) < 0.3;
    QList<QColor> out;
    for (int offset : {0, 35, 70, 105, 140, 180, 215, 260, 310}) {
        // Wraps round the colour circle: a hue of 300 with the offset 70 makes 370, so 10.
        const double h = std::fmod(hue + offset, 360.0);
        out.append(
            QColor::fromHslF(float(h / 360.0), dark ? 0.3f : 0.6f, dark ? 0.24f : 0.88f, 1.0f));
    }
    return out;
}

NoteCanvasPicker::NoteCanvasPicker(std::optional<QString> current, Selected onSelected,
                                   QWidget* parent)
    : QWidget(parent),
      _onSelected(std::move(onSelected)),
      _swatches(swatches(Themes::tokens())),
      _wheelSlot(new QWidget(this)) {
    setObjectName(QStringLiteral("noteCanvasPicker"));
    if (current && !current->isEmpty())
        _selected = current;
    _wheelStart = ColorExtensions::fromHex(_selected).value_or(Themes::tokens().background);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* block = new QWidget(this);
    block->setFixedWidth(kBlockWidth);
    // 284 wide: five chips of 44 with 16 between them in a row, 14 between the rows.
    auto* flow = new QGridLayout(block);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setHorizontalSpacing(16);
    flow->setVerticalSpacing(14);
    auto* none = new CanvasChip(Themes::tokens().background, glyph(u"format_color_reset"), block);
    none->setAccessibleName(QStringLiteral("No colour"));
    none->setToolTip(none->accessibleName());
    connect(none, &QToolButton::clicked, this, [this] { select(std::nullopt); });
    flow->addWidget(none, 0, 0);
    _chips.append(none);
    for (const QColor& colour : _swatches) {
        const QString text = colorToHex(colour);
        auto* chip = new CanvasChip(colour, QString(), block);
        chip->setAccessibleName(QStringLiteral("Colour #") + text);
        chip->setToolTip(chip->accessibleName());
        connect(chip, &QToolButton::clicked, this, [this, text] { select(text); });
        // The count before the append is the chip's place: the first swatch gets 1, row 0 column
        // 1, and the fifth gets 5, row 1 column 0.
        const int at = int(_chips.size());
        flow->addWidget(chip, at / 5, at % 5);
        _chips.append(chip);
    }
    column->addWidget(block, 0, Qt::AlignHCenter);
    new QVBoxLayout(_wheelSlot);
    _wheelSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_wheelSlot, 0, Qt::AlignHCenter);
    // Comes after _wheelSlot has its layout, since makeWheel() adds the wheel to it.
    makeWheel();
    restyleChips();
}

void NoteCanvasPicker::select(std::optional<QString> text, bool fromWheel) {
    // A repeated choice ends here, without a new wheel or a call back.
    if (text == _selected)
        return;
    _selected = text;
    // When the wheel itself is the source, replacing it would take it away in the middle of the
    // user's drag.
    if (!fromWheel) {
        _wheelStart = ColorExtensions::fromHex(text).value_or(Themes::tokens().background);
        makeWheel();
    }
    restyleChips();
    if (_onSelected)
        _onSelected(text);
}

void NoteCanvasPicker::restyleChips() {
    // Marks by exact text, so a wheel colour that equals no swatch leaves all ten chips unmarked.
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        const bool marked =
            i == 0 ? !_selected.has_value() : _selected == colorToHex(_swatches.at(i - 1));
        static_cast<CanvasChip*>(_chips.at(i))->setMarked(marked);
    }
}

void NoteCanvasPicker::makeWheel() {
    // Hiding takes the old wheel out of the layout at once; deleteLater() keeps the object until
    // control is back in the event loop.
    if (_wheel) {
        _wheel->hide();
        _wheel->deleteLater();
    }
    QPointer<NoteCanvasPicker> self(this);
    _wheel = new MyColorPicker(
        _wheelStart,
        [self](QColor colour) {
            if (self)
                self->select(colorToHex(colour), true);
        },
        _wheelSlot);
    _wheelSlot->layout()->addWidget(_wheel);
}

}  // namespace brevola
