/*
 * Turns mouse events on the row headers into a reorder drag. A left press starts the timer, whose
 * timeout calls startDrag(); moves then go to follow(), which finds the gap and places the line,
 * and the release calls endDrag(), which reports the move. Rows and headers are matched by index,
 * so both lists must have the same order. Widgets are held by QPointer, since rows may be deleted
 * between rebuilds.
 */
#include "views/settings/components/theme_row_drag.h"

#include "base/scheduler.h"
#include "themes/themes.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/themed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QWidget>

namespace brevola {

ThemeRowDrag::ThemeRowDrag(QWidget* area, std::function<void(int, int)> onReorder)
    : QObject(area),
      _area(area),
      _onReorder(std::move(onReorder)),
      _pressTimer(new Timer(this)),
      _line(new QWidget(area)) {
    _pressTimer->setSingleShot(true);
    _pressTimer->setInterval(AppReorderableListView::kLongPress);
    connect(_pressTimer, &Timer::timeout, this, &ThemeRowDrag::startDrag);
    _line->setObjectName(QStringLiteral("themeDropLine"));
    // The line is raised above the rows, so it must let the mouse through.
    _line->setAttribute(Qt::WA_TransparentForMouseEvents);
    _line->setAutoFillBackground(true);
    _line->hide();
    bindTheme(_line, [line = _line](const ThemeTokens& t) {
        QPalette p = line->palette();
        p.setColor(QPalette::Window, t.primary);
        line->setPalette(p);
    });
}

void ThemeRowDrag::setRows(QList<QWidget*> rows, QList<QWidget*> headers) {
    // Comes first because _dragRow is an index into the old list, which is still needed to remove
    // the dimming.
    endDrag(false);
    _pressTimer->stop();
    _pressRow = -1;
    for (QPointer<QWidget>& h : _headers) {
        if (h)
            h->removeEventFilter(this);
    }
    _rows.clear();
    _headers.clear();
    for (QWidget* r : rows) _rows.append(r);
    for (QWidget* h : headers) {
        _headers.append(h);
        h->installEventFilter(this);
    }
}

bool ThemeRowDrag::eventFilter(QObject* watched, QEvent* event) {
    const int row = _headers.indexOf(qobject_cast<QWidget*>(watched));
    if (row < 0)
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                _pressRow = row;
                _pressPos = e->globalPosition().toPoint();
                _pointer = _pressPos;
                _pressTimer->start();
            }
            // The press is passed on, so the header can still act as a button if the hold turns
            // out short.
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            _pointer = e->globalPosition().toPoint();
            if (dragging()) {
                follow(_pointer);
                return true;
            }
            // Moving farther than the platform's drag distance before the timeout cancels the long
            // press.
            if (_pressTimer->isActive() &&
                (_pointer - _pressPos).manhattanLength() > QApplication::startDragDistance())
                _pressTimer->stop();
            return false;
        }
        case QEvent::MouseButtonRelease: {
            _pressTimer->stop();
            if (!dragging())
                return false;
            // Updates the gap once more, so the drop matches the point of release and not the last
            // move.
            follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // The release ends the drag; it is no click on the header.
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                button->setDown(false);
            endDrag(true);
            return true;
        }
        default:
            return false;
    }
}

void ThemeRowDrag::startDrag() {
    // The row may have been deleted while the timer ran.
    if (_pressRow < 0 || _pressRow >= _rows.size() || !_rows[_pressRow] || !_area)
        return;
    _dragRow = _pressRow;
    auto* dim = new QGraphicsOpacityEffect(_rows[_dragRow]);
    dim->setOpacity(0.5);
    _rows[_dragRow]->setGraphicsEffect(dim);
    // Shows the line at once, without waiting for the next move.
    follow(_pointer);
}

void ThemeRowDrag::endDrag(bool drop) {
    if (!dragging())
        return;
    // The state is copied and reset before the callback runs. The callback may rebuild the rows
    // and call setRows(), whose endDrag() then finds no drag to end.
    const int from = _dragRow;
    const int gap = _dropGap;
    _dragRow = -1;
    _dropGap = -1;
    _line->hide();
    // Removing the effect also deletes it, as the widget owns it.
    if (from < _rows.size() && _rows[from])
        _rows[from]->setGraphicsEffect(nullptr);
    // Gaps from and from + 1 are the two sides of the row's own place. For row 2, gaps 2 and 3 do
    // nothing, while gap 0 reports (2, 0).
    if (drop && gap >= 0 && gap != from && gap != from + 1 && _onReorder)
        _onReorder(from, gap);
}

void ThemeRowDrag::follow(const QPoint& globalPos) {
    if (!_area)
        return;
    const int y = _area->mapFromGlobal(globalPos).y();
    _dropGap = gapAt(y);
    // The line halfway between the rows around the gap.
    int lineY = 0;
    if (_dropGap < _rows.size() && _rows[_dropGap]) {
        const int top = _rows[_dropGap]->geometry().top();
        const int above =
            _dropGap > 0 && _rows[_dropGap - 1] ? _rows[_dropGap - 1]->geometry().bottom() : top;
        // With the upper row ending at 99 and the lower one starting at 108, the line is centred
        // on 103. At gap 0 there is no row above, so it lies on the first row's top edge.
        lineY = (top + above) / 2;
    } else if (!_rows.isEmpty() && _rows.constLast()) {
        lineY = _rows.constLast()->geometry().bottom() + 4;
    }
    const QRect first =
        _rows.isEmpty() || !_rows.constFirst() ? QRect() : _rows.constFirst()->geometry();
    _line->setGeometry(first.left() + 16, lineY - 1, std::max(0, first.width() - 32), 3);
    _line->raise();
    _line->show();
}

// Counts the rows whose centre lies above y, which gives the gap because the rows run top to
// bottom. With centres at 20, 60 and 100, y = 70 gives 2, and y = 20 gives 0 because the
// comparison is strict. Deleted rows are not counted.
int ThemeRowDrag::gapAt(int y) const {
    int gap = 0;
    for (const QPointer<QWidget>& r : _rows) {
        if (r && y > r->geometry().center().y())
            ++gap;
    }
    return gap;
}

}  // namespace brevola
