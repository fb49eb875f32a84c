/*
 * Turns a stored task or a blank start into the values the editor sheet works on, applies the
 * user's choices to them, and builds the record to save. The one-off reminder has a wanted flag, a
 * default time from the category and a chosen time; the choices update them and reminderToArm
 * settles which one counts. Repeat choices act on the same state, since a rule with its own
 * reminder switches the one-off one off. The current time is passed in by the caller, so results
 * depend only on the held values and the arguments.
 */
#include "views/task_screen/task_sheet_values.h"

#include "helpers/day_month_year.h"
#include "models/repeat_rule.h"

namespace brevola {
namespace {

DateTime localDay(const DateTime& value) {
    return DateTime(value.year(), value.month(), value.day());
}

// Whole calendar days from a to b, counted on the dates' own fields (summer time moves no
// day).
qint64 calendarDays(const DateTime& a, const DateTime& b) {
    // Both ends are reduced to whole days first, so the division leaves no remainder: 23:50 on 3
    // May to 00:10 on 4 May counts as 1, not 0. A date in the past gives a negative count.
    const qint64 ms = RepeatRule::dayOf(b).millisecondsSinceEpoch() -
                      RepeatRule::dayOf(a).millisecondsSinceEpoch();
    return ms / (24LL * 60 * 60 * 1000);
}

}  // namespace

TaskSheetValues TaskSheetValues::forNew(std::optional<QString> initialCategory,
                                        std::optional<DateTime> initialDate, const DateTime& now) {
    TaskSheetValues v;
    v.selectedCategory = std::move(initialCategory);
    v.tobedone = formatDayMonthYear(initialDate.value_or(now));
    return v;
}

TaskSheetValues TaskSheetValues::forEdit(const TaskModel& task,
                                         std::optional<QString> initialCategory,
                                         bool categoryExists, const DateTime& now) {
    TaskSheetValues v;
    v.editing = true;
    v.tobedone = task.tobedone;
    v.favorite = task.favorite;
    v.repeatPattern = task.repeatPattern;
    // A record without a start date gets now, and saving the edit stores that.
    v.repeatFrom = task.repeatFrom.value_or(now);
    v.repeatUntil = task.repeatUntil;
    // If the task's category no longer exists, the sheet starts on initialCategory, which may
    // itself be none. The reminder fields keep their initial values, so an edit arms nothing until
    // a time is chosen.
    v.selectedCategory = categoryExists ? std::optional<QString>(task.category) : initialCategory;
    return v;
}

void TaskSheetValues::applyCategoryDefaults(const std::optional<CategoryDefaultsModel>& defaults,
                                            const DateTime& now) {
    if (editing || !selectedCategory || selectedCategory->isEmpty() || !defaults)
        return;
    if (defaults->defaultPriority)
        favorite = *defaults->defaultPriority;
    if (defaults->defaultRepeatPattern)
        repeatPattern = defaults->defaultRepeatPattern;
    if (defaults->notificationsOn.value_or(false) && defaults->defaultReminderMinutes) {
        // Counted from now, not from the due date: 30 minutes at 14:50 give 15:20. chosenReminder
        // is left alone, so a time the user picked still wins in reminderToArm.
        defaultReminderTime = now.add(std::chrono::minutes(*defaults->defaultReminderMinutes));
        reminder = 1;
    }
}

void TaskSheetValues::pickDueDate(const DateTime& day) {
    tobedone = formatDayMonthYear(day);
}

void TaskSheetValues::addReminderOnDueDate(const DateTime& day) {
    chosenReminderTime = DateTime(day.year(), day.month(), day.day(), 9, 0);
    reminder = 1;
    chosenReminder = true;
}

void TaskSheetValues::chooseReminder(const std::optional<DateTime>& time) {
    if (time) {
        chosenReminderTime = time;
        reminder = 1;
        chosenReminder = true;
    } else {
        chosenReminderTime.reset();
        // Clearing the flag also switches off a category default, because reminderToArm looks at
        // the flag before any time.
        reminder = 0;
    }
}

void TaskSheetValues::chooseRepeat(std::optional<QString> pattern, const DateTime& from,
                                   std::optional<DateTime> until) {
    // Must be worked out before the assignments below overwrite the old values. Patterns are
    // compared in normalised form, so replacing a missing pattern with one that does not parse is
    // no change by itself. A different start or end always counts.
    const bool changed = normalisedPattern(repeatPattern) != normalisedPattern(pattern) ||
                         repeatFrom != std::optional<DateTime>(from) || repeatUntil != until;
    repeatPattern = std::move(pattern);
    repeatFrom = from;
    repeatUntil = until;
    // Only ever set, never cleared: changing the rule and then changing it back in the same sheet
    // still counts as a change.
    if (changed)
        repeatChanged = true;
    const auto rule = RepeatRule::parse(repeatPattern.value_or(QString()));
    if (rule && rule->reminder()) {
        reminder = 0;
        chosenReminderTime.reset();
        chosenReminder = false;
    }
}

DateTime TaskSheetValues::toBeDoneDate(const DateTime& now) const {
    return parseDayMonthYear(tobedone).value_or(now);
}

DateTime TaskSheetValues::pickerInitialDate(const DateTime& now) const {
    const DateTime due = toBeDoneDate(now);
    // A due date before 1 January 2022 opens the picker on now instead: 31/12/2021 gives now,
    // while 01/01/2022 is kept.
    return due < DateTime(2022, 1, 1) ? now : due;
}

QString TaskSheetValues::dateLabel(const S& texts, const DateTime& now) const {
    const DateTime due = toBeDoneDate(now);
    // With now on 31/12 at 23:50, a due date of 01/01 gives 1 and reads as tomorrow. Yesterday
    // gives -1 and falls through to day and month. Due text that does not parse counts as now, so
    // it reads as today.
    const qint64 days = calendarDays(localDay(now), localDay(due));
    if (days == 0)
        return texts.today();
    if (days == 1)
        return texts.tomorrow();
    return QStringLiteral("%1/%2")
        .arg(due.day(), 2, 10, QLatin1Char('0'))
        .arg(due.month(), 2, 10, QLatin1Char('0'));
}

bool TaskSheetValues::reminderButtonShown() const {
    const auto rule = RepeatRule::parse(repeatPattern.value_or(QString()));
    return !rule || !rule->reminder();
}

std::optional<DateTime> TaskSheetValues::reminderToArm() const {
    if (reminder != 1)
        return std::nullopt;
    // Category defaults are never applied to an edit, so only a chosen time can count here.
    if (editing)
        return chosenReminderTime;
    return chosenReminder ? chosenReminderTime : defaultReminderTime;
}

TaskModel TaskSheetValues::newTask(const QString& title, const QString& text,
                                   const DateTime& now) const {
    TaskModel task;
    task.date = now;
    task.isdone = QStringLiteral("false");
    // Shares editedTask so that new and edited records are filled by the same rules; only the
    // creation date and the not-done state are set beforehand.
    return editedTask(task, title, text);
}

// The fields the sheet shows; every other field keeps what the record had.
TaskModel TaskSheetValues::editedTask(const TaskModel& stored, const QString& title,
                                      const QString& text) const {
    TaskModel task = stored;
    task.title = title;
    task.text = text;
    task.tobedone = tobedone;
    task.favorite = favorite;
    // No category is stored as empty text.
    task.category = selectedCategory.value_or(QString());
    task.repeatPattern = repeatPattern;
    task.repeatFrom = repeatFrom;
    task.repeatUntil = repeatUntil;
    // Without a new picture the stored path stays; assigning unconditionally would wipe it on
    // every edit.
    if (attachedImage)
        task.imagePath = attachedImage;
    return task;
}

std::optional<QString> normalisedPattern(const std::optional<QString>& pattern) {
    const auto rule = RepeatRule::parse(pattern.value_or(QString()));
    if (!rule)
        return std::nullopt;
    // Going through parse and serialize gives both sides of a comparison the same written form.
    return rule->copyWith().serialize();
}

}  // namespace brevola
