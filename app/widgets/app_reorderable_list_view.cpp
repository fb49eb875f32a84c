/*
 * Lets the user move rows by a long press and drag, or with Ctrl or Alt and the arrow keys. A
 * press starts a timer; when it fires, the row is captured as a picture that follows the mouse
 * while a line marks the gap it would drop into. Both ways end in report(), which passes the old
 * row and a gap number to the host's callback. The view does not reorder the model itself. Gaps
 * count from 0, above the first row, to the row count, below the last.
 */
#include "widgets/app_reorderable_list_view.h"

#include "base/scheduler.h"
#include "widgets/control_names.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace brevola {
namespace {

// Copies the row slightly faded, with a thin frame. The ratio is set before the painter opens, so
// all drawing here is in logical pixels and the copy stays sharp on high-density screens.
QPixmap defaultDecorator(const QPixmap& row) {
    QPixmap out(row.size());
    out.setDevicePixelRatio(row.devicePixelRatio());
    // A new pixmap holds undefined pixels, which would show through the faded row.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.92);
    p.drawPixmap(0, 0, row);
    p.setOpacity(1);
    p.setPen(QPen(Themes::tokens().primaryAt(0.4), 1));
    p.drawRect(QRectF(0.5, 0.5, row.deviceIndependentSize().width() - 1,
                      row.deviceIndependentSize().height() - 1));
    return out;
}

}  // namespace

AppReorderableListView::AppReorderableListView(QAbstractItemModel* model, Options options,
                                               QWidget* parent)
    : QListView(parent), _options(std::move(options)), _pressTimer(new Timer(this)) {
    setObjectName(QStringLiteral("appReorderableList"));
    setModel(model);
    setDragEnabled(false);  // no toolkit drag: it would run a nested event loop
    setSelectionMode(QAbstractItemView::SingleSelection);
    setViewportMargins(_options.padding);
    setAccessibleDescription(controlNames::reorderHint());
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (_options.shrinkWrap) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A shrink-wrapped list is as tall as its rows, so the layout has to ask sizeHint() again
        // whenever the number of rows changes.
        auto refit = [this] {
            updateGeometry();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
    }
    // One shot per press; each new press starts the wait again from zero.
    _pressTimer->setSingleShot(true);
    _pressTimer->setInterval(kLongPress);
    connect(_pressTimer, &Timer::timeout, this, &AppReorderableListView::startDrag);
}

QSize AppReorderableListView::sizeHint() const {
    if (!_options.shrinkWrap || !model())
        return QListView::sizeHint();
    int h = 0;
    // Asks each row for its height, so the cost grows with the model. Three rows of 48 with a
    // padding of 8 above and below and no frame give 144 + 16 = 160.
    for (int r = 0; r < model()->rowCount(rootIndex()); ++r) h += sizeHintForRow(r);
    const QMargins m = _options.padding;
    return {QListView::sizeHint().width(), h + m.top() + m.bottom() + 2 * frameWidth()};
}

void AppReorderableListView::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on empty space stores -1, which keeps the timer from starting and clears the row of
    // an earlier press.
    _pressRow = index.isValid() ? index.row() : -1;
    _pressPos = event->position().toPoint();
    _mousePos = _pressPos;
    if (_pressRow >= 0)
        _pressTimer->start();
}

void AppReorderableListView::mouseMoveEvent(QMouseEvent* event) {
    // Stored before anything else, because startDrag() and paintEvent() run later, without a mouse
    // event of their own.
    _mousePos = event->position().toPoint();
    if (dragging()) {
        // While dragging, the base class does not see the move, so it cannot change the selection
        // under the drag.
        _dropGap = gapAt(_mousePos);
        // Near an edge the list scrolls under the dragged row.
        const int edge = 24;
        if (_mousePos.y() < edge)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - 8);
        else if (_mousePos.y() > viewport()->height() - edge)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 8);
        viewport()->update();
        return;
    }
    // Moving before the long press is over is a scroll or a selection, not a drag.
    if (_pressTimer->isActive() &&
        (_mousePos - _pressPos).manhattanLength() > QApplication::startDragDistance()) {
        // Small jitter of the hand stays within the toolkit's drag distance and lets the long
        // press go on.
        _pressTimer->stop();
    }
    QListView::mouseMoveEvent(event);
}

void AppReorderableListView::mouseReleaseEvent(QMouseEvent* event) {
    // A release before the timer fires is an ordinary click; without the stop, a drag would begin
    // with no button held.
    _pressTimer->stop();
    if (dragging()) {
        _mousePos = event->position().toPoint();
        // The gap is worked out again for the release point, since the last move event may have
        // come from elsewhere.
        _dropGap = gapAt(_mousePos);
        endDrag(true);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void AppReorderableListView::startDrag() {
    // Rows may have been removed while the timer ran, so the stored row is checked against the
    // model again.
    if (_pressRow < 0 || !model() || _pressRow >= model()->rowCount(rootIndex()))
        return;
    const QModelIndex index = model()->index(_pressRow, 0, rootIndex());
    const QRect rowRect = visualRect(index);
    // The picture is taken once, here; later changes to the row do not show in it.
    const QPixmap row = viewport()->grab(rowRect);
    _proxy = _options.proxyDecorator ? _options.proxyDecorator(row) : defaultDecorator(row);
    // Measured from the press, not from the present mouse position, so the row stays held at the
    // point where it was gripped.
    _grabOffset = _pressPos - rowRect.topLeft();
    _dragRow = _pressRow;
    _dropGap = gapAt(_mousePos);
    viewport()->update();
}

// Ends the drag in both cases: true reports the move, false just clears it, as Escape does.
void AppReorderableListView::endDrag(bool drop) {
    const int from = _dragRow;
    const int gap = _dropGap;
    // All drag state is cleared before report(), because the host's callback may change the model
    // and cause repaints that must not find a drag in progress.
    _dragRow = -1;
    _dropGap = -1;
    _proxy = QPixmap();
    viewport()->update();
    // Dropping into the gap just above or below the row itself moves nothing.
    if (drop && from >= 0 && gap >= 0 && gap != from && gap != from + 1)
        report(from, gap);
}

// Finds the gap by comparing the point with the middle of each row. With rows 48 high from the
// top, y = 30 is past the middle of row 0 but above that of row 1, so the gap is 1. Below the last
// middle it is the row count, and for an empty model it is 0.
int AppReorderableListView::gapAt(const QPoint& pos) const {
    if (!model())
        return -1;
    const int rows = model()->rowCount(rootIndex());
    for (int r = 0; r < rows; ++r) {
        const QRect rect = visualRect(model()->index(r, 0, rootIndex()));
        if (pos.y() < rect.center().y())
            return r;
    }
    return rows;
}

// newIndex is a gap in the order before the move, not the row's final position. Taking the row out
// shifts everything below it up by one: moving row 1 to gap 4 lands it on row 3, while moving row
// 3 to gap 1 lands it on row 1.
void AppReorderableListView::report(int oldIndex, int newIndex) {
    if (_options.onReorder)
        _options.onReorder(oldIndex, newIndex);
    // The row keeps the keyboard's place after the host moved it.
    const int landed = newIndex > oldIndex ? newIndex - 1 : newIndex;
    // The count is read after the callback, which may have changed the model.
    if (model() && landed >= 0 && landed < model()->rowCount(rootIndex()))
        setCurrentIndex(model()->index(landed, 0, rootIndex()));
}

void AppReorderableListView::keyPressEvent(QKeyEvent* event) {
    // Arrow keys on the numeric keypad carry an extra modifier; removing it lets them count as
    // plain arrows.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool moveKey = mods == Qt::ControlModifier || mods == Qt::AltModifier;
    // Escape is taken just during a drag; at other times it goes on to the base class.
    if (dragging() && event->key() == Qt::Key_Escape) {
        endDrag(false);
        return;
    }
    if (moveKey && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && model()) {
        const int row = currentIndex().isValid() ? currentIndex().row() : -1;
        const int rows = model()->rowCount(rootIndex());
        if (row < 0)
            return;
        // Up uses the gap above the previous row. Down must name the gap below the next one, hence
        // + 2: row 2 goes to gap 4 and lands on row 3, whereas gap 3 is its own lower edge and
        // would move nothing.
        if (event->key() == Qt::Key_Up && row > 0)
            report(row, row - 1);
        else if (event->key() == Qt::Key_Down && row + 1 < rows)
            report(row, row + 2);
        // The key is used up even at the first or last row, where nothing moves, so the base class
        // does not act on it.
        return;
    }
    QListView::keyPressEvent(event);
}

// The list is painted first and the drag marks go over it; the dragged row itself also stays
// visible in its old place.
void AppReorderableListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!dragging())
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int rows = model()->rowCount(rootIndex());
    // The line sits at the top of the row below the gap, or just under the last row for the final
    // gap.
    int y = 0;
    if (_dropGap >= 0 && _dropGap < rows)
        y = visualRect(model()->index(_dropGap, 0, rootIndex())).top();
    else if (rows > 0)
        y = visualRect(model()->index(rows - 1, 0, rootIndex())).bottom() + 1;
    p.setPen(QPen(Themes::tokens().primary, 2));
    p.drawLine(QPointF(4, y), QPointF(viewport()->width() - 4, y));
    // The picture moves up and down only. A row gripped 10 pixels below its top, with the mouse at
    // 200, is drawn from 190.
    const QPoint at(0, _mousePos.y() - _grabOffset.y());
    p.drawPixmap(at, _proxy);
}

}  // namespace brevola
