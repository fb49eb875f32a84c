/*
 * Paints the backdrop of a swiped row in one static routine, which the widget's own paint event
 * calls with its full rect and layout direction.
 */
#include "widgets/swipe_delete_background.h"

#include "widgets/themed.h"

#include <QPainter>

namespace brevola {
namespace {

constexpr char16_t kDeleteOutline = 0xe92e;  // delete_outline

}  // namespace

SwipeDeleteBackground::SwipeDeleteBackground(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("swipeDeleteBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SwipeDeleteBackground::paint(QPainter& p, const QRect& rect, Qt::LayoutDirection direction) {
    const ThemeTokens& t = Themes::tokens();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.fontColorAt(0.1));
    p.drawRoundedRect(QRectF(rect), 10, 10);
    p.setFont(t.iconFont(20));
    p.setPen(t.fontColor);
    // The icon box is 20 wide: for a rect from 0 to 99, x is 99 - 40 = 59 in left-to-right and 20
    // in right-to-left.
    const int x = direction == Qt::RightToLeft ? rect.left() + 20 : rect.right() - 20 - 20;
    p.drawText(QRect(x, rect.top(), 20, rect.height()), Qt::AlignCenter,
               QString(QChar(kDeleteOutline)));
    p.restore();
}

void SwipeDeleteBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, rect(), layoutDirection());
}

}  // namespace brevola
