// The task rows in the accessibility tree: a row is a checkable list item (its done box)
// that opens and closes; its children are the parts the keyboard walks, in the same order,
// each running as Enter on it does, then the step editor while it is open over the row.

#include "views/task_list/task_list_view.h"

#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"

#include <QLineEdit>

namespace brevola {
namespace {

QAccessible::Role roleOf(RowPart part) {
    switch (part) {
        case RowPart::doneBox:
        case RowPart::step:
        case RowPart::favorite:
            return QAccessible::CheckBox;
        default:
            return QAccessible::Button;
    }
}

}  // namespace

qint64 TaskListView::rowKey(int row) const {
    return _model->idAt(row);
}

int TaskListView::rowOfKey(qint64 key) const {
    return _model->rowOfId(key);
}

QList<PaintedRows::Part> TaskListView::rowParts(int row) const {
    if (row < 0 || row >= _model->rowCount())
        return {};
    const TaskModel task = _model->recordAt(row);
    const TaskRowGeometry g = _delegate->geometry(visualRect(_model->index(row)), task);
    const TaskRowState* state = _states->find(task.id.value_or(-1));
    const QList<TaskStepModel> steps = _states->stepsOf(task.id.value_or(-1));
    QList<Part> parts;
    for (const RowHit& hit : _delegate->keyboardParts(task)) {
        Part part{_delegate->partName(task, hit), roleOf(hit.part),
                  TaskItemDelegate::partRect(g, hit)};
        switch (hit.part) {
            case RowPart::doneBox:
                part.checked = state ? state->done : task.isdone == QStringLiteral("true");
                break;
            case RowPart::step:
                part.checked = hit.step >= 0 && hit.step < steps.size() &&
                               _states->stepShownDone(task, steps[hit.step]);
                break;
            case RowPart::favorite:
                part.checked = !(state && state->heartNotFavorite ? *state->heartNotFavorite
                                                                  : task.favorite == 0);
                break;
            default:
                break;
        }
        parts.append(part);
    }
    // The open step editor over the row is the row's last child.
    if (_stepEditor && _stepEditor->isVisible() && _delegate->stepEditorTask() == task.id) {
        Part editor;
        editor.control = _stepEditor;
        parts.append(editor);
    }
    return parts;
}

void TaskListView::runRowPart(int row, int part) {
    if (row < 0 || row >= _model->rowCount())
        return;
    const QList<RowHit> parts = _delegate->keyboardParts(_model->recordAt(row));
    if (part >= 0 && part < parts.size())
        runPart(row, parts[part]);
}

int TaskListView::focusedRowPart(int row) const {
    if (row < 0 || row >= _model->rowCount())
        return -1;
    const TaskModel task = _model->recordAt(row);
    const std::optional<RowHit> focused = _delegate->focusedPart(task.id.value_or(-1));
    return focused ? static_cast<int>(_delegate->keyboardParts(task).indexOf(*focused)) : -1;
}

QStringList TaskListView::rowActions(int) const {
    // Press opens or closes the row (Enter, a click on its head); Toggle ticks it (Space).
    return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()};
}

void TaskListView::runRowAction(int row, const QString& action) {
    if (action == QAccessibleActionInterface::pressAction())
        runPart(row, {RowPart::expand});
    else if (action == QAccessibleActionInterface::toggleAction())
        runPart(row, {RowPart::doneBox});
}

std::optional<bool> TaskListView::rowExpanded(int row) const {
    if (row < 0 || row >= _model->rowCount())
        return std::nullopt;
    const TaskRowState* state = _states->find(_model->idAt(row));
    return state && state->expanded;
}

}  // namespace brevola
