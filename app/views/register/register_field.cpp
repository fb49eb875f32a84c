/*
 * Sets an icon, a line edit and an optional end button in a row and paints one rounded frame
 * around them, so the inner widgets go without borders. Fonts, sizes and text colours come from
 * applyTheme, which the owner calls; the frame reads the current tokens at each paint. Two free
 * functions draw the Google mark and the app icon with a painter, sharp at the given pixel ratio.
 */
#include "views/register/register_field.h"

#include "themes/theme_tokens.h"
#include "views/common/view_icons.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace brevola {

RegisterField::RegisterField(QString icon, bool withEndButton, QWidget* parent)
    : QWidget(parent),
      _iconName(std::move(icon)),
      _icon(new QLabel(this)),
      _edit(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->addWidget(_icon);
    row->addWidget(_edit, 1);
    _icon->setText(glyph(_iconName));
    _icon->setAccessibleName(QString());
    _edit->setFrame(false);
    new TapOutsideUnfocus(_edit);
    // Without an end button _end stays null, which setEndButton, applyTheme and paintEvent each
    // check.
    if (withEndButton) {
        _end = new QToolButton(this);
        _end->setAutoRaise(true);
        _end->setFocusPolicy(Qt::StrongFocus);
        _end->setCursor(Qt::PointingHandCursor);
        row->addWidget(_end);
    }
    // Giving the focus to the whole field puts it in the line edit.
    setFocusProxy(_edit);
}

void RegisterField::setEndButton(const QString& icon, const QString& name) {
    if (!_end)
        return;
    _endIcon = icon;
    _end->setText(glyph(icon));
    _end->setAccessibleName(name);
    _end->setToolTip(name);
}

void RegisterField::applyTheme(const ThemeTokens& t) {
    layout()->setContentsMargins(t.space.m, t.space.xs, t.space.s, t.space.xs);
    static_cast<QHBoxLayout*>(layout())->setSpacing(t.space.s);
    setMinimumHeight(t.tap.row);
    _icon->setFont(t.iconFont(t.icon.medium));
    _edit->setFont(t.font(TextRole::bodyLarge));
    const QString text = cssColour(t.primary);
    // The mask is "•"; the selection in the theme's colour.
    _edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;border:none;"
                                        "lineedit-password-character:8226;"
                                        "selection-background-color:%2;}")
                             .arg(text, cssColour(t.selection)));
    // The style sheet above has no placeholder colour, so the palette carries it.
    QPalette p = _edit->palette();
    p.setColor(QPalette::PlaceholderText, t.primaryAt(0.5));
    _edit->setPalette(p);
    QPalette ip = _icon->palette();
    ip.setColor(QPalette::WindowText, t.primaryAt(0.7));
    _icon->setPalette(ip);
    if (_end) {
        _end->setFont(t.iconFont(t.icon.medium));
        _end->setFixedSize(t.tap.minimum, t.tap.minimum);
        // The radius is half the side, which makes the focus background a circle: a side of 48 has
        // a radius of 24.
        _end->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;border-radius:%2px;}"
                                           "QToolButton:focus{background:%3;}")
                                .arg(cssColour(t.primaryAt(0.7)))
                                .arg(t.tap.minimum / 2)
                                .arg(cssColour(t.primaryAt(0.12))));
    }
    update();
}

void RegisterField::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Focus on either inner widget lights the common frame.
    const bool focused = _edit->hasFocus() || (_end && _end->hasFocus());
    p.setPen(QPen(t.primaryAt(focused ? 0.8 : 0.25), focused ? 2 : 1));
    p.setBrush(t.primaryAt(0.06));
    // A pen of 2 lies half outside its outline, so the inset of 1 keeps it inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), t.radius.large, t.radius.large);
}

QPixmap googleMark(int px, const QColor& colour, qreal ratio) {
    // The bitmap has px times ratio real pixels, while the drawing below stays in logical units:
    // 22 at a ratio of 2 gives 44 by 44.
    QPixmap pixmap(QSize(px, px) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A "G": an open ring with its bar, in one colour.
    const qreal stroke = px * 0.2;
    // Inset by half the stroke to keep the ring inside the pixmap. For px 20 the stroke is 4 and
    // the ring runs from 2 to 18.
    const QRectF ring(stroke / 2, stroke / 2, px - stroke, px - stroke);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
    // from 40 to 330 degrees and leaves a gap of 70 at the right.
    p.drawArc(ring, 40 * 16, 290 * 16);
    p.fillRect(QRectF(px / 2.0, px / 2.0 - stroke / 2, px / 2.0 - stroke / 4, stroke), colour);
    return pixmap;
}

QPixmap appIcon(int px, const ThemeTokens& t, qreal ratio) {
    QPixmap pixmap(QSize(px, px) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primary);
    // All measures are fractions of px, so the shape scales as a whole. At px 100 the tick goes
    // through (27, 50), (44, 66) and (75, 34), with the line at height 80.
    p.drawRoundedRect(QRectF(0, 0, px, px), px * 0.24, px * 0.24);
    // A tick over a line: the planner's mark.
    QPainterPath tick;
    tick.moveTo(px * 0.27, px * 0.5);
    tick.lineTo(px * 0.44, px * 0.66);
    tick.lineTo(px * 0.75, px * 0.34);
    p.setPen(QPen(t.fontColor, px * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With the brush still set, drawPath would fill the open tick as an area.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.drawLine(QPointF(px * 0.27, px * 0.8), QPointF(px * 0.73, px * 0.8));
    return pixmap;
}

}  // namespace brevola
