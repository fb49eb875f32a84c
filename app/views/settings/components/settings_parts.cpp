/*
 * Draws the settings page's small parts and closes routes by their content. The header sets its
 * font and colour in the theme callback, while the icon and the sheet frame only ask for a repaint
 * there and read the current theme as they paint.
 */
#include "views/settings/components/settings_parts.h"

#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

SettingsSectionHeader::SettingsSectionHeader(QString title, QWidget* parent)
    : QLabel(std::move(title), parent) {
    setObjectName(QStringLiteral("settingsSectionHeader"));
    setAccessibleName(text());
    bindTheme(this, [this](const ThemeTokens& t) {
        QFont font = t.text(12, 700);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        setFont(font);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, t.primaryAt(0.5));
        setPalette(p);
    });
}

SettingsSocialIcon::SettingsSocialIcon(QString glyph, QString name, QWidget* parent)
    : QToolButton(parent), _glyph(std::move(glyph)) {
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

void SettingsSocialIcon::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring is drawn only while the button has keyboard focus; the fill doubles in strength
    // while it is pressed.
    p.setPen(hasFocus() ? QPen(t.primaryAt(0.6), 1.5) : Qt::NoPen);
    p.setBrush(t.primaryAt(isDown() ? 0.16 : 0.08));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.setFont(t.iconFont(20));
    p.setPen(t.primaryAt(0.6));
    p.drawText(rect(), Qt::AlignCenter, _glyph);
}

SettingsSheetFrame::SettingsSheetFrame(int radius, QWidget* parent)
    : QWidget(parent), _radius(radius) {
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

void SettingsSheetFrame::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    // The shape reaches _radius below the widget, so its lower rounded corners are cut off and the
    // bottom edge stays square. With height 300 and radius 20 it is 320 high, and the lower
    // rounding starts at 300.
    p.drawRoundedRect(rect().adjusted(0, 0, 0, _radius), _radius, _radius);
    p.setBrush(t.primaryAt(0.4));
    p.drawRoundedRect(QRect(width() / 2 - 20, 8, 40, 4), 2, 2);
}

}  // namespace brevola

#include "shell/navigator.h"
#include "shell/route.h"

namespace brevola {

// Looks for the route by its content instead of popping the top one, so a page opened above it is
// not closed by mistake. Null content, no navigator or a route already finished gives false;
// otherwise the answer is popRoute's.
bool closeRouteOf(QWidget* content, std::optional<QVariant> result) {
    Navigator* nav = content ? Navigator::of(content) : nullptr;
    if (!nav)
        return false;
    for (Route* route : nav->routes())
        if (route->content() == content && !route->isFinished())
            return nav->popRoute(route, std::move(result));
    return false;
}

}  // namespace brevola
