// The gestures inside an open task row: a step swiped away, double-tapped, lifted and moved;
// the wheel and the scroll bars of the description and the steps.

#include "views/task_list/task_list_view.h"

#include "base/scheduler.h"
#include "themes/themes.h"
#include "views/task_list/task_row_metrics.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace brevola {

// Finds the step under a point in viewport coordinates, or -1. The block is tested before the
// steps because a step scrolled past the block's edge still has a rectangle, lying outside the
// block, where a press must not reach it.
int TaskListView::stepTextAt(int row, const QPoint& at) const {
    if (row < 0 || row >= _model->rowCount())
        return -1;
    const TaskRowGeometry g =
        _delegate->geometry(visualRect(_model->index(row)), _model->recordAt(row));
    if (!g.stepsBlock.contains(at))
        return -1;
    for (int i = 0; i < g.steps.size(); ++i) {
        if (g.steps[i].contains(at))
            return i;
    }
    return -1;
}

// Scrolls the steps block by just enough to bring one step inside it. With the block's top at 100
// and the step's top at 80, the offset falls by 20; a step that already fits leaves it unchanged.
// Just the stored offset changes here, nothing is repainted.
void TaskListView::ensureStepShown(int row, int step) {
    const TaskModel task = _model->recordAt(row);
    const TaskRowGeometry g = _delegate->geometry(visualRect(_model->index(row)), task);
    if (step < 0 || step >= g.steps.size() || !task.id)
        return;
    TaskRowState& state = _states->stateFor(task);
    const QRect& at = g.steps[step];
    if (at.top() < g.stepsBlock.top())
        state.stepsScroll -= g.stepsBlock.top() - at.top();
    else if (at.bottom() > g.stepsBlock.bottom())
        state.stepsScroll += at.bottom() - g.stepsBlock.bottom();
}

void TaskListView::wheelEvent(QWheelEvent* event) {
    // Over a description or a steps block that holds more than it shows, the wheel scrolls the
    // block until its end, then the list.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid()) {
        const TaskModel task = _model->recordAt(index.row());
        const TaskRowGeometry g = _delegate->geometry(visualRect(index), task);
        // A wheel notch is 120 units, so one notch moves scaled(40) pixels. The sign is turned
        // because a wheel rolled up reports a positive delta and must lower the offset.
        const int step = -event->angleDelta().y() * Themes::tokens().scaled(40) / 120;
        auto scroll = [&](const QRect& block, int content, int& offset) {
            if (!block.contains(at) || content <= block.height() || step == 0)
                return false;
            // The stored offset may lie past the end when the content has shrunk, so it is brought
            // into range before the comparison. With content 250 in a block of 150 the range is 0
            // to 100: a step of 40 from 90 stops at 100 and returns true, the next one returns
            // false and the list scrolls.
            const int before = std::clamp(offset, 0, content - block.height());
            offset = std::clamp(before + step, 0, content - block.height());
            return offset != before;
        };
        // A row without a state is left to the list: find() creates nothing, while stateFor()
        // would.
        if (task.id && _states->find(*task.id)) {
            TaskRowState& state = _states->stateFor(task);
            if (scroll(g.description, g.descriptionContent, state.descriptionScroll) ||
                scroll(g.stepsBlock, g.stepsContent, state.stepsScroll)) {
                update(index);
                event->accept();
                return;
            }
        }
    }
    QListView::wheelEvent(event);
}

// Ends a step's move or its swipe, the move first when one is running. The gesture's fields are
// copied and reset before the result is acted on, so a change of the list that follows meets no
// half-finished gesture.
void TaskListView::endStepGesture(const QPoint& at) {
    const int row = _pressRow;
    if (row < 0 || row >= _model->rowCount())
        return;
    const TaskModel task = _model->recordAt(row);
    const TaskRowGeometry g = _delegate->geometry(visualRect(_model->index(row)), task);
    if (_stepDrag >= 0) {
        const int from = _stepDrag;
        const int to = _delegate->stepDropPosition(g, at.y());
        _stepDrag = -1;
        _delegate->setStepDrag(std::nullopt, -1, 0);
        // The drop position is a gap between steps, so the gaps before and after the lifted step
        // both leave it in place: for step 2 these are 2 and 3.
        if (to != from && to != from + 1 && task.id)
            _states->moveStep(*task.id, from, to);
    } else if (_swipingStep) {
        const int step = _pressStep;
        // Swipe offsets to the left are negative. In a block 300 wide the step must have gone more
        // than 120 pixels; anything shorter springs back.
        const bool far = -_stepSwipe > g.stepsBlock.width() * 0.4;
        _swipingStep = false;
        _stepSwipe = 0;
        _delegate->setStepSwipe(std::nullopt, -1, 0);
        if (far)
            activate(row, {RowPart::deleteStep, step});
    }
    _pressStep = -1;
    viewport()->update();
}

// Qt sends press, release, double click, release, so the first tap has already run when this is
// called.
void TaskListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const int step = index.isValid() ? stepTextAt(index.row(), at) : -1;
    if (step >= 0 && event->button() == Qt::LeftButton) {
        _longPress->stop();
        _pressRow = -1;  // the release that follows runs nothing
        activate(index.row(), {RowPart::deleteStep, step});
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

// Starts dragging a scroll bar when the press falls on one, and tells the caller whether it did.
// The offset and the pointer's height at this moment are kept, and moveBarDrag works from them.
bool TaskListView::startBarDrag(int row, const QPoint& at) {
    const TaskModel task = _model->recordAt(row);
    const TaskRowState* state = task.id ? _states->find(*task.id) : nullptr;
    if (!state || !state->expanded)
        return false;
    const TaskRowGeometry g = _delegate->geometry(visualRect(_model->index(row)), task);
    // The area that takes the press is wider than the drawn bar, which is just kBar pixels and
    // hard to hit.
    const int grip = taskRow::kBar + Themes::tokens().space.s;
    auto onBar = [&](const QRect& block, int content) {
        return content > block.height() &&
               QRect(block.right() + 1 - grip, block.top(), grip, block.height()).contains(at);
    };
    if (onBar(g.description, g.descriptionContent)) {
        _barDrag = Block::description;
        _barScrollFrom = state->descriptionScroll;
    } else if (onBar(g.stepsBlock, g.stepsContent)) {
        _barDrag = Block::steps;
        _barScrollFrom = state->stepsScroll;
    } else {
        return false;
    }
    _barFrom = at.y();
    return true;
}

void TaskListView::moveBarDrag(const QPoint& at) {
    if (_pressRow < 0 || _pressRow >= _model->rowCount())
        return;
    const TaskModel task = _model->recordAt(_pressRow);
    const TaskRowGeometry g = _delegate->geometry(visualRect(_model->index(_pressRow)), task);
    TaskRowState& state = _states->stateFor(task);
    const bool steps = _barDrag == Block::steps;
    const QRect block = steps ? g.stepsBlock : g.description;
    const int content = steps ? g.stepsContent : g.descriptionContent;
    const int range = content - block.height();
    if (range <= 0)
        return;
    // The thumb follows the pointer: its travel spans the block's whole range.
    const int travel = std::max(1, block.height() - taskRow::barThumb(block.height(), content));
    int& offset = steps ? state.stepsScroll : state.descriptionScroll;
    // Worked out from the start of the drag, not from the last move, so rounding never adds up.
    // With a block of 150, content of 450 and a thumb of 50, the range is 300 and the travel 100:
    // 10 pixels of pointer scroll 30 pixels of content.
    offset = std::clamp(_barScrollFrom + (at.y() - _barFrom) * range / travel, 0, range);
    update(_model->index(_pressRow));
}

}  // namespace brevola
