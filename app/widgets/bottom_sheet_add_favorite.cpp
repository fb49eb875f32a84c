/*
 * Keeps a number as the favourite state and derives the checked flag and the heart from it. A
 * press flips the number, starts the fade from the old heart to the new one and then tells the
 * host; paintIcon() blends the two by the fade's value.
 */
#include "widgets/bottom_sheet_add_favorite.h"

#include "widgets/scheduled_animation.h"
#include "widgets/shell_texts.h"

#include <QPainter>

namespace brevola {

BottomSheetAddFavorite::BottomSheetAddFavorite(QColor colour, std::function<void(int)> onChanged,
                                               int start, QWidget* parent)
    : IconLabelButton(std::move(colour), start != 0 ? kFilled : kOutlined, shellTexts().favorite(),
                      parent),
      _onChanged(std::move(onChanged)),
      _value(start),
      _previousIcon(icon()),
      _fade(new ScheduledAnimation(std::chrono::milliseconds(400), QEasingCurve::Linear, this)) {
    setObjectName(QStringLiteral("favoriteButton"));
    setCheckable(true);
    setChecked(_value != 0);
    // A finished fade, so the first paint shows just the current heart.
    _fade->setValue(1);
    connect(_fade, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, &BottomSheetAddFavorite::press);
    // The host always learns the value the button shows.
    if (_onChanged)
        _onChanged(_value);
}

void BottomSheetAddFavorite::press() {
    // Any value other than 0 becomes 0, so a start of 5 goes to 0 and then to 1.
    _value = _value != 0 ? 0 : 1;
    setChecked(_value != 0);
    // Must be taken before setIcon(), or both halves of the fade would show the new heart.
    _previousIcon = icon();
    setIcon(_value != 0 ? kFilled : kOutlined);
    _fade->setValue(0);
    _fade->forward();
    if (_onChanged)
        _onChanged(_value);
}

void BottomSheetAddFavorite::paintIcon(QPainter& painter, const QRect& square) {
    const double t = _fade->value();
    painter.setFont(iconFont());
    // At 0.25 the old heart is drawn at 0.75 opacity and the new one at 0.25.
    if (t < 1) {
        painter.setOpacity(1 - t);
        painter.setPen(colour());
        painter.drawText(square, Qt::AlignCenter, QString(QChar(_previousIcon)));
    }
    painter.setOpacity(t);
    painter.setPen(colour());
    painter.drawText(square, Qt::AlignCenter, QString(QChar(icon())));
    painter.setOpacity(1);
}

}  // namespace brevola
