#pragma once
// The list of task rows: a list view over the rows model, painted by the row delegate. A tap
// on a part of a row runs it (done box, step circles, heart, arrow, Open, edit, delete, add
// step); a long press lifts the row and a drop reports the move (none while a search is
// typed). From the keyboard: Up and Down move between rows, Left and Right between the parts
// of a row (done box, arrow, steps, Open, add step, favourite, edit, delete), Space ticks the
// done box (or the step the keyboard is on), Enter runs the part (on the row itself: opens or
// closes it), Escape goes back to the row. Screen readers find the same parts as children of
// the row, whose actions run them as Enter does (task_list_accessible.cpp).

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
    bool dragging() const { return _dragRow >= 0; }
    // The rows' actions that leave the list (open, edit, delete, add a step).
    std::function<void(const TaskModel&, RowPart)> onAction;
    // A drop: from and to are positions before the move.
    std::function<void(int from, int to)> onReorder;

    // The step editor of a row: opened over its add-step place, submitted with Enter.
    void openStepEditor(const TaskModel& task);
    void closeStepEditor();
    QLineEdit* stepEditor() const { return _stepEditor; }
    std::function<void(const TaskModel&, QString)> onStepSubmitted;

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

    TaskRowsModel* _model;
    TaskRowStates* _states;
    TaskItemDelegate* _delegate;
    Timer* _longPress;
    QPoint _pressAt;
    int _pressRow = -1;
    int _dragRow = -1;
    bool _dragBlocked = false;
    QLabel* _dragProxy = nullptr;
    QLineEdit* _stepEditor = nullptr;
};

}  // namespace brevola
