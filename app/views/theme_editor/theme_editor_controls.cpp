/*
 * Draws and sizes small themed widgets by hand and wires their taps to callbacks given by the
 * host. Each widget sets its font in a theme callback, and both its size hint and its painting
 * measure with that font, so the two must use the same spacing sums. Painting reads the current
 * theme tokens afresh, while the colour or label shown is the widget's own state. The style chip
 * adds an animation whose value drives its repaints. Taps on it only report to the host, which
 * answers through setSelected.
 */
#include "views/theme_editor/theme_editor_controls.h"

#include "helpers/color_extensions.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QPainter>

namespace brevola {
namespace {

// Blends channel by channel, alpha included: t = 0 gives a and t = 1 gives b. An alpha going from
// 0 to 1 is 0.25 at t = 0.25.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](float x, float y) {
        return x + (y - x) * static_cast<float>(t);
    };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

void paintDisc(QPainter& p, const QRectF& r, const QColor& fill, const ThemeTokens& t) {
    p.setPen(QPen(t.primaryAt(0.25), 1));
    p.setBrush(fill);
    // The half-pixel inset is half the pen's width, so the outline stays inside r and is not cut
    // at the widget's edge.
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Leaves its own pen and an empty brush on the painter, so callers set theirs again before drawing
// text.
void paintFocus(QPainter& p, const QRectF& r, const ThemeTokens& t) {
    p.setPen(QPen(t.primaryAt(0.6), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), t.radius.medium, t.radius.medium);
}

void wireTap(QAbstractButton* button, std::function<void()> onTap) {
    // The button is also the context object, so the connection and the callback it holds end with
    // the button. An empty callback makes the tap do nothing.
    QObject::connect(button, &QAbstractButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

}  // namespace

char16_t iconCode(QStringView name) {
    const QString text = glyph(name);
    // The result holds a single UTF-16 unit. An empty string gives 0, and so does a glyph stored
    // as a surrogate pair, whose size is 2.
    return text.size() == 1 ? text.at(0).unicode() : char16_t(0);
}

// Gives false for null, for a widget without a navigator and for one that no listed route holds,
// so a caller can test before acting on a late answer.
bool shownByNavigator(const QWidget* content) {
    const Navigator* nav = content ? Navigator::of(content) : nullptr;
    if (!nav)
        return false;
    for (const Route* route : nav->routes()) {
        // Matches the route's own content widget by pointer. A child inside a page does not match,
        // so pass the page or sheet itself.
        if (route->content() == content)
            return !route->isFinished();
    }
    return false;
}

QLabel* sectionLabel(QString text, QWidget* parent) {
    auto* label = new QLabel(std::move(text), parent);
    label->setObjectName(QStringLiteral("sectionLabel"));
    bindTheme(label, [label](const ThemeTokens& t) {
        label->setFont(t.text(14, 600));
        label->setStyleSheet(
            QStringLiteral("color:%1;background:transparent;").arg(cssColour(t.primary)));
    });
    return label;
}

// ---- ColourTile

ColourTile::ColourTile(QString label, QColor colour, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), _colour(colour) {
    setObjectName(QStringLiteral("colourTile"));
    setText(label);
    setAccessibleName(label);
    // The colour is only painted, so its hex text is what assistive tools can read. setColour has
    // to refresh it too.
    setAccessibleDescription(QLatin1Char('#') + colorToHex(_colour, false));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    wireTap(this, std::move(onTap));
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.text(12, 500));
        updateGeometry();
        update();
    });
}

void ColourTile::setColour(const QColor& colour) {
    _colour = colour;
    setAccessibleDescription(QLatin1Char('#') + colorToHex(_colour, false));
    // A repaint is enough here, because the size hint depends on the label and the font but not on
    // the colour.
    update();
}

QSize ColourTile::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(font());
    // The height adds margin, disc, gap, label and margin, with the theme's row height as the
    // floor. If space.m were 12, space.xs 4 and the font 15 high, it would be 12 + 32 + 4 + 15 +
    // 12 = 75.
    return {std::max(kDisc + 2 * t.space.m, fm.horizontalAdvance(text()) + 2 * t.space.s),
            std::max(t.tap.row, t.space.m + kDisc + t.space.xs + fm.height() + t.space.m)};
}

void ColourTile::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(isDown() ? 0.14 : 0.06));
    p.drawRoundedRect(QRectF(rect()), t.radius.medium, t.radius.medium);
    if (hasFocus())
        paintFocus(p, QRectF(rect()), t);
    const QFontMetrics fm(font());
    // Centres disc and label as one block. In a tile 80 high with a gap of 4 and a font 15 high,
    // the block is 51, top is 14, and the label starts at 14 + 32 + 4 = 50.
    const int top = (height() - (kDisc + t.space.xs + fm.height())) / 2;
    paintDisc(p, QRectF((width() - kDisc) / 2.0, top, kDisc, kDisc), _colour, t);
    p.setPen(t.primary);
    p.setFont(font());
    p.drawText(QRect(0, top + kDisc + t.space.xs, width(), fm.height()), Qt::AlignCenter,
               fm.elidedText(text(), Qt::ElideRight, width() - 4));
}

// ---- QuickColourRow

QuickColourRow::QuickColourRow(QString label, QColor colour, std::function<void()> onTap,
                               QWidget* parent)
    : QAbstractButton(parent), _colour(colour) {
    setObjectName(QStringLiteral("quickColourRow"));
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    wireTap(this, std::move(onTap));
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.text(14, 500));
        updateGeometry();
    });
}

QSize QuickColourRow::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(font());
    // Three gaps: before the disc, between disc and label, and after the label. paintEvent places
    // the label after two of them, so a change to one sum needs the same change in the other.
    return {kDisc + t.space.s * 3 + fm.horizontalAdvance(text()),
            std::max(t.tap.button, fm.height() + 2 * t.space.s)};
}

void QuickColourRow::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.primaryAt(0.08));
        p.drawRoundedRect(QRectF(rect()), t.radius.medium, t.radius.medium);
    }
    if (hasFocus())
        paintFocus(p, QRectF(rect()), t);
    paintDisc(p, QRectF(t.space.s, (height() - kDisc) / 2.0, kDisc, kDisc), _colour, t);
    p.setPen(t.primary);
    p.setFont(font());
    const int x = t.space.s * 2 + kDisc;
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- StyleChip

StyleChip::StyleChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      _selected(selected),
      _fade(new ScheduledAnimation(std::chrono::milliseconds(Themes::tokens().motion.themeChange),
                                   QEasingCurve::InOutCubic, this)) {
    setObjectName(QStringLiteral("styleChip"));
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts at the end value, so a chip created as selected appears filled at once and does not
    // fade in.
    _fade->setValue(selected ? 1.0 : 0.0);
    connect(_fade, &ScheduledAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        // A checkable button has already flipped its checked state when clicked arrives, so this
        // puts it back. Tapping a plain chip goes checked, then unchecked here, and becomes
        // checked again only if the host calls setSelected(true).
        setChecked(_selected);  // the host decides
        if (onTap)
            onTap();
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.text(14, 500));
        updateGeometry();
        update();
    });
}

void StyleChip::setSelected(bool selected) {
    // Runs before the early return so that the checked state agrees with _selected even when the
    // selection is unchanged. The fade starts only on a real change.
    setChecked(selected);
    if (selected == _selected)
        return;
    _selected = selected;
    if (selected)
        _fade->forward();
    else
        _fade->reverse();
}

double StyleChip::selection() const {
    return _fade->value();
}

QSize StyleChip::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2 * t.space.l,
            std::max(t.tap.button, fm.height() + 2 * t.space.m)};
}

void StyleChip::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double k = selection();
    // Inset by half of the 1.5 pen.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(hasFocus() ? t.primary : t.primaryAt(0.3), hasFocus() ? 2 : 1.5));
    // Starts from the primary colour at zero alpha, not from transparent black, so only the
    // opacity changes during the fade and the fill does not pass through darker tones.
    p.setBrush(mix(ThemeTokens::withAlpha(t.primary, 0.0), t.primary, k));
    p.drawRoundedRect(r, t.radius.card, t.radius.card);
    p.setPen(mix(t.primary, t.fontColor, k));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- ColourSwatch

ColourSwatch::ColourSwatch(QString label, QColor colour, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _colour(colour) {
    setObjectName(QStringLiteral("colourSwatch"));
    setAccessibleName(_label);
    setAccessibleDescription(QLatin1Char('#') + colorToHex(_colour, false));
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.text(12, 500));
        updateGeometry();
    });
}

QSize ColourSwatch::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    const QFontMetrics fm(font());
    // The same sum as in paintEvent, which puts the disc at the top edge and the label right below
    // the gap. Extra height stays empty underneath.
    return {std::max(kDisc, fm.horizontalAdvance(_label)) + t.space.xs,
            kDisc + t.space.xs + fm.height()};
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintDisc(p, QRectF((width() - kDisc) / 2.0, 0, kDisc, kDisc), _colour, t);
    p.setPen(t.primary);
    p.setFont(font());
    const QFontMetrics fm(font());
    p.drawText(QRect(0, kDisc + t.space.xs, width(), fm.height()), Qt::AlignCenter, _label);
}

}  // namespace brevola
