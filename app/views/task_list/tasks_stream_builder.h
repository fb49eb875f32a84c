#pragma once
// One view of the user's tasks: the title pill (on the schedule tab with the calendar's arrow,
// the day's progress and the month calendar), then the rows of the tab or an empty state.
// The rows come from the tasks notifier at every change (memoised); a drop writes the new
// order through the notifier; the schedule tab keeps its selected day and reports it.

#include "base/date_time.h"
#include "models/task_model.h"
#include "views/task_list/task_list_derivation.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class DayProgressChip;
class MainBodyTitle;
class MyCalendar;
class PencilEmptyState;
class TaskItemDelegate;
class TaskListView;
class TaskRowStates;
class TaskRowsModel;

class TasksStreamBuilder : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<QString()> title;
        std::optional<QString> category;  // a category key: only its tasks
        QString orderKey;
        std::optional<TaskTab> tab;
        std::function<QString()> searchText;
        std::function<void(const DateTime&)> onDayChanged;
        std::function<void()> hideAddButton;
        std::function<void()> showAddButton;
        std::optional<qint64> highlightedTaskId;
        // Whether an opened row flies into its page (none: never, as on the home frame).
        std::function<bool()> heroEnabled;
    };

    TasksStreamBuilder(AppScope* scope, Options options, QWidget* parent = nullptr);

    // Derives the rows again when the list or the search changed (while shown).
    void refresh();
    // The rows are derived again when the list is shown next.
    void markDirty() { _dirty = true; }
    // While hidden: derives the rows and counts the calendar's marks, so that showing the
    // list later only draws it.
    void prepare();
    void scrollToTop();
    DateTime selectedDay() const { return _selectedDay; }
    void selectDay(const DateTime& day);

    TaskListView* listView() const { return _list; }
    TaskRowsModel* rowsModel() const { return _model; }
    TaskRowStates* rowStates() const { return _states; }
    MyCalendar* calendar() const { return _calendar; }
    bool showsEmptyState() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void retranslate();
    void setCalendarExpanded(bool expanded);
    void onAction(const TaskModel& task, int part);
    void openTask(const TaskModel& task);
    // The add button beside the add-step field: the step (when typed), then the field closes.
    QCoro::Task<void> addStepAndClose(TaskModel task, QString text);
    void onReorder(int from, int to);
    void updateEmptyState();
    TaskListQuery query() const;
    bool sameIds(const QList<TaskModel>& rows) const;
    void finishRefresh(const TaskListQuery& q, const QList<TaskModel>& rows);

    AppScope* _scope;
    Options _options;
    DateTime _selectedDay;
    bool _calendarExpanded = true;
    bool _dirty = true;
    QString _shownSearch;
    std::optional<TaskListQuery> _shownQuery;
    QList<TaskModel> _shownTasks;  // the task list the rows were last taken from
    TaskRowsMemo _memo;
    MonthMarksMemo _marks;
    TaskRowStates* _states;
    TaskRowsModel* _model;
    TaskItemDelegate* _delegate;
    MainBodyTitle* _title;
    QToolButton* _calendarToggle = nullptr;
    DayProgressChip* _progress = nullptr;
    MyCalendar* _calendar = nullptr;
    QStackedWidget* _body;
    TaskListView* _list;
    PencilEmptyState* _empty = nullptr;
};

}  // namespace brevola
