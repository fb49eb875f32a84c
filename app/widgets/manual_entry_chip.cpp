/*
 * Draws and sizes the chip from one set of pixel constants, so sizeHint() and paintEvent() have to
 * change together. The theme binding sets the font that both of them use, and a click reaches the
 * stored callback through QAbstractButton::clicked.
 */
#include "widgets/manual_entry_chip.h"

#include "widgets/material_icons.h"
#include "widgets/themed.h"

#include <QPainter>

namespace brevola {
namespace {

constexpr char16_t kArrowBack = 0xe5c4;  // arrow_back
constexpr int kArrowSize = 14;
constexpr int kPadX = 10;
constexpr int kPadY = 5;
constexpr int kGap = 4;

}  // namespace

ManualEntryChip::ManualEntryChip(QString label, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("manualEntryChip"));
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bindTheme(this, [this](const ThemeTokens& t) { setFont(t.text(11, 500)); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a chip without a callback ignores the click.
        if (_onTap)
            _onTap();
    });
}

QSize ManualEntryChip::sizeHint() const {
    const QFontMetrics fm(font());
    // The taller of arrow and text line sets the height: a 17 pixel line gives 17 + 2 * 5 = 27, a
    // 12 pixel line gives 14 + 10 = 24.
    const int h = std::max(kArrowSize, fm.height()) + 2 * kPadY;
    return {kPadX + kArrowSize + kGap + fm.horizontalAdvance(text()) + kPadX, h};
}

void ManualEntryChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = Themes::tokens();
    // The half-pixel inset centres the 1 pixel pen on whole pixels; without it the outline would
    // blur and be cut at the edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(20.0, r.height() / 2);
    p.setPen(QPen(hasFocus() ? t.fontColor : t.fontColorAt(0.2), 1));
    p.setBrush(t.fontColorAt(0.12));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(t.fontColor);
    p.setFont(t.iconFont(kArrowSize));
    const QRect arrow(kPadX, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    p.drawText(arrow, Qt::AlignCenter, QString(QChar(kArrowBack)));
    p.setFont(font());
    // QRect::right() is the last column inside the rectangle, hence the + 1: the text starts at 23
    // + 1 + 4 = 28, the same offset that sizeHint() counts.
    p.drawText(QRect(arrow.right() + 1 + kGap, 0, width(), height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace brevola
