#pragma once
// The month calendar of a repeating task on its page: every day drawn by its progress state,
// a legend and a hint; a past or present day of the repetition is ticked by a click (or
// Enter on the focused day). The calendar writes nothing: the page's toggle does, and hands
// the reloaded rows back through setStats.

#include "base/date_time.h"
#include "helpers/repeat_progress.h"
#include "models/task_model.h"
#include "models/task_stats_model.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QToolButton;

namespace brevola {

struct ThemeTokens;

// One day of the grid: a button named by its date and state, whose press (a click, Space,
// Enter, the accessibility action) ticks the day when it can be tapped.
class RepeatDayCell : public QAbstractButton {
    Q_OBJECT
public:
    RepeatDayCell(DateTime day, QWidget* parent);
    // focusable: a day of the repetition up to today (also while a tick runs).
    void setLook(DayState state, bool today, bool tappable, bool focusable);
    DateTime day() const { return _day; }
    DayState state() const { return _state; }
    bool isToday() const { return _today; }
    bool tappable() const { return _tappable; }
    std::function<void()> onTap;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rename();

    DateTime _day;
    DayState _state = DayState::notScheduled;
    bool _today = false;
    bool _tappable = false;
};

class RepeatCalendar : public QWidget {
    Q_OBJECT
public:
    using Toggle = std::function<QCoro::Task<void>(DateTime day, bool done)>;

    RepeatCalendar(TaskModel task, QList<TaskStatsModel> stats, Toggle onToggle,
                   QWidget* parent = nullptr);

    void setTask(TaskModel task);
    void setStats(QList<TaskStatsModel> stats);
    DateTime month() const { return _month; }
    bool busy() const { return _busy; }
    bool canGoBack() const;
    void shift(int delta);
    QToolButton* backButton() const { return _back; }
    QToolButton* nextButton() const { return _next; }
    QLabel* monthLabel() const { return _title; }
    // The cells of the shown month, 1st first.
    QList<RepeatDayCell*> cells() const;
    RepeatDayCell* cell(int dayOfMonth) const;
    int leadingBlanks() const { return _leading; }
    int cellCount() const { return _cellCount; }

protected:
    void changeEvent(QEvent* event) override;

private:
    bool shows() const;
    DateTime anchorMonth() const;
    // Lays out the shown month's grid when it is another month; else the cells in place
    // take their new states, so a tick never removes the cell it came from, nor the focus.
    void rebuild();
    void buildGrid();
    QCoro::Task<void> toggle(DateTime day, bool isDone);

    TaskModel _task;
    QList<TaskStatsModel> _stats;
    Toggle _onToggle;
    DateTime _month;
    bool _busy = false;
    std::optional<DateTime> _gridMonth;  // the month the grid was laid out for
    QList<QLabel*> _weekdays;
    int _leading = 0;
    int _cellCount = 0;
    QToolButton* _back;
    QLabel* _title;
    QToolButton* _next;
    QGridLayout* _grid;
    QWidget* _legend;
    QLabel* _hint;
    QList<QLabel*> _legendLabels;
};

}  // namespace brevola
