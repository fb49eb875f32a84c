/*
 * Turns mouse and keyboard input on the task rows into actions. A press starts the long-press
 * timer; the release either ends a drag or asks the delegate which part was hit, and activate()
 * passes that part to the row states or to the host's callbacks. The row states answer with
 * rowChanged, which repaints the row or lays the list out again. Rows are addressed by position
 * during one event, but by task id across anything that may change the list. One shared line edit
 * serves as the step editor and is put back over its row after layout, resize and scrolling.
 */
#include "views/task_list/task_list_view.h"

#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "themes/themes.h"
#include "views/common/frame_names.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"
#include "widgets/themed.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace brevola {

// The model, the states and the delegate are kept as plain pointers and used in nearly every
// handler, so they must live as long as the view takes events.
TaskListView::TaskListView(TaskRowsModel* model, TaskRowStates* states, TaskItemDelegate* delegate,
                           QWidget* parent)
    : QListView(parent),
      _model(model),
      _states(states),
      _delegate(delegate),
      _longPress(new Timer(this)) {
    setModel(model);
    setItemDelegate(delegate);
    // Rows differ a lot in height once one is open, so scrolling goes by pixels; by item it would
    // jump a whole row. For the same reason the sizes are not declared uniform below.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(SingleSelection);
    setFrameShape(NoFrame);
    setMouseTracking(true);
    setUniformItemSizes(false);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(frameNames::taskListHelp());
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    _longPress->setSingleShot(true);
    _longPress->setInterval(kLongPress);
    connect(_longPress, &Timer::timeout, this, [this] { startDrag(); });
    connect(states, &TaskRowStates::rowChanged, this, [this](qint64 id, bool resized) {
        const int row = _model->rowOfId(id);
        // A task that the search or the filter leaves out has a state but no row here.
        if (row < 0)
            return;
        const QModelIndex index = _model->index(row);
        if (resized) {
            // The delegate's size for this row changed: lay the rows out again.
            scheduleDelayedItemsLayout();
            placeStepEditor();
        }
        update(index);
    });
}

// The one place where a part of a row is run, for taps and keys alike. The task is a local copy,
// so it stays readable while the calls below change the model.
void TaskListView::activate(int row, RowHit hit) {
    if (row < 0 || row >= _model->rowCount())
        return;
    const TaskModel task = _model->recordAt(row);
    switch (hit.part) {
        case RowPart::doneBox:
            _states->tapDone(task);
            break;
        case RowPart::step: {
            const QList<TaskStepModel> steps = _states->stepsOf(task.id.value_or(-1));
            // The step's index was measured on an earlier layout, so it is checked against the
            // steps as they are now.
            if (hit.step >= 0 && hit.step < steps.size())
                _states->tapStep(task, steps[hit.step]);
            break;
        }
        case RowPart::favorite:
            _states->tapFavorite(task);
            break;
        case RowPart::expand:
            // The row is open and about to close, and the editor's place goes with it, so the
            // editor is closed first.
            if (_delegate->stepEditorTask() == task.id && _states->find(*task.id) &&
                _states->find(*task.id)->expanded)
                closeStepEditor();
            _states->toggleExpanded(task);
            break;
        case RowPart::addStep:
            // The add-step part works as a switch for the editor. The host is told in both cases,
            // after the editor has changed.
            if (_delegate->stepEditorTask() == task.id)
                closeStepEditor();
            else
                openStepEditor(task);
            if (onAction)
                onAction(task, RowPart::addStep);
            break;
        case RowPart::description:
        case RowPart::open:
        case RowPart::edit:
        case RowPart::remove:
            // A tap on the description reaches the host as RowPart::open, so the host needs no
            // case of its own for it.
            if (onAction)
                onAction(task, hit.part == RowPart::description ? RowPart::open : hit.part);
            break;
        case RowPart::card:
        case RowPart::none:
            break;
    }
}

// Notes where the press began for the move and release handlers. The base class is not called, so
// the current row and the focus are set here by hand. A press on empty space stores -1, which no
// release can match.
void TaskListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    _pressAt = event->position().toPoint();
    _pressRow = index.isValid() ? index.row() : -1;
    if (index.isValid())
        setCurrentIndex(index);
    setFocus(Qt::MouseFocusReason);
    // A typed search takes long presses, so no drag can start.
    if (index.isValid() && event->button() == Qt::LeftButton && !_dragBlocked)
        _longPress->start();
}

void TaskListView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (_dragRow >= 0 && _dragProxy) {
        // The picture follows the pointer up and down with its middle under it, and keeps its
        // horizontal place.
        _dragProxy->move(_dragProxy->x(), at.y() - _dragProxy->height() / 2);
        return;
    }
    // A hand that trembles keeps the long press: a shift of 6 and 6 adds up to 12 and is allowed,
    // 8 and 5 make 13 and stop the timer. The tap itself is not cancelled, as the release compares
    // rows and not distances.
    if (_longPress->isActive() && (at - _pressAt).manhattanLength() > 12)
        _longPress->stop();
}

// The gap a drop falls into, from 0 to the row count. The lower half of row 2 gives 3 and its
// upper half 2; empty space under the last row gives the row count.
int TaskListView::dropPosition(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return at.y() < 0 ? 0 : _model->rowCount();
    const QRect rect = visualRect(index);
    return at.y() > rect.center().y() ? index.row() + 1 : index.row();
}

void TaskListView::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped before anything else, or a quick tap would lift the row after the finger has gone.
    _longPress->stop();
    const QPoint at = event->position().toPoint();
    if (_dragRow >= 0) {
        const int from = _dragRow;
        const int to = dropPosition(at);
        // The drag is over before the host hears of it: onReorder may change the model, and
        // dragging() must be false by then.
        _dragRow = -1;
        delete _dragProxy;
        _dragProxy = nullptr;
        // Both gaps around the lifted row mean no move: row 2 dropped at 2 or 3 stays where it is.
        if (to != from && to != from + 1 && onReorder)
            onReorder(from, to);
        return;
    }
    const QModelIndex index = indexAt(at);
    // A tap counts when it ends on the row where it began.
    if (!index.isValid() || index.row() != _pressRow || event->button() != Qt::LeftButton)
        return;
    activate(index.row(), _delegate->hitTest(visualRect(index), index, at));
}

// Runs when the long press times out. The rows may have changed or a search may have begun since
// the press, so the conditions are checked again. Setting _dragRow is what makes dragging() true.
void TaskListView::startDrag() {
    if (_pressRow < 0 || _pressRow >= _model->rowCount() || _dragBlocked)
        return;
    _dragRow = _pressRow;
    const QModelIndex index = _model->index(_dragRow);
    const QRect rect = visualRect(index);
    // The lifted row, drawn once into a picture that follows the pointer.
    QPixmap picture(rect.size() * devicePixelRatioF());
    // The picture is made in device pixels and told its ratio, so the delegate paints in its usual
    // units and the result stays sharp. A row of 400 by 60 at ratio 2 gives 800 by 120.
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must have finished before the picture is
        // handed to the label.
        QPainter painter(&picture);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = QRect(QPoint(0, 0), rect.size());
        _delegate->paint(&painter, option, index);
    }
    _dragProxy = new QLabel(viewport());
    _dragProxy->setPixmap(picture);
    _dragProxy->setGeometry(rect);
    _dragProxy->setWindowOpacity(0.9);
    _dragProxy->show();
}

// Moves the keyboard to a part of the row, or back to the row itself when part is empty. The row
// must exist. The delegate is told first, since the name and the focused part that readers ask for
// afterwards depend on it.
void TaskListView::setFocusedPart(int row, std::optional<RowHit> part) {
    const TaskModel task = _model->recordAt(row);
    _delegate->setFocusedPart(task.id, part);
    const QModelIndex index = _model->index(row);
    // The row's accessible name carries the part: tell the readers, and redraw the ring.
    Q_EMIT _model->dataChanged(index, index, {Qt::AccessibleTextRole});
    update(index);
    notifyRowPartFocus(this, row, focusedRowPart(row));
}

void TaskListView::runPart(int row, RowHit hit) {
    // The id and the focused part are read before the part runs, as the row number may mean
    // another task afterwards. What is restored is the part that had the keyboard, which need not
    // be the one that was run.
    const qint64 id = _model->idAt(row);
    const std::optional<RowHit> focused = _delegate->focusedPart(id);
    activate(row, hit);
    if (focused)
        keepFocusedPart(id, *focused);
}

void TaskListView::keepFocusedPart(qint64 id, RowHit part) {
    // The part may have removed the row, moved it or re-sorted the list: the row is found
    // again by its id, and keeps the part only while the row still shows it.
    const int row = _model->rowOfId(id);
    if (row < 0)
        return;
    const bool shown = _delegate->keyboardParts(_model->recordAt(row)).contains(part);
    setFocusedPart(row, shown ? std::optional<RowHit>(part) : std::nullopt);
}

// Keeps the focused part with the current row: leaving a row clears it there. The previous index
// can point past the end after rows were removed, hence the check of its row.
void TaskListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (previous.isValid() && previous.row() < _model->rowCount() &&
        _delegate->focusedPart(_model->idAt(previous.row())))
        setFocusedPart(previous.row(), std::nullopt);
    QListView::currentChanged(current, previous);
}

void TaskListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && event->modifiers() == Qt::NoModifier) {
        const int row = current.row();
        const TaskModel task = _model->recordAt(row);
        const std::optional<RowHit> focused = _delegate->focusedPart(task.id.value_or(-1));
        const int key = event->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // Left and Right walk the row's parts; past either end the row itself.
            const QList<RowHit> parts = _delegate->keyboardParts(task);
            // With four parts, Right from the row itself goes from -1 to 0 and Left goes to 3.
            // Right from 3 gives 4 and Left from 0 gives -1, both out of range, which means the
            // row. A part that has vanished is found at -1 and counts as the row.
            int at = focused ? static_cast<int>(parts.indexOf(*focused)) : -1;
            at = key == Qt::Key_Right ? at + 1
                                      : (at < 0 ? static_cast<int>(parts.size()) - 1 : at - 1);
            setFocusedPart(row, at >= 0 && at < parts.size() ? std::optional<RowHit>(parts[at])
                                                             : std::nullopt);
            return;
        }
        if (key == Qt::Key_Escape && focused) {
            setFocusedPart(row, std::nullopt);
            return;
        }
        if (key == Qt::Key_Space) {
            // Space ticks: the step the keyboard is on, else the task's done box.
            activate(row, focused && focused->part == RowPart::step ? *focused
                                                                    : RowHit{RowPart::doneBox});
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runPart(row, focused ? *focused : RowHit{RowPart::expand});
            return;
        }
    }
    // With no current row yet, either arrow picks the first one.
    if (!current.isValid() && _model->rowCount() > 0 &&
        (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        setCurrentIndex(_model->index(0));
        return;
    }
    QListView::keyPressEvent(event);
}

void TaskListView::openStepEditor(const TaskModel& task) {
    if (!task.id)
        return;
    // Set before the layout below, because the delegate decides from it where the editor's field
    // lies.
    _delegate->setStepEditorTask(task.id);
    if (!_stepEditor) {
        _stepEditor = new QLineEdit(viewport());
        _stepEditor->setClearButtonEnabled(false);
        connect(_stepEditor, &QLineEdit::returnPressed, this, [this] {
            // The editor is shared by the rows, so the task is looked up when Enter is pressed,
            // not remembered from when the editor was made. After a submission the field is
            // emptied but stays open for the next step.
            const std::optional<qint64> id = _delegate->stepEditorTask();
            const int row = id ? _model->rowOfId(*id) : -1;
            const QString text = _stepEditor->text();
            if (row < 0 || text.isEmpty() || !onStepSubmitted)
                return;
            onStepSubmitted(_model->recordAt(row), text);
            _stepEditor->clear();
        });
    }
    // Font, texts and colours are set again at each opening, so the kept editor follows a change
    // of theme or language.
    const ThemeTokens& t = Themes::tokens();
    _stepEditor->setFont(t.text(13));
    _stepEditor->setPlaceholderText(currentTexts().tooltipAddStep());
    _stepEditor->setAccessibleName(currentTexts().tooltipAddStep());
    _stepEditor->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:none;"
                                              "border-radius:%3px;padding:0 8px;}")
                                   .arg(cssColour(t.fontColorAt(0.15)), cssColour(t.fontColor))
                                   .arg(t.radius.small));
    _stepEditor->clear();
    _states->stateFor(task);
    Q_EMIT _states->rowChanged(*task.id, true);
    // The signal above merely schedules the layout. It is run now so that placeStepEditor reads
    // the row's new geometry and the editor does not appear at the old place.
    executeDelayedItemsLayout();
    placeStepEditor();
    _stepEditor->show();
    _stepEditor->setFocus();
}

void TaskListView::closeStepEditor() {
    const std::optional<qint64> id = _delegate->stepEditorTask();
    // Cleared before the signal below, whose handler calls placeStepEditor and would otherwise put
    // the editor back over the row. The widget itself is kept for the next opening.
    _delegate->setStepEditorTask(std::nullopt);
    if (_stepEditor) {
        _stepEditor->clear();
        _stepEditor->hide();
    }
    if (id)
        Q_EMIT _states->rowChanged(*id, true);
}

// Lays the editor over the add-step field of its row, or hides it when that task has no row in the
// list.
void TaskListView::placeStepEditor() {
    if (!_stepEditor)
        return;
    const std::optional<qint64> id = _delegate->stepEditorTask();
    const int row = id ? _model->rowOfId(*id) : -1;
    if (row < 0) {
        _stepEditor->hide();
        return;
    }
    const QModelIndex index = _model->index(row);
    const TaskRowGeometry g = _delegate->geometry(visualRect(index), _model->recordAt(row));
    _stepEditor->setGeometry(g.addStepField);
}

void TaskListView::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so the rows already have their new width when the editor is
    // placed.
    QListView::resizeEvent(event);
    placeStepEditor();
}

void TaskListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    placeStepEditor();
}

}  // namespace brevola
