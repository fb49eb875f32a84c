#include "widgets/selectable_chip.h"

#include "widgets/themed.h"

#include <QPainter>
#include <QPainterPath>

namespace brevola {
namespace {

constexpr int kIcon = 18;
constexpr int kPadX = 12;
constexpr int kGap = 6;
constexpr int kShadow = 3;  // room for the shade of elevation 5

}  // namespace

SelectableChip::SelectableChip(Options options, QWidget* parent)
    : QAbstractButton(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("selectableChip"));
    setText(_options.label);
    setAccessibleName(_options.label);
    setCheckable(true);
    setChecked(_options.selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.text(14));
        updateGeometry();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(_options.selected);  // the host decides
        if (_options.onTap)
            _options.onTap();
    });
}

void SelectableChip::setSelected(bool selected) {
    _options.selected = selected;
    setChecked(selected);
    update();
}

QSize SelectableChip::sizeHint() const {
    const QFontMetrics fm(font());
    const bool hasIcon = _options.icon != 0 || _options.iconBuilder;
    const int w =
        4 + kPadX + (hasIcon ? kIcon + kGap : 0) + fm.horizontalAdvance(text()) + kPadX + 4;
    const int h = std::max({fm.height() + 14, kIcon + 14, Themes::tokens().tap.minimum - 8});
    return {w, h + kShadow};
}

void SelectableChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF chip = QRectF(4, 0.5, width() - 8, height() - kShadow - 1.0);
    // Elevation 5 in the light colour.
    QPainterPath shade;
    shade.addRoundedRect(chip.translated(0, kShadow), 15, 15);
    p.fillPath(shade, faded(_options.light, 0.6));
    const QColor content = contentColour();
    p.setPen(QPen(content, hasFocus() ? 2 : 1));
    p.setBrush(fillColour());
    p.drawRoundedRect(chip, 15, 15);
    int x = static_cast<int>(chip.left()) + kPadX;
    const int cy = static_cast<int>(chip.center().y());
    if (_options.iconBuilder || _options.icon != 0) {
        const QRect iconBox(x, cy - kIcon / 2, kIcon, kIcon);
        if (_options.iconBuilder) {
            _options.iconBuilder(p, iconBox, content);
        } else {
            p.setFont(Themes::tokens().iconFont(kIcon));
            p.setPen(content);
            p.drawText(iconBox, Qt::AlignCenter, QString(QChar(_options.icon)));
        }
        x += kIcon + kGap;
    }
    p.setFont(font());
    p.setPen(content);
    p.drawText(QRect(x, 0, width() - x - kPadX, static_cast<int>(chip.bottom())),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace brevola
