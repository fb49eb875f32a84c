/*
 * Checks the values behind the task sheet without opening a window: each test builds a
 * TaskSheetValues, changes it through its own methods and reads back the label, the reminder or
 * the finished task. The current time is passed in as kNow, so no result depends on the day the
 * tests run. Values start from forNew or forEdit, and that choice decides whether category
 * defaults may change them.
 */
#include "views/task_screen/task_sheet_values.h"

#include "generated/current_texts.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

// With only thirty minutes left before midnight, a count of elapsed hours fails easily. In a
// Central European zone 24 hours after this is 00:30 on 1 April, because 31 March has 23 hours.
const DateTime kNow(2024, 3, 30, 23, 30);  // the night before summer time starts in Europe

TEST(TaskSheetValues, DueDateLabelCountsCalendarDays) {
    S::load(AppLocale::fromName(QStringLiteral("en")));
    const S s = currentTexts();
    struct Case {
        const char* due;
        const char* label;
    };
    // The neighbouring days get words only for today and tomorrow, so yesterday shows as "29/03".
    // A day that does not exist, such as 31 February, counts as unreadable text and falls back to
    // "Today" instead of rolling into March.
    const Case cases[] = {{"30/03/2024", "Today"}, {"31/03/2024", "Tomorrow"},
                          {"01/04/2024", "01/04"}, {"29/03/2024", "29/03"},
                          {"31/02/2024", "Today"}, {"nonsense", "Today"}};
    for (const Case& c : cases) {
        TaskSheetValues v;
        v.tobedone = QString::fromLatin1(c.due);
        EXPECT_EQ(v.dateLabel(s, kNow), QString::fromLatin1(c.label)) << c.due;
    }
    // A due date in the past is not offered as the picker's start; the picker opens on the current
    // moment.
    TaskSheetValues old;
    old.tobedone = QStringLiteral("05/06/2021");
    EXPECT_EQ(old.pickerInitialDate(kNow), kNow);
}

TEST(TaskSheetValues, CategoryDefaultsApplyToNewTasksOnly) {
    const CategoryDefaultsModel defaults{.categoryId = QStringLiteral("c1"),
                                         .defaultReminderMinutes = 60,
                                         .defaultPriority = 1,
                                         .notificationsOn = true,
                                         .defaultRepeatPattern = QStringLiteral("R1;f=D")};
    TaskSheetValues v = TaskSheetValues::forNew(QStringLiteral("c1"), std::nullopt, kNow);
    v.applyCategoryDefaults(defaults, kNow);
    EXPECT_EQ(v.favorite, 1);
    EXPECT_EQ(v.repeatPattern, QStringLiteral("R1;f=D"));
    // The default of 60 minutes counts from the moment of applying, so 23:30 gives 00:30 on the
    // next day.
    EXPECT_EQ(v.reminderToArm(), kNow.add(std::chrono::minutes(60)));
    // A category without defaults changes nothing.
    v.selectedCategory = QStringLiteral("c2");
    v.applyCategoryDefaults(std::nullopt, kNow);
    EXPECT_EQ(v.favorite, 1);
    // Cancel in the reminder picker drops the default reminder too.
    v.chooseReminder(std::nullopt);
    EXPECT_EQ(v.reminderToArm(), std::nullopt);

    TaskModel stored{.title = QStringLiteral("t"), .category = QStringLiteral("c1")};
    TaskSheetValues edit = TaskSheetValues::forEdit(stored, std::nullopt, true, kNow);
    // The same defaults leave an edited task alone: the priority stays 0 instead of becoming 1.
    // The stored task has no repeat start, so the sheet takes kNow.
    edit.applyCategoryDefaults(defaults, kNow);
    EXPECT_EQ(edit.favorite, 0);
    EXPECT_EQ(edit.repeatFrom, kNow);
}

TEST(TaskSheetValues, OnlyAScheduleChangeCountsAsARepeatChange) {
    TaskModel stored{.repeatPattern = QStringLiteral("R1;f=D;t=07:00"),
                     .repeatFrom = DateTime(2024, 1, 1)};
    TaskSheetValues v = TaskSheetValues::forEdit(stored, std::nullopt, false, kNow);
    // Only the "t=" part differs here, 07:00 against 09:00, and a new time of day alone is not a
    // schedule change. Adding "i=2" below is one.
    v.chooseRepeat(QStringLiteral("R1;f=D;t=09:00"), DateTime(2024, 1, 1), std::nullopt);
    EXPECT_FALSE(v.repeatChanged);
    v.chooseRepeat(QStringLiteral("R1;f=D;i=2"), DateTime(2024, 1, 1), std::nullopt);
    EXPECT_TRUE(v.repeatChanged);
    v.chooseRepeat(QStringLiteral("R1;f=D;t=07:00"), DateTime(2024, 1, 1), std::nullopt);
    EXPECT_TRUE(v.repeatChanged);  // never turns back
}

TEST(TaskSheetValues, ARuleWithItsOwnTimeDropsTheOneOffReminder) {
    TaskSheetValues v = TaskSheetValues::forNew(std::nullopt, std::nullopt, kNow);
    // A due date without a time gets its reminder at 09:00 of that day.
    v.addReminderOnDueDate(DateTime(2024, 4, 2));
    EXPECT_EQ(v.reminderToArm(), DateTime(2024, 4, 2, 9, 0));
    v.chooseRepeat(QStringLiteral("R1;f=D;t=08:00"), kNow, std::nullopt);
    EXPECT_EQ(v.reminderToArm(), std::nullopt);
    EXPECT_FALSE(v.reminderButtonShown());
}

TEST(TaskSheetValues, AnEditKeepsWhatTheSheetDoesNotShow) {
    TaskModel stored{.id = 7,
                     .title = QStringLiteral("old"),
                     .isdone = QStringLiteral("true"),
                     .order = 4,
                     .imagePath = QStringLiteral("old.png"),
                     .boldIndex = 1,
                     .howToAchieve = QStringLiteral("1. plan"),
                     .calendarEventId = QStringLiteral("ev")};
    TaskSheetValues v = TaskSheetValues::forEdit(stored, std::nullopt, false, kNow);
    TaskModel edited = v.editedTask(stored, QStringLiteral("new"), QStringLiteral("text"));
    EXPECT_EQ(edited.id, 7);
    EXPECT_EQ(edited.firestoreID, stored.firestoreID);
    EXPECT_EQ(edited.imagePath, QStringLiteral("old.png"));
    EXPECT_EQ(edited.howToAchieve, QStringLiteral("1. plan"));
    EXPECT_EQ(edited.calendarEventId, QStringLiteral("ev"));
    EXPECT_EQ(edited.boldIndex, 1);
    EXPECT_EQ(edited.order, 4);
    EXPECT_EQ(edited.isdone, QStringLiteral("true"));
    // The stored picture is kept until one is attached in the sheet, which then replaces it.
    v.attachedImage = QStringLiteral("task_1.png");
    EXPECT_EQ(v.editedTask(stored, QStringLiteral("new"), {}).imagePath,
              QStringLiteral("task_1.png"));
}

}  // namespace
}  // namespace brevola
