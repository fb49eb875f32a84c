/*
 * Shows list cards as rows that are either painted or covered by a widget, and turns taps and keys
 * on them into calls of the toggle callback. The delegate asks its Source for a row's height each
 * time: 0 means the row is painted small, a positive height reserves room for the widget. The view
 * instead tells an open card by its index widget, so the two have to agree. A press stores its
 * row, and the release toggles the card if it ends there without a drag.
 */
#include "views/lists/list_cards_view.h"

#include "themes/themes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace brevola {

// Both functions in the source are called without a check for empty, so the caller has to set
// both.
ListCardDelegate::ListCardDelegate(Source source, QObject* parent)
    : QStyledItemDelegate(parent), _source(std::move(source)) {}

void ListCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!index.isValid() || _source.expandedHeight(index.row()) > 0)
        return;  // an expanded card draws itself over the row
    paintCollapsedListCard(*painter, option.rect, _source.content(index.row()),
                           option.state & QStyle::State_HasFocus);
}

// Nothing is cached here: a card that opens or closes gets its new height once the view asks
// again, which rowChanged brings about through sizeHintChanged. An invalid index counts as
// collapsed.
QSize ListCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int expanded = index.isValid() ? _source.expandedHeight(index.row()) : 0;
    return {option.rect.width(), expanded > 0 ? expanded : listCard::collapsedHeight()};
}

ListCardsView::ListCardsView(QAbstractItemModel* model, std::function<void(int, int)> onReorder,
                             std::function<bool()> reorderBlocked,
                             std::function<void(int row)> toggle, QWidget* parent)
    : AppReorderableListView(model,
                             Options{.onReorder = std::move(onReorder),
                                     .padding = QMargins(0, 15, 0, 30),
                                     .proxyDecorator =
                                         [](const QPixmap& picture) {
                                             // The lifted card on a transparent rounded shape.
                                             QPixmap out(picture.size());
                                             // A new pixmap starts with undefined pixels, so
                                             // without this fill anything the card picture leaves
                                             // see-through would show garbage.
                                             out.fill(Qt::transparent);
                                             QPainter p(&out);
                                             p.setOpacity(0.9);
                                             p.drawPixmap(0, 0, picture);
                                             return out;
                                         }},
                             parent),
      _blocked(std::move(reorderBlocked)),
      _toggle(std::move(toggle)) {
    setObjectName(QStringLiteral("listCards"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // This switches off selection only: the current index still moves, and keyPressEvent relies on
    // it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setResizeMode(QListView::Adjust);
    // Open and collapsed cards differ in height; with uniform sizes the view would apply one row's
    // size to all of them.
    setUniformItemSizes(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    setAccessibleDescription(
        QStringLiteral("Enter opens or closes a card, Ctrl+Up and Ctrl+Down move it"));
}

qint64 ListCardsView::rowKey(int row) const {
    return recordKeyAt(model(), row);
}

int ListCardsView::rowOfKey(qint64 key) const {
    return recordRowOf(model(), key);
}

QList<PaintedRows::Part> ListCardsView::rowParts(int row) const {
    QWidget* card = model() ? indexWidget(model()->index(row, 0)) : nullptr;
    if (!card)
        return {};
    Part part;
    part.control = card;
    return {part};
}

QStringList ListCardsView::rowActions(int) const {
    return {QAccessibleActionInterface::pressAction()};
}

void ListCardsView::runRowAction(int row, const QString& action) {
    if (action == QAccessibleActionInterface::pressAction() && _toggle)
        _toggle(row);  // as Enter, Space or a tap on the card
}

std::optional<bool> ListCardsView::rowExpanded(int row) const {
    return model() && indexWidget(model()->index(row, 0)) != nullptr;
}

void ListCardsView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    _pressRow = index.isValid() ? index.row() : -1;
    // Going straight to QListView skips the reorder handling of the base class, but _pressRow is
    // already set, so a tap still toggles a card.
    if (_blocked && _blocked()) {
        QListView::mousePressEvent(event);  // no long press while a search filters the cards
        return;
    }
    AppReorderableListView::mousePressEvent(event);
}

void ListCardsView::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the base class handles the release, which may end the drag; a later read could
    // take a drop for a tap.
    const bool wasDragging = dragging();
    const int pressed = _pressRow;
    _pressRow = -1;
    if (_blocked && _blocked())
        QListView::mouseReleaseEvent(event);
    else
        AppReorderableListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on empty space stored -1, which no valid row equals, so it can't toggle a card.
    // Pressing row 2 and letting go on row 3 does nothing either.
    if (!wasDragging && event->button() == Qt::LeftButton && index.isValid() &&
        index.row() == pressed && _toggle)
        _toggle(index.row());
}

void ListCardsView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    const bool move = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                      (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down);
    // Returning here keeps a blocked move from reaching the base class.
    if (move && _blocked && _blocked())
        return;
    if (row >= 0 && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space)) {
        if (_toggle)
            _toggle(row);
        return;
    }
    AppReorderableListView::keyPressEvent(event);
}

}  // namespace brevola
