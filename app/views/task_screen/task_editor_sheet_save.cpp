// Saving, the due-date question and the picture of the task editor sheet.
#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/crash_reporter.h"
#include "services/database/task_stats_database.h"
#include "services/images/image_decoding.h"
#include "services/images/image_storage.h"
#include "services/images/pick_and_crop_image.h"
#include "services/notification_payload.h"
#include "services/notifications_service.h"
#include "services/repeat_reminders.h"
#include "services/review_service.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/task_screen/task_editor_sheet.h"
#include "widgets/app_snackbar.h"
#include "widgets/generic_dialog.h"
#include "widgets/reminder_result.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"

#include <QLineEdit>

namespace brevola {
namespace {

// Runs after the sheet has closed: it needs no screen.
QCoro::Task<void> saveNewTask(QPointer<AppScope> scope, TaskModel task,
                              std::optional<DateTime> reminderAt, QString body) {
    // The scope is checked once, before the first wait. After that the code uses only its own
    // copies of the task, the reminder time and the body, so the closed sheet is never touched.
    if (!scope)
        co_return;
    qint64 id = 0;
    std::exception_ptr failure;
    try {
        auto adding = scope->tasks().addTask(task);
        id = co_await std::move(adding);
    } catch (...) {
        // The exception is only kept here and dealt with after the handler, because C++ allows no
        // co_await inside a catch block.
        failure = std::current_exception();
    }
    if (failure) {
        // The sheet has closed already: say that nothing was stored rather than nothing at all.
        AppSnackbar::show(currentTexts().somethingWentWrong(),
                          SnackOptions{.message = task.title, .type = SnackType::error});
        async::fireAndForget(
            CrashReporter::recordError(failure, std::nullopt, QStringLiteral("task save failed")),
            QStringLiteral("crash reporter"));
        co_return;
    }
    // The row id exists only once the store has answered. The repeat reminder and the one-off
    // reminder below both use it, so neither can be armed earlier, and a failed save arms nothing.
    task.id = id;
    if (const auto rule = task.repeatRule(); rule && rule->reminder()) {
        auto rearming = RepeatReminders::rearm(task, false);
        co_await std::move(rearming);
    }
    // By the rules of TaskSheetValues a repeat rule with its own reminder clears the one-off one
    // when it is chosen, so after such a choice this step is usually skipped.
    if (reminderAt) {
        auto arming = NotificationsService::instance().scheduleFor(
            *reminderAt, task.firestoreID, taskPayload(task), task.title, body, id);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
}

// Joins description and due date for the notification: "Buy milk" and "05/03/2025" give "Buy milk
// 05/03/2025". The due text is used as held, without parsing.
QString reminderBody(const QString& text, const QString& due) {
    return text + QStringLiteral(" ") + due;
}

}  // namespace

void TaskEditorSheet::save() {
    // An edit keeps the sheet open while its reminders are armed, so a second press or Enter can
    // arrive during that time. The flag makes it do nothing.
    if (_saving)
        return;
    const QString title = _title->text();
    const QString text = _description->text();
    // A new task needs a title that is not blank, an edit one that is not empty.
    const bool refused = _task ? title.isEmpty() : title.trimmed().isEmpty();
    if (refused) {
        // The sheet stays open with everything typed; the title field gets the focus.
        AppSnackbar::show(currentTexts().emptyTaskMessage(),
                          SnackOptions{.type = SnackType::error});
        // The title field belongs to the manual block, so in AI mode the focus is left where it
        // is.
        if (_values.aiMode)
            return;
        if (auto* field = findChild<TasksBottomSheetTitle*>())
            field->field()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set only after the title check has passed. Setting it earlier would block the next attempt
    // after a refusal.
    _saving = true;
    const QString body = reminderBody(text, _values.tobedone);
    if (!_task) {
        const TaskModel task = _values.newTask(title, text, DateTime::now());
        // The key is read from the record as built, not from the store, so the route can end with
        // it while the insert is still running.
        const QString key = task.firestoreID;
        // Everything is passed by value because closeWith follows at once and the insert may
        // outlast the sheet.
        async::fireAndForget(saveNewTask(_scope, task, _values.reminderToArm(), body),
                             QStringLiteral("task save"));
        closeWith(QVariant(key));
        return;
    }
    const TaskModel edited = _values.editedTask(*_task, title, text);
    // No closeWith here: saveEdited closes the sheet itself once the reminders are done.
    async::fireAndForget(saveEdited(edited, _values.reminderToArm(), body, _values.repeatChanged),
                         QStringLiteral("task save"));
}

QCoro::Task<void> TaskEditorSheet::saveEdited(TaskModel edited, std::optional<DateTime> reminderAt,
                                              QString body, bool repeatChanged) {
    // Taken before the first wait. The sheet can be dismissed during any of them, so members are
    // read beforehand or through self, and the remaining steps work on the parameters.
    QPointer<TaskEditorSheet> self(this);
    QPointer<AppScope> scope = _scope;
    // Scheduling needs the row id, so a record without one gets no one-off reminder. reminderAt is
    // none unless a time was chosen in this sheet.
    if (reminderAt && edited.id) {
        auto arming = NotificationsService::instance().scheduleFor(
            *reminderAt, edited.firestoreID, taskPayload(edited), edited.title, body, *edited.id);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    // Started but not awaited, so the sheet can close before the write has finished.
    if (scope)
        async::fireAndForget(scope->tasks().updateTask(edited), QStringLiteral("task update"));
    // The done state is stored as text, hence the comparison with "true". Unlike for a new task,
    // this runs whether or not the record has a repeat rule.
    auto rearming = RepeatReminders::rearm(edited, edited.isdone == QLatin1String("true"));
    co_await std::move(rearming);
    // Statistics are dropped only when the repeat choice really differed, as judged by
    // chooseRepeat. Editing just the title keeps them.
    if (repeatChanged && edited.id)
        async::fireAndForget(TaskStatsDatabase::deleteAll(*edited.id),
                             QStringLiteral("task stats"));
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
    if (self)
        self->closeWith(QVariant(edited.firestoreID));
}

QCoro::Task<void> TaskEditorSheet::askReminderFor(DateTime day) {
    QPointer<TaskEditorSheet> self(this);
    const S s = currentTexts();
    // The texts are captured by value, so the function does not depend on this coroutine's locals.
    std::function<DialogOptions<bool>()> options = [s] {
        return DialogOptions<bool>{{s.cancel(), false}, {s.save(), true}};
    };
    auto asking = showGenericDialog<bool>(QPointer<QWidget>(this), s.reminder(),
                                          s.addReminderForThisDate(), MaterialIcon::info, options);
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer is none when no button supplied one, so none and Cancel (false) both leave the
    // values alone. self is tested first because the sheet may have gone while the question was
    // open.
    if (!self || answer != true)
        co_return;
    _values.addReminderOnDueDate(day);
}

void TaskEditorSheet::attachImage() {
    async::fireAndForget(attachImageTask(), QStringLiteral("attach image"));
}

void TaskEditorSheet::clearImage() {
    async::fireAndForget(clearImageTask(), QStringLiteral("clear image"));
}

QString TaskEditorSheet::unreadablePictureMessage() {
    return currentTexts().imageNotAvailable();
}

QCoro::Task<void> TaskEditorSheet::attachImageTask() {
    QPointer<TaskEditorSheet> self(this);
    std::optional<QString> name;
    bool unreadable = false;
    try {
        auto picking = pickAndCropImage(QPointer<QObject>(this), ImageSource::gallery);
        const std::optional<QString> file = co_await std::move(picking);
        if (file) {
            // The name carries the current time in milliseconds, for example
            // task_1700000000000.png, so pictures picked one after another do not share a name.
            const QString stored =
                QStringLiteral("task_%1.png").arg(DateTime::now().millisecondsSinceEpoch());
            auto saving = ImageStorage::save(*file, stored);
            name = co_await std::move(saving);
        }
    } catch (const ImageDecodeError&) {
        unreadable = true;
    } catch (const ImageStorageError&) {
        unreadable = true;
    }
    if (unreadable) {
        // Nothing is attached; what the sheet holds stays as it was.
        AppSnackbar::show(unreadablePictureMessage(), SnackOptions{.type = SnackType::error});
        co_return;
    }
    // No name without an error means that no file was picked, and the current attachment stays.
    if (!name || !self)
        co_return;
    // The old picture is removed only now that the new one is stored. A cancelled or failed pick
    // therefore never costs the user the previous one.
    if (const std::optional<QString> previous = _values.attachedImage) {
        auto removing = ImageStorage::remove(*previous);
        co_await std::move(removing);
        if (!self)
            co_return;
    }
    _values.attachedImage = name;
    rebuild();
}

QCoro::Task<void> TaskEditorSheet::clearImageTask() {
    QPointer<TaskEditorSheet> self(this);
    // Covers only a picture attached in this sheet. The picture an edited task already had is not
    // in attachedImage, so this returns without touching it.
    const std::optional<QString> attached = _values.attachedImage;
    if (!attached)
        co_return;
    auto removing = ImageStorage::remove(*attached);
    co_await std::move(removing);
    if (!self)
        co_return;
    // The name is forgotten after the file is removed, and rebuild comes last so that the rows are
    // drawn from the new state.
    _values.attachedImage.reset();
    rebuild();
}

}  // namespace brevola
