#pragma once
// The box at the foot of the task page: chips that sum the task up (created, age, done, days
// left, reminder, steps) and, for a repeating task, the ring of its completion, the done
// count, the current and the best streak, and the repeat calendar.

#include "models/task_model.h"
#include "models/task_stats_model.h"
#include "models/task_step_model.h"
#include "views/task_screen/full_screen_task/repeat_calendar.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace brevola {

class ProgressRing;

class TaskStatsBox : public QWidget {
    Q_OBJECT
public:
    struct Input {
        TaskModel task;        // the page's working copy (chips)
        TaskModel openedWith;  // the task the page was opened with (repeat block)
        QList<TaskStatsModel> stats;
        QList<TaskStepModel> steps;  // the task's steps
        std::optional<int> reminderId;
    };

    TaskStatsBox(RepeatCalendar::Toggle onToggle, QWidget* parent = nullptr);

    void show(const Input& input);
    // The chip texts shown now, in order.
    QStringList chipTexts() const;
    bool showsRepeatBlock() const;
    ProgressRing* ring() const { return _ring; }
    RepeatCalendar* calendar() const { return _calendar; }
    // The three lines of the repeat block: completed, current streak, best streak.
    QStringList miniStats() const;

private:
    void addChip(QStringView icon, const QString& label, bool emphasised);

    QWidget* _chips;
    QWidget* _repeat;
    ProgressRing* _ring;
    QList<QLabel*> _values;
    QList<QLabel*> _labels;
    RepeatCalendar* _calendar;
};

}  // namespace brevola
