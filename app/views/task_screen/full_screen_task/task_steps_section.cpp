/*
 * Shows the steps as rows matched by step id and reports what the user does through Actions; the
 * list itself changes when setSteps() is called. An event filter on each row and its children
 * starts a timer on a left press, and if the press is held still long enough startDrag() grabs the
 * mouse. From then on the section's own mouse handlers move the drop gap, and endDrag() resets the
 * drag and reports the move. Alt or Ctrl with an arrow key sends the same onReorder report without
 * a drag. The new index in that report is a gap between rows, counted before the move.
 */
#include "views/task_screen/full_screen_task/task_steps_section.h"

#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "views/task_list/completed_icon_circle.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace brevola {

// The step is moved into _step first, and the circle and the field are then built from _step, not
// from the emptied parameter. This rests on _step being declared before them in the class.
StepRow::StepRow(TaskStepModel step, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      _step(std::move(step)),
      _circle(
          new CompletedIconCircle(_step.isdone, Themes::tokens().primary, std::move(onTap), this)),
      _field(new QLineEdit(_step.text, this)),
      _handle(new QLabel(glyph(u"drag_handle"), this)) {
    setObjectName(QStringLiteral("stepRow"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(4, 0, 8, 0);
    line->addWidget(_circle);
    line->addWidget(_field, 1);
    line->addWidget(_handle);
    _field->setFrame(false);
    _field->setAccessibleName(currentTexts().steps());
    new TapOutsideUnfocus(_field);
    applyLook();
}

// Leaves the field's text alone: it is filled from the step once, in the constructor, so a refresh
// of the row does not wipe what is being typed.
void StepRow::setStep(TaskStepModel step) {
    _step = std::move(step);
    applyLook();
}

// Derives the whole look from _step and the current theme. Calling setStep() with the row's own
// step is therefore a plain redraw, used after a theme change and to take off the lifted look
// after a drag.
void StepRow::applyLook() {
    const ThemeTokens t = Themes::tokens();
    _circle->setDone(_step.isdone);
    _circle->setColour(t.primary);
    // A blank step would leave the circle without a name for a screen reader, so it gets the
    // general word instead.
    _circle->setAccessibleName(_step.text.trimmed().isEmpty() ? currentTexts().steps()
                                                              : _step.text);
    QFont font = t.text(13);
    font.setStrikeOut(_step.isdone);
    _field->setFont(font);
    _field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;}")
                              .arg(cssColour(_step.isdone ? t.primaryAt(0.4) : t.primary)));
    setStyleSheet(QStringLiteral("#stepRow{background:%1;border-radius:%2px;}")
                      .arg(cssColour(t.primaryAt(_step.isdone ? 0.03 : 0.06)))
                      .arg(t.radius.medium));
    _handle->setFont(t.iconFont(t.icon.medium));
    _handle->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primaryAt(0.5))));
}

TaskStepsSection::TaskStepsSection(Actions actions, QWidget* parent)
    : QWidget(parent),
      _actions(std::move(actions)),
      _list(new QVBoxLayout),
      _newStep(new QLineEdit(this)),
      _add(makeIconButton(this, u"add", QString())),
      _pressTimer(new Timer(this)) {
    setObjectName(QStringLiteral("taskStepsSection"));
    _pressTimer->setSingleShot(true);
    _pressTimer->setInterval(kLongPress);
    connect(_pressTimer, &Timer::timeout, this, [this] { startDrag(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(Themes::tokens().space.xs);
    column->addLayout(_list);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(_newStep, 1);
    addRow->addWidget(_add);
    column->addLayout(addRow);
    new TapOutsideUnfocus(_newStep);
    // Enter passes on whatever the field holds, blank text included, and clears it. The add button
    // below differs: on blank text it reports nothing and leaves the field as it is.
    connect(_newStep, &QLineEdit::returnPressed, this, [this] {
        const QString text = _newStep->text();
        _newStep->clear();
        if (_actions.onAdd)
            _actions.onAdd(text);
    });
    connect(_add, &QToolButton::clicked, this, [this] {
        const QString text = _newStep->text();
        if (text.trimmed().isEmpty())
            return;
        _newStep->clear();
        if (_actions.onAdd)
            _actions.onAdd(text);
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        _newStep->setFont(t.text(13));
        styleButton(_add, t.primary, t.fontColor, t.radius.small, t.iconFont(t.icon.medium));
        _add->setFixedSize(t.tap.minimum, t.tap.minimum);
        for (StepRow* row : rows()) row->setStep(row->step());
    });
    retranslate();
}

// Sorts its own copy. Steps equal in both keys keep their incoming order, as the sort is stable.
// Order and time pairs (2, 1), (1, 9), (1, 5) come out as (1, 5), (1, 9), (2, 1).
QList<TaskStepModel> TaskStepsSection::ordered(QList<TaskStepModel> steps) {
    std::stable_sort(steps.begin(), steps.end(),
                     [](const TaskStepModel& a, const TaskStepModel& b) {
                         if (a.stepsOrder != b.stepsOrder)
                             return a.stepsOrder < b.stepsOrder;
                         return a.time < b.time;
                     });
    return steps;
}

// Reuses the row of a step that is still there, which keeps its typed text, and builds rows for
// new ids. Each row used is taken out of _rows, so what is left there at the end has no step any
// more. With rows 1, 2, 3 and steps 3, 1, 4, rows 3 and 1 are laid out anew, 4 is created and 2 is
// removed.
void TaskStepsSection::setSteps(const QList<TaskStepModel>& steps) {
    QHash<qint64, StepRow*> kept;
    while (QLayoutItem* item = _list->takeAt(0)) delete item;
    for (const TaskStepModel& step : steps) {
        const qint64 id = step.id.value_or(-1);
        StepRow* row = _rows.take(id);
        if (row) {
            row->setStep(step);
        } else {
            // The report goes out with the step as the row has it then: the second of two
            // quick taps flips back what the first stored.
            row = new StepRow(
                step,
                [this, id] {
                    // Looked up by id at the time of the report, because the row may have been
                    // removed since the tap; then nothing is sent.
                    if (StepRow* shown = _rows.value(id); shown && _actions.onComplete)
                        _actions.onComplete(shown->step());
                },
                this);
            watch(row);
            connect(row->field(), &QLineEdit::returnPressed, this, [this, row] {
                if (_actions.onSubmit)
                    _actions.onSubmit(row->field()->text(), row->step());
            });
        }
        kept.insert(id, row);
        _list->addWidget(row);
    }
    // A row's own callback can lead back into this method, so the row is deleted later, after its
    // handler has returned.
    for (StepRow* gone : std::as_const(_rows)) gone->deleteLater();
    _rows = kept;
}

// Reads the layout because the hash has no order; the indexes used for dragging and reordering are
// places in this list.
QList<StepRow*> TaskStepsSection::rows() const {
    QList<StepRow*> all;
    for (int i = 0; i < _list->count(); ++i) {
        if (auto* row = qobject_cast<StepRow*>(_list->itemAt(i)->widget()))
            all << row;
    }
    return all;
}

// Covers the children that exist at this moment, so the row must be fully built before it is
// passed in.
void TaskStepsSection::watch(StepRow* row) {
    // A long press anywhere on the row (its field and circle included) lifts it.
    for (QWidget* w : row->findChildren<QWidget*>()) w->installEventFilter(this);
    row->installEventFilter(this);
}

// Returns false throughout: the press is just observed, and the field and the circle still get
// their events.
bool TaskStepsSection::onRowMouse(StepRow* row, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                _pressRow = static_cast<int>(rows().indexOf(row));
                // Kept in global coordinates, since the events come from different child widgets,
                // each with its own origin.
                _pressAt = mouse->globalPosition().toPoint();
                _pressTimer->start();
            }
            return false;
        case QEvent::MouseMove:
            // Moving first is a selection or a scroll, not a drag.
            if (_pressTimer->isActive() &&
                (mouse->globalPosition().toPoint() - _pressAt).manhattanLength() >
                    QApplication::startDragDistance())
                _pressTimer->stop();
            return false;
        case QEvent::MouseButtonRelease:
            _pressTimer->stop();
            return false;
        default:
            return false;
    }
}

// The index is checked again because setSteps() may have shortened the list while the press was
// held.
void TaskStepsSection::startDrag() {
    if (_pressRow < 0 || _pressRow >= rows().size())
        return;
    _dragRow = _pressRow;
    _dropGap = _dragRow;
    StepRow* row = rows()[_dragRow];
    const ThemeTokens t = Themes::tokens();
    // The lifted row: a clear surface with round corners.
    row->setStyleSheet(
        QStringLiteral("#stepRow{background:%1;border-radius:%2px;border:1px solid %3;}")
            .arg(cssColour(t.primaryAt(0.12)), QString::number(20), cssColour(t.primaryAt(0.3))));
    // With the focus here, Escape reaches keyPressEvent(). The grab sends the following moves and
    // the release to the section instead of the child that was pressed, and endDrag() has to give
    // it back.
    setFocus();
    grabMouse();
    update();
}

// Gap i lies before row i, and the row count stands for the place after the last row. The switch
// comes at a row's centre: with rows 40 px high at tops 0, 44 and 88, y = 50 is past the first
// centre (19) but above the second (63), which gives 1; y = 120 gives 3. The rows are children of
// the section, so y and geometry() share one origin.
int TaskStepsSection::gapAt(int y) const {
    const QList<StepRow*> all = rows();
    for (int i = 0; i < all.size(); ++i) {
        const QRect r = all[i]->geometry();
        if (y < r.center().y())
            return i;
    }
    return static_cast<int>(all.size());
}

void TaskStepsSection::mouseMoveEvent(QMouseEvent* event) {
    if (dragging()) {
        _dropGap = gapAt(event->position().toPoint().y());
        update();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TaskStepsSection::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging()) {
        _dropGap = gapAt(event->position().toPoint().y());
        endDrag(true);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TaskStepsSection::keyPressEvent(QKeyEvent* event) {
    if (dragging() && event->key() == Qt::Key_Escape) {
        endDrag(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TaskStepsSection::endDrag(bool drop) {
    // The state is copied and reset before onReorder runs, so the callback finds no drag in
    // progress if it calls back into the section.
    const int from = _dragRow;
    const int gap = _dropGap;
    _dragRow = -1;
    _dropGap = -1;
    _pressRow = -1;
    releaseMouse();
    for (StepRow* row : rows()) row->setStep(row->step());
    update();
    // Dropped where it was (just above or below itself) moves nothing.
    if (drop && from >= 0 && gap >= 0 && gap != from && gap != from + 1 && _actions.onReorder)
        _actions.onReorder(from, gap);
}

void TaskStepsSection::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!dragging() || _dropGap < 0)
        return;
    const QList<StepRow*> all = rows();
    if (all.isEmpty())
        return;
    // Child rows are painted over the section, so the line is put 2 px outside the row's edge,
    // where the row does not cover it.
    const int y = _dropGap < all.size() ? all[_dropGap]->geometry().top() - 2
                                        : all.last()->geometry().bottom() + 2;
    QPainter p(this);
    p.setPen(QPen(Themes::tokens().primary, 2));
    p.drawLine(QPoint(0, y), QPoint(width(), y));
}

bool TaskStepsSection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
        event->type() == QEvent::MouseButtonRelease) {
        // The event may come from the field, the circle or another child, so the walk goes up the
        // parents to the row that holds it.
        for (QObject* o = watched; o && o != this; o = o->parent()) {
            if (auto* row = qobject_cast<StepRow*>(o))
                return onRowMouse(row, event);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool moveKey = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
        if (moveKey && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const QList<StepRow*> all = rows();
            for (int i = 0; i < all.size(); ++i) {
                if (all[i]->field() != watched)
                    continue;
                // As a drag reports it: the new place counted before the move.
                if (key->key() == Qt::Key_Up && i > 0 && _actions.onReorder)
                    _actions.onReorder(i, i - 1);
                // The gap below the next row, not the next index: in A, B, C, moving A down
                // reports (0, 2), the gap between B and C, and A ends at index 1. A gap of i + 1
                // would mean no move.
                if (key->key() == Qt::Key_Down && i + 1 < all.size() && _actions.onReorder)
                    _actions.onReorder(i, i + 2);
                // Taken even at the ends of the list, where nothing is reported, so the field does
                // not act on the key as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TaskStepsSection::retranslate() {
    const S s = currentTexts();
    _newStep->setPlaceholderText(s.tooltipAddStep());
    _newStep->setAccessibleName(s.tooltipAddStep());
    nameButton(_add, s.tooltipAddStep());
}

void TaskStepsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
