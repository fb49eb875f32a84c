/*
 * Places items row by row in arrange(), which serves both to measure and to move: heightForWidth()
 * runs it without applying, setGeometry() with. The layout owns its items until takeAt() hands one
 * out.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

namespace brevola {

FlowLayout::FlowLayout(int spacing, QWidget* parent) : QLayout(parent), _gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

// The caller owns the returned item. Null past the end is what stops the destructor's loop.
QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.takeAt(index);
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    return size;
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : _items) {
        // Hidden widgets take no room and no gap. isVisibleTo() also answers properly before the
        // parent is shown, when isVisible() would be false for each widget.
        if (item->widget() && !item->widget()->isVisibleTo(parentWidget()))
            continue;
        const QSize hint = item->sizeHint();
        // An item at the start of a row never wraps, even if it is too wide. QRect::right() is x +
        // width - 1, hence the + 1. With width 100, gap 8 and three items of 40 by 20, x runs 0,
        // 48, 96; 136 exceeds 100, so the third starts a row at y = 28 and the height is 48.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight + _gap;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight - rect.y();
}

}  // namespace brevola
