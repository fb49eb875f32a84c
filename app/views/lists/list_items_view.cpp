/*
 * Turns mouse, keyboard and screen reader input on item rows into the callbacks in Actions. A
 * press stores its point and row; moves may turn it into a swipe, and the release either ends that
 * swipe or, if the pointer stayed nearly still and nothing was dragged, passes the point to runAt.
 * Hit tests use the rectangles of ListItemDelegate, which also receives the swipe offset to draw.
 */
#include "views/lists/list_items_view.h"

#include "generated/current_texts.h"
#include "themes/themes.h"
#include "views/common/frame_names.h"
#include "views/lists/list_item_delegate.h"
#include "views/lists/list_item_text.h"
#include "views/lists/list_item_ticks.h"
#include "widgets/link_actions.h"
#include "widgets/vs_scrollbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace brevola {
namespace {

constexpr int kSwipeStart = 12;  // a horizontal move past this is a swipe, not a press

}  // namespace

// The base class is built first and takes a copy of actions.reorder; only then is actions moved
// into the member. Moving it earlier would leave the base without a reorder callback.
ListItemsView::ListItemsView(RecordListModel<ListItemModel>* model, ListItemTicks* ticks,
                             Actions actions, QWidget* parent)
    : AppReorderableListView(model, Options{.onReorder = actions.reorder}, parent),
      _items(model),
      _ticks(ticks),
      _actions(std::move(actions)),
      _delegate(new ListItemDelegate(model, ticks, this)) {
    // setItemDelegate takes no ownership; the delegate is freed as a child of this view.
    setItemDelegate(_delegate);
    setObjectName(QStringLiteral("listItems"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    setAccessibleName(QStringLiteral("Items"));
    setAccessibleDescription(QStringLiteral(
        "Space ticks an item, F2 edits it, Delete deletes it, Ctrl+Up and Ctrl+Down move it"));
    // sizeHint depends on the number of rows, so the layout has to be told when that number
    // changes.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometry(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
}

// With rows 48 high and no frame, one row asks for 48 and gets 50, three get 144, and six ask for
// 288 and get 250; beyond that the list scrolls.
QSize ListItemsView::sizeHint() const {
    const int rows = model() ? model()->rowCount() : 0;
    const int h =
        std::clamp(rows * ListItemDelegate::rowHeight() + 2 * frameWidth(), kMinHeight, kMaxHeight);
    return {AppReorderableListView::sizeHint().width(), h};
}

bool ListItemsView::runAt(QPoint pos, QPoint global) {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return false;
    const QRect row = visualRect(index);
    if (ListItemDelegate::boxRect(row).contains(pos)) {
        if (_actions.tick)
            _actions.tick(index.row());
        return true;
    }
    if (ListItemDelegate::editRect(row).contains(pos)) {
        if (_actions.edit)
            _actions.edit(index.row());
        return true;
    }
    const QString text = _items->recordAt(index.row()).text;
    // Links are tested before the whole text area, because they lie inside it and the hint would
    // otherwise always win.
    if (auto link = ListItemDelegate::linkAt(text, row, pos)) {
        LinkActions::open(link->first, link->second);
        return true;
    }
    if (ListItemDelegate::textRect(row).contains(pos)) {
        QToolTip::showText(global, currentTexts().swipeToDelete(), this);
        return true;
    }
    return false;
}

void ListItemsView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on empty space stores -1, which keeps mouseMoveEvent from starting a swipe.
    _swipeRow = index.isValid() ? index.row() : -1;
    _swipeStart = event->position().toPoint();
    _swipeOffset = 0;
    _swiping = false;
    AppReorderableListView::mousePressEvent(event);
}

void ListItemsView::mouseMoveEvent(QMouseEvent* event) {
    if (_swipeRow >= 0 && !dragging() && (event->buttons() & Qt::LeftButton)) {
        const QPoint d = event->position().toPoint() - _swipeStart;
        // Only toward the start (end to start) swipes a row away.
        const int toStart = layoutDirection() == Qt::RightToLeft ? d.x() : -d.x();
        // A swipe starts when the move toward the start exceeds 12 and is larger than the vertical
        // part: in a left-to-right layout (-20, 5) starts one, (-20, 25) doesn't. Once it runs,
        // the vertical part no longer counts.
        if (_swiping || (toStart > kSwipeStart && std::abs(d.y()) < toStart)) {
            _swiping = true;
            // Limited at 0, so that moving back past the start point can't push the row the other
            // way.
            _swipeOffset =
                layoutDirection() == Qt::RightToLeft ? std::max(0, d.x()) : std::min(0, d.x());
            _delegate->setSwipe(_swipeRow, _swipeOffset);
            viewport()->update();
            AppReorderableListView::mouseMoveEvent(event);  // a move cancels the long press
            return;
        }
    }
    AppReorderableListView::mouseMoveEvent(event);
}

// The row is copied and the swipe state cleared before remove runs, so the callback finds no row
// still shifted. The row is checked again because the model may have shrunk during the swipe.
void ListItemsView::endSwipe(bool commit) {
    const int row = _swipeRow;
    _swiping = false;
    _swipeRow = -1;
    _swipeOffset = 0;
    _delegate->setSwipe(-1, 0);
    viewport()->update();
    if (commit && row >= 0 && row < _items->rowCount() && _actions.remove)
        _actions.remove(row);
}

void ListItemsView::mouseReleaseEvent(QMouseEvent* event) {
    if (_swiping) {
        // In a view 300 wide the limit is 120: an offset of -130 deletes the row, -110 lets it
        // return.
        const bool far = std::abs(_swipeOffset) > viewport()->width() * 0.4;
        AppReorderableListView::mouseReleaseEvent(event);
        endSwipe(far);
        return;
    }
    const bool wasDragging = dragging();
    const QPoint pos = event->position().toPoint();
    // The sum of both distances counts: a move of (5, 6) makes 11 and is still a click, (7, 6)
    // makes 13 and isn't.
    const bool still = (pos - _swipeStart).manhattanLength() < kSwipeStart;
    AppReorderableListView::mouseReleaseEvent(event);
    _swipeRow = -1;
    if (!wasDragging && still && event->button() == Qt::LeftButton)
        runAt(pos, event->globalPosition().toPoint());
}

void ListItemsView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && _actions.remove) {
        _actions.remove(index.row());
        return;
    }
    AppReorderableListView::mouseDoubleClickEvent(event);
}

// The order of the parts is a contract with runRowPart, which picks the callback by position. The
// box part carries the shown state, so it agrees with the painted box even before a tap is stored.
QList<PaintedRows::Part> ListItemsView::rowParts(int row) const {
    if (row < 0 || row >= _items->rowCount())
        return {};
    const QRect rect = visualRect(_items->index(row));
    const S s = currentTexts();
    return {Part{frameNames::done(), QAccessible::CheckBox, ListItemDelegate::boxRect(rect),
                 _ticks->shown(_items->recordAt(row))},
            Part{s.tooltipEdit(), QAccessible::Button, ListItemDelegate::editRect(rect)},
            Part{s.delete_(), QAccessible::Button, rect}};
}

void ListItemsView::runRowPart(int row, int part) {
    // As Space, F2 and Delete on the item.
    const std::function<void(int)>* actions[] = {&_actions.tick, &_actions.edit, &_actions.remove};
    if (part >= 0 && part < 3 && *actions[part])
        (*actions[part])(row);
}

QStringList ListItemsView::rowActions(int) const {
    return {QAccessibleActionInterface::toggleAction()};
}

void ListItemsView::runRowAction(int row, const QString& action) {
    if (action == QAccessibleActionInterface::toggleAction())
        runRowPart(row, 0);
}

void ListItemsView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    // Keys with a modifier go on to the base class, among them the Ctrl+Up and Ctrl+Down moves.
    if (row >= 0 && row < _items->rowCount() && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Space:
                if (_actions.tick)
                    _actions.tick(row);
                return;
            case Qt::Key_F2:
                if (_actions.edit)
                    _actions.edit(row);
                return;
            case Qt::Key_Delete:
                if (_actions.remove)
                    _actions.remove(row);
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                const QString text = _items->recordAt(row).text;
                // Only the tap handlers of these entries are used here, so the colour can stay
                // empty.
                const auto entries = listLinkEntries(Themes::tokens().text(13), QColor());
                for (const ParsedSpan& span : ParsedText::buildSpans(text, entries)) {
                    if (span.entry >= 0) {
                        entries[span.entry].onTap(span.text.trimmed());
                        break;
                    }
                }
                return;
            }
            default:
                break;
        }
    }
    AppReorderableListView::keyPressEvent(event);
}

}  // namespace brevola
