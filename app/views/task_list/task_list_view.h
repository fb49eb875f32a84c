#pragma once
// The list of task rows: a list view over the rows model, painted by the row delegate. A tap
// on a part of a row runs it (done box, step circles, heart, arrow, Open, edit, delete, add
// step, remove the picture, a link); a long press lifts the row and a drop reports the move
// (none while a search is typed). Inside an open row a step is deleted by a swipe toward the
// start or a double tap on its text, and moved by a long press and a drop; the wheel scrolls
// the description and the steps. From the keyboard: Up and Down move between rows, Left and
// Right between the parts of a row (the delegate's keyboardParts), Space ticks the done box
// (or the step the keyboard is on), Enter runs the part (on the row itself: opens or closes
// it), Escape goes back to the row. Screen readers find the same parts as children of the row,
// whose actions run them as Enter does (task_list_accessible.cpp).

#include "views/task_list/task_item_delegate.h"
#include "widgets/accessibility/painted_rows.h"

#include <QListView>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;

namespace brevola {

class TaskRowStates;
class TaskRowsModel;
class Timer;

class TaskListView : public QListView, public PaintedRows {
    Q_OBJECT
    Q_PROPERTY(bool reorderDragging READ dragging)  // see reorder_drag.h
public:
    static constexpr std::chrono::milliseconds kLongPress{500};

    TaskListView(TaskRowsModel* model, TaskRowStates* states, TaskItemDelegate* delegate,
                 QWidget* parent = nullptr);

    // While true a long press does nothing (a search is typed).
    void setDragBlocked(bool blocked) { _dragBlocked = blocked; }
    // A row or a step is lifted, or a press on a step's text may become its swipe or its
    // lift, or a scroll bar of a row is dragged: a gesture around the list leaves it alone.
    bool dragging() const {
        return _dragRow >= 0 || _stepDrag >= 0 || _pressStep >= 0 || _barDrag != Block::none;
    }
    // The rows' actions that leave the list (open, edit, delete, add a step).
    std::function<void(const TaskModel&, RowPart)> onAction;
    // A drop: from and to are positions before the move.
    std::function<void(int from, int to)> onReorder;

    // The step editor of a row: opened over its add-step place, submitted with Enter.
    void openStepEditor(const TaskModel& task);
    void closeStepEditor();
    QLineEdit* stepEditor() const { return _stepEditor; }
    std::function<void(const TaskModel&, QString)> onStepSubmitted;
    // The step editor's text changed (empty or not).
    std::function<void(const QString&)> onStepTextChanged;

    // Runs a part of the row at `row` as a tap would.
    void activate(int row, RowHit hit);
    // Runs a part as Enter does: as a tap, then the keyboard stays on its part while the row
    // (found again by id: the part may have removed or moved it) still shows it.
    void runPart(int row, RowHit hit);

    // The rows' parts for the accessibility tree.
    qint64 rowKey(int row) const override;
    int rowOfKey(qint64 key) const override;
    QList<Part> rowParts(int row) const override;
    void runRowPart(int row, int part) override;
    int focusedRowPart(int row) const override;
    QStringList rowActions(int row) const override;
    void runRowAction(int row, const QString& action) override;
    std::optional<bool> rowExpanded(int row) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void startDrag();
    void setFocusedPart(int row, std::optional<RowHit> part);
    void keepFocusedPart(qint64 id, RowHit part);
    void placeStepEditor();
    int dropPosition(const QPoint& at) const;
    // The step whose text lies under `at` in an open row (-1: none).
    int stepTextAt(int row, const QPoint& at) const;
    void ensureStepShown(int row, int step);
    void endStepGesture(const QPoint& at);
    // A press on the scroll bar of an open row's description or steps drags it.
    bool startBarDrag(int row, const QPoint& at);
    void moveBarDrag(const QPoint& at);

    TaskRowsModel* _model;
    TaskRowStates* _states;
    TaskItemDelegate* _delegate;
    Timer* _longPress;
    QPoint _pressAt;
    int _pressRow = -1;
    int _dragRow = -1;
    bool _dragBlocked = false;
    QLabel* _dragProxy = nullptr;
    // A press on a step's text: swiped, lifted by a long press, or neither.
    int _pressStep = -1;
    int _stepDrag = -1;
    int _stepSwipe = 0;
    bool _swipingStep = false;
    enum class Block { none, description, steps };
    Block _barDrag = Block::none;
    int _barFrom = 0;        // where the drag started
    int _barScrollFrom = 0;  // the block's offset then
    QLineEdit* _stepEditor = nullptr;
};

}  // namespace brevola
