// The task page's writes: saving and leaving, the formatting tools, the reminder bell, the
// how-to-achieve plan, the steps and the per-day completion of a repeating task.

#include "views/task_screen/full_screen_task/full_screen_task.h"

#include "app_scope.h"
#include "base/uuid.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/repeat_rule_describer.h"
#include "services/database/task_stats_database.h"
#include "services/notification_payload.h"
#include "services/notifications_service.h"
#include "services/repeat_reminders.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/task_screen/full_screen_task/ai_requests.h"
#include "views/task_screen/full_screen_task/how_to_achieve_section.h"
#include "views/task_screen/full_screen_task/task_steps_section.h"
#include "widgets/app_snackbar.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/date_time_wheel.h"
#include "widgets/generic_dialog.h"
#include "widgets/reminder_result.h"

#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>

namespace brevola {

namespace {

// An unknown name gives code point 0 instead of failing.
MaterialIcon iconNamed(QStringView name) {
    return static_cast<MaterialIcon>(materialIconCodePoint(name).value_or(0));
}

// Compares calendar fields only, so a row stamped 12:00 matches a tick made at 23:30 on the same
// day.
bool sameDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

}  // namespace

// ---- saving and leaving

QCoro::Task<bool> FullScreenTask::storeTask(TaskModel copy) {
    // The working copy is replaced only after the write has finished, so a write that throws
    // leaves _task as it was. A false result does not mean nothing was written: the page may have
    // gone after the store took the record.
    QPointer<FullScreenTask> self(this);
    if (!_scope)
        co_return false;
    QPointer<AppScope> scope = _scope;
    if (!copy.id) {
        auto adding = scope->tasks().addTask(copy);
        const qint64 id = co_await std::move(adding);
        if (!self)
            co_return false;
        // The new id goes into the working copy so that the next save updates this record instead
        // of adding a second one.
        _task = copy.copyWith({.id = id});
    } else {
        auto updating = scope->tasks().updateTask(copy);
        co_await std::move(updating);
        if (!self)
            co_return false;
        _task = copy;
    }
    co_return true;
}

QCoro::Task<void> FullScreenTask::updateFunction(TaskModel task) {
    // The fields override the title and text in the argument. A QCoro task starts running when it
    // is called, so they are read before the first wait, while the widgets still exist.
    auto storing = storeTask(task.copyWith({.title = _title->text(), .text = descriptionText()}));
    const bool stored = co_await std::move(storing);
    if (!stored)
        co_return;
    auto form = saveForm();
    co_await std::move(form);
}

// Every step field reports its text: the step is rewritten, or deleted when emptied.
QCoro::Task<void> FullScreenTask::saveForm() {
    // The reports are copied out before anything is saved. Each save can make the steps notifier
    // fire, which calls refresh() and resets the rows, so walking the live rows while saving could
    // use ones that are gone.
    QPointer<FullScreenTask> self(this);
    QList<std::pair<QString, TaskStepModel>> reports;
    for (StepRow* row : _steps->rows()) reports.append({row->field()->text(), row->step()});
    for (const auto& [text, step] : reports) {
        auto saving = onSavedTaskStepEdit(text, step);
        co_await std::move(saving);
        if (!self)
            co_return;
    }
}

void FullScreenTask::startSave() {
    runWhileAlive(this, updateFunction(_task), QStringLiteral("task page save"));
    AppSnackbar::show(currentTexts().saved(), {.type = SnackType::success});
}

// _leaving makes further back requests do nothing while the question is open, so it is asked once.
void FullScreenTask::onPopInvoked(bool didPop) {
    if (didPop || _leaving || !navigator())
        return;
    _leaving = true;
    // The comparison is with the working copy, not with the record the page opened with. If the
    // title went from A to B and was saved, _task already holds B and Back leaves without asking.
    const bool edited = _title->text() != _task.title || descriptionText() != _task.text;
    if (!edited) {
        popSelf();
        return;
    }
    // The coroutine is static and holds guarded pointers plus its own copy of the edited record,
    // so it does not depend on the page living until the answer comes.
    async::fireAndForget(
        leaveAsking(this, _scope,
                    _task.copyWith({.title = _title->text(), .text = descriptionText()})),
        QStringLiteral("task page leaving"));
}

void FullScreenTask::popSelf() {
    Navigator* nav = navigator();
    if (!nav)
        return;
    // The page looks for its own route instead of popping the top one, since something else may
    // lie above it. The loop ends right after the pop because the list of routes has then changed.
    for (Route* route : nav->routes()) {
        if (route->content() == this) {
            nav->popRoute(route);
            return;
        }
    }
}

QCoro::Task<bool> FullScreenTask::askToSave(QPointer<FullScreenTask> page) {
    const S s = currentTexts();
    auto asking = showGenericDialog<bool>(
        page.data(), s.unsavedChanges(), s.doYouWantToSaveChanges(), iconNamed(u"warning_amber"),
        [s] {
            return DialogOptions<bool>{{s.save(), true}, {s.cancel(), false}};
        });
    const std::optional<bool> answer = co_await std::move(asking);
    // Closing the dialog without choosing gives no answer, which counts as not saving, the same as
    // Cancel.
    co_return answer.value_or(false);
}

QCoro::Task<void> FullScreenTask::leaveAsking(QPointer<FullScreenTask> page,
                                              QPointer<AppScope> scope, TaskModel edited) {
    auto asking = askToSave(page);
    const bool save = co_await std::move(asking);
    // The save runs on without the page, which leaves at once whatever the answer.
    if (save && page)
        runWhileAlive(scope.data(), page->updateFunction(edited), QStringLiteral("task page save"));
    // This comes after the save has started, because updateFunction() reads the fields on entry
    // and they go with the page. The pointer is tested again since the page may have gone during
    // the question.
    if (page)
        page->popSelf();
}

QCoro::Task<void> FullScreenTask::leaveWithWindow() {
    // The test is the same as for Back, and sharing _leaving keeps the two ways out from both
    // asking. Nothing is popped here, as the window itself is closing.
    const bool edited = _title->text() != _task.title || descriptionText() != _task.text;
    if (_leaving || !edited)
        co_return;
    _leaving = true;
    QPointer<FullScreenTask> page(this);
    const TaskModel task = _task.copyWith({.title = _title->text(), .text = descriptionText()});
    auto asking = askToSave(page);
    const bool save = co_await std::move(asking);
    if (save && page) {
        // Unlike leaveAsking(), this waits for the save, so whoever awaits this coroutine
        // continues only once the save has ended.
        auto saving = page->updateFunction(task);
        co_await std::move(saving);
    }
}

// ---- formatting

void FullScreenTask::bold() {
    // A missing index counts as off, so the first press stores 1 and the next one 0.
    const bool on = _task.boldIndex.value_or(0) == 1;
    _task = _task.copyWith({.boldIndex = on ? 0 : 1});
    refreshLook();
    // The copy written holds the last stored title and text, so pressing a formatting tool does
    // not save what is being typed. The look has already changed by now and does not wait for the
    // write.
    if (_scope)
        runWhileAlive(this, _scope->tasks().updateTask(_task), QStringLiteral("task bold"));
}

void FullScreenTask::underline() {
    const bool on = _task.underlineIndex.value_or(0) == 1;
    _task = _task.copyWith({.underlineIndex = on ? 0 : 1});
    refreshLook();
    if (_scope)
        runWhileAlive(this, _scope->tasks().updateTask(_task), QStringLiteral("task underline"));
}

void FullScreenTask::textAlign() {
    // The new index is worked out from centred(), so any value other than 1 becomes 1, and 1
    // becomes 0.
    _task = _task.copyWith({.alignIndex = centred() ? 0 : 1});
    if (_scope)
        runWhileAlive(this, _scope->tasks().updateTask(_task), QStringLiteral("task alignment"));
    refreshLook();
}

void FullScreenTask::cycleTextSize() {
    // The sizes go round: 24 is at index 3, and (3 + 1) % 4 = 0 leads back to 14. A stored size
    // that is not in the ring matches nothing and falls back to 14. Exact comparison works for
    // sizes set here because they are copied from this same array.
    static constexpr double kRing[] = {14, 17, 20, 24};
    double next = 14;
    for (size_t i = 0; i < std::size(kRing); ++i) {
        if (kRing[i] == _textSize)
            next = kRing[(i + 1) % std::size(kRing)];
    }
    _textSize = next;
    refreshLook();
    if (_scope)
        runWhileAlive(
            this, _scope->prefs().setTaskTextSize(next), [](bool) {},
            QStringLiteral("task text size"));
}

// ---- reminder bell

QCoro::Task<void> FullScreenTask::setReminder() {
    QPointer<FullScreenTask> self(this);
    // The bell works as a switch: with a reminder set it offers removal, otherwise it goes on to
    // choose a time.
    if (_reminderId && *_reminderId != 0) {
        auto removing = removeReminder();
        co_await std::move(removing);
        co_return;
    }
    // The answer to the permission request is not read here; whether the reminder could be set
    // shows later in the result of scheduleFor().
    auto asking = NotificationsService::instance().requestPermissions();
    co_await std::move(asking);
    if (!self)
        co_return;
    // The sheet starts one hour ahead, so opening it at 14:20 proposes 15:20.
    const QDateTime proposed = DateTime::now().toQDateTime().addSecs(3600);
    auto* sheet =
        new DateTimeWheelSheet(window(), proposed, [self](std::optional<QDateTime> chosen) {
            // The sheet may answer after the page has gone, hence the guarded pointer. Closing it
            // without a choice schedules nothing.
            if (self && chosen)
                runWhileAlive(self.data(), self->scheduleReminder(DateTime::fromQDateTime(*chosen)),
                              QStringLiteral("task reminder"));
        });
    sheet->open();
}

QCoro::Task<void> FullScreenTask::scheduleReminder(DateTime when) {
    QPointer<FullScreenTask> self(this);
    NotificationsService& service = NotificationsService::instance();
    // One copy supplies every value for the notification and the id afterwards, so a change to
    // _task during the wait cannot mix two versions.
    const TaskModel task = _task;
    auto scheduling = service.scheduleFor(when, task.firestoreID, taskPayload(task), task.title,
                                          task.text + QLatin1Char(' ') + task.tobedone, task.id);
    const ReminderResult result = co_await std::move(scheduling);
    if (!self)
        co_return;
    // An inexact schedule also counts as set; any other result leaves _reminderId alone and is
    // reported to the user.
    if (result == ReminderResult::scheduled || result == ReminderResult::scheduledInexact) {
        // The id is derived from the task's key instead of coming back from the scheduling call,
        // so it has to be the same key that was passed there.
        _reminderId = NotificationsService::reminderIdFor(task.firestoreID);
        // For a reminder at 15:20 this gives 15:20 on a 24-hour system and 3:20 PM on a 12-hour
        // one in an English locale.
        const QString time =
            QLocale(displayDateLocale())
                .toString(when.toQDateTime().time(), DateTimeWheel::systemUses24Hour()
                                                         ? QStringLiteral("HH:mm")
                                                         : QStringLiteral("h:mm AP"));
        AppSnackbar::show(
            currentTexts().reminder(),
            {.message = formatWithSkeleton(when, QStringLiteral("yMd"), displayDateLocale()) +
                        QLatin1Char(' ') + time});
        refresh();
    } else {
        showReminderResult(result);
    }
}

QCoro::Task<void> FullScreenTask::removeReminder() {
    QPointer<FullScreenTask> self(this);
    const S s = currentTexts();
    auto asking = showGenericDialog<bool>(
        this, s.reminder(), s.removeReminderAsk(), iconNamed(u"notifications_off"), [s] {
            return DialogOptions<bool>{{s.delete_(), true}, {s.cancel(), false}};
        });
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || !answer.value_or(false))
        co_return;
    auto cancelling = NotificationsService::instance().cancelFor(_task.firestoreID);
    co_await std::move(cancelling);
    if (!self)
        co_return;
    // The id is dropped only after the cancelling has ended, so the bell stays lit until then.
    _reminderId.reset();
    refresh();
}

// ---- plan

QCoro::Task<void> FullScreenTask::setHowToAchieve(std::optional<QString> text) {
    // The current field texts are stored with the plan, so what was typed so far is saved too, and
    // a task without an id gets one here.
    auto storing = storeTask(_task.copyWith(
        {.title = _title->text(), .text = descriptionText(), .howToAchieve = std::optional(text)}));
    const bool stored = co_await std::move(storing);
    if (stored)
        refresh();
}

QCoro::Task<void> FullScreenTask::askHowToAchieve() {
    QPointer<FullScreenTask> self(this);
    // The request uses the text now in the fields, even if it has not been saved.
    const TaskModel asked = _task.copyWith({.title = _title->text(), .text = descriptionText()});
    auto asking = AiHowToModal::show(this, asked);
    const std::optional<QString> plan = co_await std::move(asking);
    // Leaving the sheet without a plan keeps the one already stored.
    if (!self || !plan)
        co_return;
    auto storing = setHowToAchieve(*plan);
    co_await std::move(storing);
}

QCoro::Task<void> FullScreenTask::addHowToAchieveAsSteps() {
    QPointer<FullScreenTask> self(this);
    const std::optional<QString> plan = _task.howToAchieve;
    if (!plan || plan->trimmed().isEmpty() || !_scope)
        co_return;
    // Steps are attached to a stored task, so one without an id is stored first, with its plan
    // unchanged. The second test stops the work if there is still no id.
    if (!_task.id) {
        auto storing = setHowToAchieve(plan);
        co_await std::move(storing);
        if (!self || !_task.id)
            co_return;
    }
    QStringList lines;
    for (const QString& line : HowToAchieveSection::parseLines(*plan)) {
        // A line that holds nothing but its marker comes out empty and is skipped, so no blank
        // steps are made.
        const QString text = HowToAchieveSection::stripMarker(line);
        if (!text.isEmpty())
            lines << text;
    }
    if (lines.isEmpty())
        co_return;
    // From here the loop uses only the scope and a copy of the task, so the remaining steps are
    // still added if the page closes midway. Each one is awaited before the next, which creates
    // them in the order of the plan.
    QPointer<AppScope> scope = _scope;
    const TaskModel task = _task;
    for (const QString& text : lines) {
        TaskStepModel step{.firestoreID = Uuid::v1(), .text = text, .time = DateTime::now()};
        auto creating = scope->steps().createStep(step, task);
        co_await std::move(creating);
        if (!scope)
            co_return;
    }
    // The message needs the page, although the steps above do not.
    if (self)
        AppSnackbar::show(currentTexts().howToAchieveStepsAdded(), {.type = SnackType::success});
}

// ---- steps

void FullScreenTask::onCreateNewTextFieldSubmitted(QString text) {
    // Trimming is only for the test; the step keeps its text as typed, outer spaces included.
    if (text.trimmed().isEmpty() || !_scope || !_task.id)
        return;
    TaskStepModel step{.firestoreID = Uuid::v1(), .text = text, .time = DateTime::now()};
    runWhileAlive(this, _scope->steps().createStep(step, _task), QStringLiteral("add step"));
}

QCoro::Task<void> FullScreenTask::onEditTextFieldSubmitted(QString text, TaskStepModel step) {
    if (!_scope)
        co_return;
    // A step whose text is blank, such as a few spaces, is deleted instead of being kept empty.
    if (text.trimmed().isEmpty()) {
        _scope->steps().deleteTaskStep(step);
        co_return;
    }
    auto updating = _scope->steps().updateStep(step.copyWith({.text = text}));
    co_await std::move(updating);
}

QCoro::Task<void> FullScreenTask::onSavedTaskStepEdit(std::optional<QString> text,
                                                      TaskStepModel step) {
    // No text means nothing was reported and leaves the step untouched, unlike blank text, which
    // deletes it.
    if (!text || !_scope)
        co_return;
    if (text->trimmed().isEmpty()) {
        _scope->steps().deleteTaskStep(step);
        co_return;
    }
    auto updating = _scope->steps().updateStep(step.copyWith({.text = *text}));
    co_await std::move(updating);
}

// ---- per-day completion

QCoro::Task<void> FullScreenTask::toggleDay(DateTime day, bool done) {
    QPointer<FullScreenTask> self(this);
    if (!_task.id)
        co_return;
    const qint64 taskId = *_task.id;
    // The row is copied out because _stats can be replaced while the write is awaited.
    std::optional<TaskStatsModel> row;
    for (const TaskStatsModel& r : _stats) {
        if (sameDay(r.date, day)) {
            row = r;
            break;
        }
    }
    // An existing row is rewritten either way, and a new one is made only for a tick. Unticking a
    // day without a row writes nothing, since no row is there to change.
    if (row) {
        auto writing = TaskStatsDatabase::isDoneToday(
            *row, done ? QStringLiteral("true") : QStringLiteral("false"));
        co_await std::move(writing);
    } else if (done) {
        TaskStatsModel fresh{.firestoreID = Uuid::v1(),
                             .date = DateTime(day.year(), day.month(), day.day(), 12),
                             .isdoneToday = QStringLiteral("true"),
                             .taskId = taskId};
        auto creating = TaskStatsDatabase::createTaskStats(fresh);
        co_await std::move(creating);
    }
    if (!self)
        co_return;
    // Reading the rows again brings in a newly created one, so the next toggle of that day finds
    // it and updates it instead of adding another.
    auto reloading = loadTaskStats();
    co_await std::move(reloading);
    if (!self)
        co_return;
    // Only today's tick also changes the task's own done flag and its reminders. Ticking
    // yesterday, for example, changes just that day's row. The flag is kept as the text true or
    // false, like the one in the rows.
    if (sameDay(day, DateTime::now())) {
        _task = _task.copyWith({.isdone = done ? QStringLiteral("true") : QStringLiteral("false")});
        if (_scope)
            _scope->tasks().updateInMemory(_task);
        // The stats were already redrawn by the reload, but with the old flag, so they are drawn
        // again before the reminders are awaited.
        refreshStats();
        auto rearming = RepeatReminders::rearm(_task, done);
        co_await std::move(rearming);
    }
}

}  // namespace brevola
