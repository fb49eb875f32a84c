#pragma once
// What the task editor sheet holds while it is open, and the rules it applies to those
// values (category defaults, the due-date texts, whether a repeat change counts, the records
// it saves). No widgets: the sheet widget reads and writes this value.

#include "base/date_time.h"
#include "generated/l10n.h"
#include "models/category_defaults_model.h"
#include "models/task_model.h"

#include <QString>

#include <optional>

namespace brevola {

struct TaskSheetValues {
    bool editing = false;
    std::optional<QString> selectedCategory;
    QString tobedone;  // "dd/MM/yyyy" or whatever an edited task held
    qint64 favorite = 0;
    std::optional<QString> repeatPattern;
    std::optional<DateTime> repeatFrom;
    std::optional<DateTime> repeatUntil;
    int reminder = 0;  // 1: a one-off reminder is wanted
    std::optional<DateTime> defaultReminderTime;
    std::optional<DateTime> chosenReminderTime;
    bool chosenReminder = false;
    std::optional<QString> attachedImage;  // stored name of a picture attached in this sheet
    bool aiMode = false;
    bool repeatChanged = false;

    // A new task: today (or the initial date) due, no category unless given.
    static TaskSheetValues forNew(std::optional<QString> initialCategory,
                                  std::optional<DateTime> initialDate, const DateTime& now);
    // An edited task's stored values; the category only while it still exists.
    static TaskSheetValues forEdit(const TaskModel& task, std::optional<QString> initialCategory,
                                   bool categoryExists, const DateTime& now);

    // For a new task and a non-empty key only; values the defaults lack stay.
    void applyCategoryDefaults(const std::optional<CategoryDefaultsModel>& defaults,
                               const DateTime& now);
    // A picked due date; with `addReminder` the reminder is that day at 09:00.
    void pickDueDate(const DateTime& day);
    void addReminderOnDueDate(const DateTime& day);
    // From the reminder button: a time, or none (Cancel).
    void chooseReminder(const std::optional<DateTime>& time);
    // From the repeat button.
    void chooseRepeat(std::optional<QString> pattern, const DateTime& from,
                      std::optional<DateTime> until);

    // The due-date text read strictly; now when it does not read.
    DateTime toBeDoneDate(const DateTime& now) const;
    DateTime pickerInitialDate(const DateTime& now) const;
    // "Today", "Tomorrow" or "dd/MM" by calendar days.
    QString dateLabel(const S& texts, const DateTime& now) const;
    // Whether the reminder button shows: the rule has no reminder time of its own.
    bool reminderButtonShown() const;
    // The one-off reminder's time to arm, or none.
    std::optional<DateTime> reminderToArm() const;

    // The record a save stores.
    TaskModel newTask(const QString& title, const QString& text, const DateTime& now) const;
    TaskModel editedTask(const TaskModel& stored, const QString& title, const QString& text) const;
};

// The rule without its reminder, as text; none stays none.
std::optional<QString> normalisedPattern(const std::optional<QString>& pattern);

}  // namespace brevola
