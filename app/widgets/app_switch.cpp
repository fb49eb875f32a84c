/*
 * Paints a two-state button whose checked flag is the only record of its value. A click ends in
 * nextCheckState(), which just calls the callback; the picture changes when setValue() changes the
 * flag or the theme repaints it.
 */
#include "widgets/app_switch.h"

#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

AppSwitch::AppSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("appSwitch"));
    setCheckable(true);
    setChecked(value);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

void AppSwitch::setValue(bool value) {
    setChecked(value);
}

// The base class would toggle the flag here. Without that, a click on a switch that is off reports
// true and the switch stays off until the host calls setValue(true), so a host that refuses the
// change has nothing to undo.
void AppSwitch::nextCheckState() {
    // The value stays what the host gives; a flip only asks for the new one.
    const bool wanted = !isChecked();
    if (_onChanged)
        _onChanged(wanted);
}

QColor AppSwitch::thumbColour() const {
    const ThemeTokens& t = Themes::tokens();
    return isChecked() ? t.primary : t.primaryAt(0.4);
}

QColor AppSwitch::trackColour() const {
    const ThemeTokens& t = Themes::tokens();
    return isChecked() ? t.primaryAt(0.4) : t.primaryAt(0.12);
}

QColor AppSwitch::outlineColour() const {
    const ThemeTokens& t = Themes::tokens();
    return isChecked() ? t.primaryAt(0.4) : t.primaryAt(0.25);
}

QSize AppSwitch::sizeHint() const {
    return {52, std::max(32, Themes::tokens().tap.minimum)};
}

void AppSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres a 52 by 32 track in whatever size the widget has. At 52 by 48 it starts at (0.5,
    // 8.5), and the thumb centre lies at x 16.5 when off and 35.5 when on.
    const QRectF track(0.5 + (width() - 52) / 2.0, (height() - 32) / 2.0 + 0.5, 51, 31);
    p.setPen(QPen(outlineColour(), 2));
    p.setBrush(trackColour());
    p.drawRoundedRect(track.adjusted(1, 1, -1, -1), 15, 15);
    const double d = isChecked() ? 24 : 16;
    const double cx = isChecked() ? track.right() - 16 : track.left() + 16;
    p.setPen(Qt::NoPen);
    p.setBrush(thumbColour());
    p.drawEllipse(QPointF(cx, track.center().y()), d / 2, d / 2);
    if (hasFocus()) {
        p.setPen(QPen(Themes::tokens().primaryAt(0.6), 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-2, -2, 2, 2), 17, 17);
    }
}

}  // namespace brevola
