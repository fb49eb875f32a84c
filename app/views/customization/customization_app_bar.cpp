/*
 * Lays out the top bar of a page as a back button, a stretching title and actions appended after
 * it, and draws the tinted icon squares used in the pages' rows. All colours, fonts and sizes of
 * the bar are set in restyle, which runs on a theme change and again after an action is added. The
 * whole title is kept apart from the label's text, so it can be shortened afresh for a new width
 * or font.
 */
#include "views/customization/customization_app_bar.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace brevola {

CustomizationAppBar::CustomizationAppBar(QWidget* parent)
    : QWidget(parent), _back(new QToolButton(this)), _title(new QLabel(this)) {
    setObjectName(QStringLiteral("customizationAppBar"));
    _row = new QHBoxLayout(this);
    _row->addWidget(_back);
    _row->addWidget(_title, 1);
    _back->setText(glyph(u"arrow_back"));
    _back->setAutoRaise(true);
    _back->setFocusPolicy(Qt::StrongFocus);
    _back->setObjectName(QStringLiteral("back"));
    _title->setTextFormat(Qt::PlainText);
    // The navigator is looked up at the click, not in the constructor, where the bar may not yet
    // be inside one. Without a navigator the click does nothing.
    connect(_back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });
    // The text's width must not count in the layout: a long title would otherwise widen the bar
    // instead of being shortened to the room left.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bindTheme(this, [this](const ThemeTokens& t) { restyle(t); });
    setTitle(QString());
}

// An unset useAltAppbar counts as off. The ink chosen here has to stay the opposite of the fill in
// paintEvent, which reads the same setting.
void CustomizationAppBar::restyle(const ThemeTokens& t) {
    const bool alt = useAltAppbar.value_or(false);
    const QColor ink = alt ? t.background : t.primary;
    _row->setContentsMargins(t.space.xs, t.space.xs, t.space.s, t.space.xs);
    _row->setSpacing(t.space.xs);
    QPalette p = _title->palette();
    p.setColor(QPalette::WindowText, ink);
    _title->setPalette(p);
    _title->setFont(t.font(TextRole::titleLarge));
    // The radius is half the button's fixed side, so the focus border is a circle: a side of 48
    // gives 24.
    const QString style = QStringLiteral(
                              "QToolButton{background:transparent;border:none;color:%1;"
                              "border-radius:%2px;}"
                              "QToolButton:focus{border:2px solid %1;}")
                              .arg(cssColour(ink))
                              .arg(t.tap.button / 2);
    for (QToolButton* b : QList<QToolButton*>{_back} + _icons) {
        b->setFont(t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.button, t.tap.button);
        b->setStyleSheet(style);
    }
    for (QPushButton* b : _texts) {
        b->setFont(t.text(14, 600));
        b->setMinimumHeight(t.tap.button);
        b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;"
                                        "color:%1;padding:0 %2px;border-radius:%3px;}"
                                        "QPushButton:focus{border:2px solid %1;}")
                             .arg(cssColour(ink))
                             .arg(t.space.m)
                             .arg(t.radius.medium));
    }
    setMinimumHeight(t.tap.button + 2 * t.space.xs);
    update();
    // The font may have changed, and with it the place where the title has to be cut.
    showTitle();
}

// Also reads the back button's name again, so a page that sets its title on a language change
// refreshes both.
void CustomizationAppBar::setTitle(const QString& title) {
    _fullTitle = title;
    _title->setAccessibleName(title);
    showTitle();
    _back->setAccessibleName(currentTexts().back());
    _back->setToolTip(_back->accessibleName());
}

// onClick must hold a function, since it is called without a test. The caller sets the tooltip and
// accessible name on the returned button.
QToolButton* CustomizationAppBar::addIconAction(const QString& iconName,
                                                std::function<void()> onClick) {
    auto* b = new QToolButton(this);
    b->setText(glyph(iconName));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QToolButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    _row->addWidget(b);
    _icons << b;
    // Gives the new button its font, size and colours now rather than at the next theme change.
    restyle(Themes::tokens());
    return b;
}

// The button comes back without a label; the caller sets the text and renews it on a language
// change. As with icon actions, onClick must not be empty.
QPushButton* CustomizationAppBar::addTextAction(std::function<void()> onClick) {
    auto* b = new QPushButton(this);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    _row->addWidget(b);
    _texts << b;
    restyle(Themes::tokens());
    return b;
}

void CustomizationAppBar::showTitle() {
    // A title wider than its room ends with an ellipsis.
    const int room = std::max(0, _title->width());
    // Before the label has a width there is nothing to cut to, so it holds the whole title until a
    // resize.
    _title->setText(room > 0 ? _title->fontMetrics().elidedText(_fullTitle, Qt::ElideRight, room)
                             : _fullTitle);
}

void CustomizationAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showTitle();
}

void CustomizationAppBar::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.fillRect(rect(), useAltAppbar.value_or(false) ? t.primary : t.background);
}

IconBox::IconBox(const QString& iconName, int side, QWidget* parent)
    : QWidget(parent), _glyph(glyph(iconName)), _side(side) {
    setFixedSize(side, side);
    // Clicks pass through to the widget below, so a row reacts on its icon as on the rest of its
    // surface.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    bindTheme(this, [this](const ThemeTokens&) { update(); });
}

void IconBox::setIcon(const QString& iconName) {
    _glyph = glyph(iconName);
    update();
}

// An unchanged strength skips the repaint; section rows call this on each step of their animation.
void IconBox::setStrength(double strength) {
    if (strength == _strength)
        return;
    _strength = strength;
    update();
}

void IconBox::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(0.1 * _strength));
    p.drawRoundedRect(rect(), t.radius.medium, t.radius.medium);
    p.setPen(t.primaryAt(_strength));
    // The glyph takes 11/20 of the side in whole pixels: 22 for a side of 40, and 20 for 38.
    p.setFont(t.iconFont(_side * 11 / 20));
    p.drawText(rect(), Qt::AlignCenter, _glyph);
}

}  // namespace brevola
