#pragma once
// The steps of the task page: one row per step (done circle, its own text field, a handle)
// in the steps' order, and the add-step row. A row's field is not bound to its step: what
// is typed stays in the field until Enter or the page's Save. Rows are moved with Alt+Up /
// Alt+Down (or Ctrl) from their field.

#include "models/task_step_model.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace brevola {

class CompletedIconCircle;
class Timer;

class StepRow : public QWidget {
    Q_OBJECT
public:
    // onTap: the circle's report, 700 ms after each tap.
    StepRow(TaskStepModel step, std::function<void()> onTap, QWidget* parent);
    const TaskStepModel& step() const { return _step; }
    void setStep(TaskStepModel step);
    QLineEdit* field() const { return _field; }
    CompletedIconCircle* circle() const { return _circle; }

private:
    void applyLook();
    TaskStepModel _step;
    CompletedIconCircle* _circle;
    QLineEdit* _field;
    QWidget* _handle;
};

class TaskStepsSection : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(TaskStepModel)> onComplete{};
        std::function<void(int oldIndex, int newIndex)> onReorder{};
        std::function<void(QString text, TaskStepModel step)> onSubmit{};
        // The add-step field's text (the page adds a step unless it is blank).
        std::function<void(QString text)> onAdd{};
    };

    explicit TaskStepsSection(Actions actions, QWidget* parent = nullptr);

    // The task's steps in their shown order.
    void setSteps(const QList<TaskStepModel>& steps);
    // The steps in the order a list is shown: stepsOrder, then time.
    static QList<TaskStepModel> ordered(QList<TaskStepModel> steps);

    QList<StepRow*> rows() const;
    // The drag of a row: it starts after a press held 500 ms on the row.
    static constexpr std::chrono::milliseconds kLongPress{500};
    bool dragging() const { return _dragRow >= 0; }
    int dropGap() const { return _dropGap; }
    QLineEdit* newStepField() const { return _newStep; }
    QToolButton* addButton() const { return _add; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void watch(StepRow* row);
    bool onRowMouse(StepRow* row, QEvent* event);
    void startDrag();
    void endDrag(bool drop);
    int gapAt(int y) const;

    Actions _actions;
    QVBoxLayout* _list;
    QHash<qint64, StepRow*> _rows;
    QLineEdit* _newStep;
    QToolButton* _add;
    Timer* _pressTimer;
    int _pressRow = -1;
    QPoint _pressAt;
    int _dragRow = -1;
    int _dropGap = -1;
};

}  // namespace brevola
