/*
 * Paints the fill first and the focus ring over it; the painter is left with the changed pen and
 * brush.
 */
#include "views/common/row_card.h"

#include <QPainter>

namespace brevola {

void paintRowCard(QPainter* p, const ThemeTokens& t, const QRect& card, double opacity,
                  bool focused) {
    p->setPen(Qt::NoPen);
    p->setBrush(t.primaryAt(opacity));
    p->drawRoundedRect(card, t.radius.task, t.radius.task);
    if (focused) {
        p->setPen(QPen(t.fontColor, 2));
        p->setBrush(Qt::NoBrush);
        // A pen 2 wide reaches 1 to each side of its line, so the inset of 1 keeps the ring inside
        // the card.
        p->drawRoundedRect(card.adjusted(1, 1, -1, -1), t.radius.task, t.radius.task);
    }
}

}  // namespace brevola
