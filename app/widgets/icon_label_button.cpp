/*
 * Paints a button as one vertically centred block, an icon above its label, and sizes it from the
 * same measures. The label font comes from the theme binding made in the constructor, while the
 * icon font and the spacings are read from the current theme whenever they are needed.
 * paintEvent() hands the icon to the virtual paintIcon() and draws the label itself.
 */
#include "widgets/icon_label_button.h"

#include "widgets/themed.h"

#include <QKeyEvent>
#include <QPainter>

namespace brevola {

IconLabelButton::IconLabelButton(QColor colour, char16_t icon, QString label, QWidget* parent)
    : QAbstractButton(parent), _colour(std::move(colour)), _icon(icon) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    bindTheme(this, [this](const ThemeTokens& t) { setFont(t.text(kLabelPx)); });
}

void IconLabelButton::setColour(const QColor& colour) {
    _colour = colour;
    update();
}

void IconLabelButton::setIcon(char16_t icon) {
    _icon = icon;
    update();
}

void IconLabelButton::setLabel(const QString& label) {
    setText(label);
    setAccessibleName(label);
    // The width hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
}

QFont IconLabelButton::iconFont() const {
    return Themes::tokens().iconFont(kIconSize);
}

QSize IconLabelButton::sizeHint() const {
    const QFontMetrics fm(font());
    const int pad = Themes::tokens().space.xs;
    const int w = std::max(kIconSize, fm.horizontalAdvance(text())) + 2 * pad;
    const int h = kIconSize + Themes::tokens().space.xxs + fm.height() + 2 * pad;
    // A short label still leaves a target of at least the theme's minimum tap size in both
    // directions.
    const int tap = Themes::tokens().tap.minimum;
    return {std::max(w, tap), std::max(h, tap)};
}

void IconLabelButton::paintIcon(QPainter& painter, const QRect& square) {
    painter.setFont(iconFont());
    painter.setPen(_colour);
    painter.drawText(square, Qt::AlignCenter, QString(QChar(_icon)));
}

void IconLabelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(font());
    const int blockHeight = kIconSize + t.space.xxs + fm.height();
    const int top = (height() - blockHeight) / 2;
    if (hasFocus()) {
        p.setPen(QPen(faded(_colour, 0.6), 1.5));
        p.setBrush(Qt::NoBrush);
        // The frame is inset by 1 because the pen, 1.5 wide, reaches 0.75 beyond the line and
        // would be clipped at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), t.radius.small, t.radius.small);
    }
    const QRect square((width() - kIconSize) / 2, top, kIconSize, kIconSize);
    paintIcon(p, square);
    // paintIcon() leaves its own font and pen in the painter, so both are set again before the
    // label.
    p.setFont(font());
    p.setPen(isEnabled() ? _colour : faded(_colour, 0.4));
    p.drawText(QRect(0, top + kIconSize + t.space.xxs, width(), fm.height()), Qt::AlignCenter,
               fm.elidedText(text(), Qt::ElideRight, width()));
}

void IconLabelButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter belongs to the sheet's submit binding; Space presses the button.
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace brevola
