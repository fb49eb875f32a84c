/*
 * Turns the task list held by the tasks notifier into rows, or into an empty state when no row is
 * left. A notifier change marks the view dirty; refresh() then builds a query, takes the matching
 * rows from the memo and hands them to the model, while a hidden view waits for showEvent() or
 * prepare(). Taps, drops and typed steps reach this widget as callbacks from the list view and go
 * on to the notifiers, whose change signals lead back to refresh() or a repaint. The calendar, its
 * arrow and the progress chip exist only on the schedule tab, so their pointers are null elsewhere
 * and must be tested before use.
 */
#include "views/task_list/tasks_stream_builder.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/common/frame_names.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/task_list/day_progress_chip.h"
#include "views/task_list/main_body_title.h"
#include "views/task_list/my_calendar.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/hero_flight.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace brevola {
namespace {

TaskStepModel newStep(QString text) {
    TaskStepModel step;
    step.text = std::move(text);
    step.time = DateTime::now();
    return step;
}

// The scope is held through a QPointer and tested again after the first wait, because it can be
// destroyed while the tasks load. The steps are requested only once the task load has finished.
QCoro::Task<void> loadTasksThenSteps(QPointer<AppScope> scope) {
    if (!scope)
        co_return;
    auto tasks = scope->tasks().loadTasks();
    co_await std::move(tasks);
    if (!scope)
        co_return;
    auto steps = scope->steps().loadSteps();
    co_await std::move(steps);
}

}  // namespace

// Members are initialised in the order the header declares them: the states come before the model,
// and both before the delegate and the list, whose constructors take them. Changing that order in
// the header would pass on pointers that are not yet set.
TasksStreamBuilder::TasksStreamBuilder(AppScope* scope, Options options, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _options(std::move(options)),
      _selectedDay(DateTime::now()),
      _states(new TaskRowStates(scope, this)),
      _model(new TaskRowsModel(
          [this](const TaskModel& t) {
              // A row's state wins over the stored value, so a fresh tap shows before it is
              // written. A task with no state yet falls back to isdone, which is text: only the
              // exact string "true" counts as done. Tasks without an id look up -1.
              const TaskRowState* s = _states->find(t.id.value_or(-1));
              return s ? s->done : t.isdone == QLatin1String("true");
          },
          [this](const TaskModel& t) {
              const std::optional<RowHit> part = _delegate->focusedPart(t.id.value_or(-1));
              return part ? _delegate->partName(t, *part) : QString();
          },
          this)),
      _delegate(new TaskItemDelegate(_model, _states, scope->sharedPrefs(), this)),
      _title(new MainBodyTitle(this)),
      _body(new QStackedWidget(this)),
      _list(new TaskListView(_model, _states, _delegate, this)) {
    _states->setHighlighted(_options.highlightedTaskId);
    const bool schedule = _options.tab == TaskTab::schedule;
    if (schedule)
        _states->setDay(_selectedDay);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Themes::tokens().space.s);
    if (schedule) {
        auto* header = new QHBoxLayout;
        _calendarToggle = new QToolButton(this);
        _calendarToggle->setAutoRaise(true);
        connect(_calendarToggle, &QToolButton::clicked, this,
                [this] { setCalendarExpanded(!_calendarExpanded); });
        _progress = new DayProgressChip(this);
        header->addWidget(_calendarToggle, 0, Qt::AlignBottom | Qt::AlignLeft);
        header->addStretch();
        header->addWidget(_title);
        header->addStretch();
        header->addWidget(_progress);
        column->addLayout(header);
        MyCalendar::Options calendar;
        // Has to agree with the initial value of _calendarExpanded, or the arrow would point the
        // wrong way until the first click.
        calendar.expanded = true;
        calendar.onDaySelected = [this](const DateTime& day) {
            selectDay(day);
        };
        calendar.markerCount = [this](const DateTime& day) {
            return _marks.count(_scope->tasks().state(), day);
        };
        _calendar = new MyCalendar(std::move(calendar), this);
        column->addWidget(_calendar);
    } else {
        column->addWidget(_title, 0, Qt::AlignHCenter);
    }
    _body->addWidget(_list);
    column->addWidget(_body, 1);

    // The header only forward-declares the list view and does not name RowPart, so the part
    // travels to onAction() as an int and is cast back there.
    _list->onAction = [this](const TaskModel& task, RowPart part) {
        onAction(task, static_cast<int>(part));
    };
    _list->onReorder = [this](int from, int to) {
        onReorder(from, to);
    };
    _list->onStepSubmitted = [this](const TaskModel& task, QString text) {
        async::fireAndForget(_scope->steps().createStep(newStep(std::move(text)), task));
    };
    _list->onStepTextChanged = [this](const QString& text) {
        if (text.isEmpty() && _options.showAddButton)
            _options.showAddButton();
        else if (!text.isEmpty() && _options.hideAddButton)
            _options.hideAddButton();
    };
    // The flag is set before the visibility test, so a change that arrives while the view is
    // hidden is kept for the next show or prepare(). The calendar's marks are refreshed in either
    // case.
    connect(&_scope->tasks(), &Notifier::changed, this, [this] {
        _dirty = true;
        if (isVisible())
            refresh();
        if (_calendar)
            _calendar->refreshMarks();
    });
    // Steps do not decide which rows are listed here, so a repaint is enough and the rows are not
    // derived again.
    connect(&_scope->steps(), &Notifier::changed, this, [this] {
        if (isVisible())
            _list->viewport()->update();
    });
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
    // Started last, after the notifier connections are made: the coroutine runs at once up to its
    // first suspension, and a change signalled that early would otherwise be missed.
    async::fireAndForget(loadTasksThenSteps(_scope));
}

TaskListQuery TasksStreamBuilder::query() const {
    TaskListQuery q;
    q.searchText = _options.searchText ? _options.searchText() : QString();
    q.tab = _options.tab;
    q.orderKey = _options.orderKey;
    q.category = _options.category;
    q.selectedDay = _selectedDay;
    return q;
}

// Works whether or not the widget is visible; callers that want to skip hidden work test that
// themselves. The dirty flag is cleared first, so the early returns leave it cleared too.
void TasksStreamBuilder::refresh() {
    _dirty = false;
    const TaskListQuery q = query();
    const QList<TaskModel> tasks = _scope->tasks().state();
    const QList<TaskModel>& rows = _memo.rows(tasks, q);
    // Compares buffer addresses instead of records, which costs the same for ten tasks or ten
    // thousand. An empty list never counts as the same, so the first refresh with no tasks still
    // goes on to build the empty state.
    const bool sameTasks = _shownTasks.constData() == tasks.constData() &&
                           _shownTasks.size() == tasks.size() && !tasks.isEmpty();
    if (sameTasks && _shownQuery && *_shownQuery == q)
        return;  // a keystroke that the trimming drops, or a refresh with nothing new
    _shownQuery = q;
    if (q.searchText != _shownSearch) {
        _shownSearch = q.searchText;
        if (sameTasks && sameIds(rows)) {
            // Another search text, the same rows of the same records: nothing to show anew.
            finishRefresh(q, rows);
            return;
        }
        // A new search shows another set of rows: dropping the old ones at once is cheaper
        // than telling thousands of kept, removed and inserted rows apart.
        _model->setRecords({});
    }
    // Keeping this copy is what makes the address comparison valid. While it shares the buffer,
    // the notifier cannot change that buffer in place, since a write detaches to a new one, and
    // the address cannot be reused for another list.
    _shownTasks = tasks;
    _model->setRecords(rows);
    finishRefresh(q, rows);
}

// Rows are derived only if something changed since the last refresh, so repeated calls cost little
// on that side.
void TasksStreamBuilder::prepare() {
    if (_dirty)
        refresh();
    if (_calendar)
        _calendar->prepare();
}

// Compares ids and their order, not the contents of the records. That is enough only because
// refresh() calls it after finding that the task list itself is unchanged.
bool TasksStreamBuilder::sameIds(const QList<TaskModel>& rows) const {
    if (rows.size() != _model->rowCount())
        return false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).id.value_or(-1) != _model->idAt(static_cast<int>(i)))
            return false;
    }
    return true;
}

// Must run once the model holds the rows, because updateEmptyState() reads the model's count. It
// also runs when a new search leaves the rows as they were: going from no text to "a" may match
// every task, yet dragging must now be blocked. A search of spaces alone trims to nothing and
// leaves dragging on.
void TasksStreamBuilder::finishRefresh(const TaskListQuery& q, const QList<TaskModel>& rows) {
    _list->setDragBlocked(!q.searchText.trimmed().isEmpty());
    if (_progress) {
        _progress->setProgress(dayProgress(rows, _selectedDay, DateTime::now()));
        _progress->setVisible(!rows.isEmpty());
    }
    updateEmptyState();
}

// The old empty state stays in the stack after rows return, so the pointer alone does not tell
// whether it is showing.
bool TasksStreamBuilder::showsEmptyState() const {
    return _empty && _body->currentWidget() == _empty;
}

void TasksStreamBuilder::updateEmptyState() {
    if (_model->rowCount() > 0) {
        _body->setCurrentWidget(_list);
        return;
    }
    // Made when first needed, again when the language or the day changed.
    if (_empty) {
        // removeWidget() only takes the page out of the stack; this widget still owns it, hence
        // the separate deletion, which waits for the event loop.
        _body->removeWidget(_empty);
        _empty->deleteLater();
    }
    const S s = currentTexts();
    // A view without a tab, such as a category page, matches none of the comparisons below and
    // gets the general text and animation.
    const std::optional<TaskTab> tab = _options.tab;
    if (tab == TaskTab::schedule) {
        const QString day =
            SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale()).format(_selectedDay);
        _empty =
            new PencilEmptyState(s.noTasksForToday(), day, PencilAnimation::writing, 120, this);
    } else {
        const QString text = tab == TaskTab::favorites   ? s.youDontHaveAnyFavoriteTasks()
                             : tab == TaskTab::completed ? s.youDontHaveAnyCompletedTasks()
                                                         : s.youDontHaveAnyTasks();
        const PencilAnimation animation = tab == TaskTab::favorites   ? PencilAnimation::favorite
                                          : tab == TaskTab::completed ? PencilAnimation::checklist
                                                                      : PencilAnimation::empty;
        _empty = new PencilEmptyState(text, std::nullopt, animation, 180, this);
    }
    _body->addWidget(_empty);
    _body->setCurrentWidget(_empty);
}

// The day is stored and passed to the row states before refresh(), which reads it for the query,
// the progress and the empty state. onDayChanged runs before the refresh, so the host sees the new
// selectedDay() while the model still holds the previous day's rows.
void TasksStreamBuilder::selectDay(const DateTime& day) {
    _selectedDay = day;
    _states->setDay(day);
    // The calendar is told only when its own day differs, so a day picked in the calendar and
    // already held there is not set a second time.
    if (_calendar && _calendar->selectedDay() != QDate(day.year(), day.month(), day.day()))
        _calendar->selectDay(QDate(day.year(), day.month(), day.day()));
    if (_options.onDayChanged)
        _options.onDayChanged(day);
    refresh();
}

void TasksStreamBuilder::setCalendarExpanded(bool expanded) {
    _calendarExpanded = expanded;
    if (_calendar)
        _calendar->setExpanded(expanded);
    // The arrow's glyph, accessible name and tooltip all depend on the expanded state, so they are
    // set again here.
    retranslate();
}

void TasksStreamBuilder::scrollToTop() {
    _list->scrollToTop();
}

void TasksStreamBuilder::openTask(const TaskModel& task) {
    Navigator* nav = Navigator::of(this);
    if (!nav)
        return;
    QPointer<QWidget> page = makeFullScreenTask(task);
    nav->open(page);
    // The page is already open at this point; every return from here on only drops the flight.
    // That covers a task without an id and one whose row is not in the current list.
    if (!_options.heroEnabled || !_options.heroEnabled() || !task.id)
        return;
    const int row = _model->rowOfId(*task.id);
    if (row < 0)
        return;
    // The row's card flies into the page: from the primary colour at the user's opacity and a
    // corner radius of 15 to the page's background.
    const ThemeTokens& t = Themes::tokens();
    QColor card = t.primary;
    // setAlphaF() accepts 0 to 1, so a stored opacity of 1.4 is used as 1.0 and -0.2 as 0.0.
    if (_scope)
        card.setAlphaF(float(std::clamp(_scope->prefs().opacity(), 0.0, 1.0)));
    const QRect from = _list->visualRect(_model->index(row));
    async::fireAndForget(flyHeroFrom(_list->viewport(), from, page,
                                     fullscreenHeroShuttle(HeroDirection::push, true, card, 15)),
                         QStringLiteral("task hero"));
}

void TasksStreamBuilder::onAction(const TaskModel& task, int part) {
    switch (static_cast<RowPart>(part)) {
        case RowPart::open:
            openTask(task);
            break;
        case RowPart::edit:
            // On a category page the sheet keeps the task's category.
            TaskBottomsheet::show(
                this, task,
                _options.category ? std::optional<QString>(task.category) : std::nullopt,
                std::nullopt);
            break;
        case RowPart::remove:
            if (_options.showAddButton)
                _options.showAddButton();
            async::fireAndForget(
                _scope->tasks().deleteTask(task, TasksNotifier::Deletion::withUndo));
            break;
        case RowPart::addStep:
            // Closing the field shows the host's button again (typing hides it).
            if (_options.showAddButton &&
                !(_list->stepEditor() && _list->stepEditor()->isVisible()))
                _options.showAddButton();
            break;
        case RowPart::addStepButton:
            async::fireAndForget(addStepAndClose(
                task, _list->stepEditor() ? _list->stepEditor()->text() : QString()));
            break;
        case RowPart::removePicture:
            // The notifier asks first, then clears the picture.
            async::fireAndForget(_scope->tasks().deleteImage(task));
            break;
        default:
            break;
    }
}

// The task and text are taken by value because the coroutine outlives the caller's references once
// it suspends. The field closes only after the step is created; with empty text nothing is awaited
// and it closes straight away.
QCoro::Task<void> TasksStreamBuilder::addStepAndClose(TaskModel task, QString text) {
    QPointer<TasksStreamBuilder> self = this;
    if (!text.isEmpty()) {
        auto creating = _scope->steps().createStep(newStep(text), task);
        co_await std::move(creating);
        // This widget may have been destroyed during the wait, and _list and _options would go
        // with it.
        if (!self)
            co_return;
    }
    _list->closeStepEditor();
    if (_options.showAddButton)
        _options.showAddButton();
}

// The model is not reordered here. The moved rows go to the notifier under this view's order key,
// and the new order shows when the notifier reports its change.
void TasksStreamBuilder::onReorder(int from, int to) {
    const QList<TaskModel> moved = reorderedRows(_model->records(), from, to);
    async::fireAndForget(_scope->tasks().reorderTasks(moved, _options.orderKey));
}

void TasksStreamBuilder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on changes that came while hidden, and does the first refresh, since _dirty
    // starts out true.
    if (_dirty)
        refresh();
}

void TasksStreamBuilder::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Without the _empty test, a language change before the first refresh would show an empty
        // state although the tasks have not been looked at yet.
        if (_model->rowCount() == 0 && _empty)
            updateEmptyState();
    }
    QWidget::changeEvent(event);
}

void TasksStreamBuilder::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    _title->setColours(t.background, t.primary);
    if (_calendarToggle) {
        _calendarToggle->setFont(t.iconFont(t.icon.standard));
        _calendarToggle->setFixedSize(t.tap.minimum, t.tap.minimum);
        QPalette p = _calendarToggle->palette();
        p.setColor(QPalette::ButtonText, t.primary);
        _calendarToggle->setPalette(p);
    }
    if (_calendar)
        _calendar->setColours(t.primary, t.fontColor, t.background);
    _list->viewport()->update();
}

// Also sets the arrow, whose text is an icon name drawn with the icon font that applyTheme() gives
// the button.
void TasksStreamBuilder::retranslate() {
    _title->setText(_options.title ? _options.title() : QString());
    _title->setAccessibleName(_title->text());
    _list->setAccessibleName(_title->text());
    if (_calendarToggle) {
        _calendarToggle->setText(
            glyph(_calendarExpanded ? u"keyboard_arrow_up" : u"keyboard_arrow_down"));
        _calendarToggle->setAccessibleName(_calendarExpanded ? frameNames::collapseCalendar()
                                                             : frameNames::expandCalendar());
        _calendarToggle->setToolTip(_calendarToggle->accessibleName());
    }
}

}  // namespace brevola
