/*
 * Draws a whole button by hand and reports the size that drawing needs. The constructor hands the
 * title to QAbstractButton and keeps colour and subtitle; sizeHint() and paintEvent() then work
 * from the same theme tokens and fonts. The two must change together, or texts get elided at the
 * preferred size. Tokens are fetched at each call, so nothing about the theme is stored.
 */
#include "widgets/ai_create_banner.h"

#include "themes/themes.h"
#include "widgets/material_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace brevola {

AiCreateBanner::AiCreateBanner(QColor colour, QString title, QString subtitle,
                               std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), _colour(colour), _subtitle(std::move(subtitle)) {
    setObjectName(QStringLiteral("aiCreateBanner"));
    setText(title);
    // ButtonAccessible prefers this name to the button's text, so the title is read out exactly as
    // given, ampersands included.
    setAccessibleName(title);
    setAccessibleDescription(_subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // clicked covers mouse, keyboard and the accessible "Press" alike. The callback is moved into
    // the connection and may be empty.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

namespace {

// The small pill that reads "AI" beside the title.
const QString kBadge = QStringLiteral("AI");

QFont badgeFont(const ThemeTokens& t) {
    return t.text(10, 700);
}
// Used for both measuring and painting, so the room reserved beside the title equals the pill that
// is drawn.
QSize badgeSize(const ThemeTokens& t) {
    const QFontMetrics m(badgeFont(t));
    return {m.horizontalAdvance(kBadge) + 2 * t.space.s, m.height() + t.space.xxs};
}

}  // namespace

QSize AiCreateBanner::sizeHint() const {
    const ThemeTokens t = Themes::tokens();
    const QFontMetrics title(t.text(14, 600));
    const QFontMetrics sub(t.text(12));
    const int h = t.space.m * 2 + title.height() + t.space.xxs + sub.height();
    // The title line also carries the gap and the badge, so a short title can still be wider than
    // the subtitle; the larger of the two decides the width.
    const int titleLine = title.horizontalAdvance(text()) + t.space.s + badgeSize(t).width();
    // The four margins are: left of the icon, icon to text, text to chevron, and right of the
    // chevron.
    const int w = t.space.m * 4 + t.icon.standard + t.icon.medium +
                  std::max(titleLine, sub.horizontalAdvance(_subtitle));
    // The height never falls below the row height for tapping, however small the fonts are.
    return {w, std::max(h, t.tap.row)};
}

void AiCreateBanner::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the centre of a one-pixel line on pixel centres, which keeps the
    // border crisp and within the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ThemeTokens::withAlpha(_colour, hasFocus() ? 0.6 : 0.2), hasFocus() ? 2 : 1));
    p.setBrush(ThemeTokens::withAlpha(_colour, isDown() ? 0.14 : 0.08));
    p.drawRoundedRect(frame, t.radius.large, t.radius.large);

    const int x = t.space.m;
    const QRect iconBox(x, 0, t.icon.standard, height());
    p.setPen(_colour);
    p.setFont(t.iconFont(t.icon.standard));
    const auto sparkle = materialIconCodePoint(u"auto_awesome");
    // An icon name without a code point draws an empty string, and the layout keeps its place.
    p.drawText(iconBox, Qt::AlignCenter, sparkle ? iconText(*sparkle) : QString());

    // The chevron at the right end.
    const QRect chevronBox(width() - t.space.m - t.icon.medium, 0, t.icon.medium, height());
    p.setPen(ThemeTokens::withAlpha(_colour, 0.7));
    p.setFont(t.iconFont(t.icon.medium));
    const auto chevron = materialIconCodePoint(u"chevron_right");
    p.drawText(chevronBox, Qt::AlignCenter, chevron ? iconText(*chevron) : QString());

    const int textX = x + t.icon.standard + t.space.m;
    // The text gets what is left between icon and chevron. With a width of 300, margins of 12 and
    // icons of 24 and 20, it starts at 48, the chevron at 268, and 208 pixels remain.
    const QRect textBox(textX, t.space.m, chevronBox.left() - t.space.m - textX,
                        height() - 2 * t.space.m);
    const QFont titleFont = t.text(14, 600);
    const QFont subFont = t.text(12);
    const QFontMetrics titleMetrics(titleFont);
    const int titleH = titleMetrics.height();
    const QSize badge = badgeSize(t);
    // Room for the gap and the badge is taken off before eliding, so a long title is cut and the
    // badge keeps its place. The lower bound of 0 matters when the banner is narrower than the
    // badge needs.
    const QString title = titleMetrics.elidedText(
        text(), Qt::ElideRight, std::max(0, textBox.width() - t.space.s - badge.width()));
    p.setPen(_colour);
    p.setFont(titleFont);
    p.drawText(QRect(textBox.x(), textBox.y(), textBox.width(), titleH),
               Qt::AlignLeft | Qt::AlignVCenter, title);
    // Placed after the title as elided, not after the full text, so it follows directly on what is
    // visible.
    const QRect badgeBox(textBox.x() + titleMetrics.horizontalAdvance(title) + t.space.s,
                         textBox.y() + (titleH - badge.height()) / 2, badge.width(),
                         badge.height());
    // The pill is a fill without an outline; a pen has to be set again before its letters can be
    // drawn.
    p.setPen(Qt::NoPen);
    p.setBrush(_colour);
    // A radius of half the height makes the ends full half circles.
    p.drawRoundedRect(badgeBox, badge.height() / 2.0, badge.height() / 2.0);
    p.setPen(Themes::readableOn(_colour));
    p.setFont(badgeFont(t));
    p.drawText(badgeBox, Qt::AlignCenter, kBadge);

    p.setFont(subFont);
    p.setPen(ThemeTokens::withAlpha(_colour, 0.7));
    // No badge shares this line, so the subtitle may use the full text width.
    p.drawText(QRect(textBox.x(), textBox.y() + titleH + t.space.xxs, textBox.width(),
                     textBox.height() - titleH),
               Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(subFont).elidedText(_subtitle, Qt::ElideRight, textBox.width()));
}

}  // namespace brevola
