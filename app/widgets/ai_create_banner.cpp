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
    setAccessibleName(title);
    setAccessibleDescription(_subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize AiCreateBanner::sizeHint() const {
    const ThemeTokens t = Themes::tokens();
    const QFontMetrics title(t.text(14, 600));
    const QFontMetrics sub(t.text(12));
    const int h = t.space.m * 2 + title.height() + t.space.xxs + sub.height();
    const int w = t.space.m * 3 + t.icon.standard +
                  std::max(title.horizontalAdvance(text()), sub.horizontalAdvance(_subtitle));
    return {w, std::max(h, t.tap.row)};
}

void AiCreateBanner::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ThemeTokens::withAlpha(_colour, hasFocus() ? 0.6 : 0.2), hasFocus() ? 2 : 1));
    p.setBrush(ThemeTokens::withAlpha(_colour, isDown() ? 0.14 : 0.08));
    p.drawRoundedRect(frame, t.radius.large, t.radius.large);

    const int x = t.space.m;
    const QRect iconBox(x, 0, t.icon.standard, height());
    p.setPen(_colour);
    p.setFont(t.iconFont(t.icon.standard));
    const auto sparkle = materialIconCodePoint(u"auto_awesome");
    p.drawText(iconBox, Qt::AlignCenter, sparkle ? iconText(*sparkle) : QString());

    const int textX = x + t.icon.standard + t.space.m;
    const QRect textBox(textX, t.space.m, width() - textX - t.space.m, height() - 2 * t.space.m);
    const QFont titleFont = t.text(14, 600);
    const QFont subFont = t.text(12);
    const int titleH = QFontMetrics(titleFont).height();
    p.setFont(titleFont);
    p.drawText(QRect(textBox.x(), textBox.y(), textBox.width(), titleH),
               Qt::AlignLeft | Qt::AlignVCenter, text());
    p.setFont(subFont);
    p.setPen(ThemeTokens::withAlpha(_colour, 0.7));
    p.drawText(QRect(textBox.x(), textBox.y() + titleH + t.space.xxs, textBox.width(),
                     textBox.height() - titleH),
               Qt::AlignLeft | Qt::AlignTop, _subtitle);
}

}  // namespace brevola
