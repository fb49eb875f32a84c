/*
 * Checks task, task step and task stats records: their keys, their copies, the days a repeating
 * task falls on, and the reading of older documents. The reading tests start from one readable
 * older document and change single fields, so a different result can be traced to that field.
 * Missing or short unreadable dates become the current time, which is why those tests run on the
 * fake clock. Wrong types throw RecordFormatError.
 */
#include "base/uuid.h"
#include "models/record_format_error.h"
#include "models/repeat_rule.h"
#include "models/task_model.h"
#include "models/task_stats_model.h"
#include "models/task_step_model.h"
#include "tests/support/fake_clock_fixture.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

using test::FakeClockTest;

// Returns an older task document that can be read as it stands. It has no date and no repetition,
// so a test adds these through extra.
QVariantMap legacyTask(QVariantMap extra = {}) {
    QVariantMap map{{"id", "legacy-1"},
                    {"title", "Call"},
                    {"text", "mum"},
                    {"isdone", "false"},
                    {"tobedone", "06/03/2021"}};
    // insert replaces the value of a key that is already there, so {"title", 5} takes the place of
    // "Call" instead of standing beside it.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) map.insert(it.key(), it.value());
    return map;
}

TEST(TaskRecords, NewRecordsGetTheirOwnTimeBasedKeys) {
    const TaskModel a;
    const TaskModel b;
    const TaskStepModel step;
    const TaskStatsModel stats;
    EXPECT_NE(a.firestoreID, b.firestoreID);
    for (const QString& key : {a.firestoreID, b.firestoreID, step.firestoreID, stats.firestoreID}) {
        EXPECT_EQ(Uuid::version(key), 1) << key.toStdString();
    }
    // Copies keep the key.
    EXPECT_EQ(a.copyWith({.title = "x"}).firestoreID, a.firestoreID);
}

TEST(TaskRecords, CopyWithKeepsWhatIsNotGivenAndCanClearThePlan) {
    TaskModel task;
    task.howToAchieve = "plan";
    task.calendarEventId = "event";
    task.tobedone = "01/02/2024";
    EXPECT_EQ(task.copyWith().howToAchieve, QString("plan"));
    // howToAchieve is given as an empty optional and is cleared, while calendarEventId and
    // tobedone are not given and survive.
    const TaskModel cleared = task.copyWith({.id = 4, .howToAchieve = std::optional<QString>()});
    EXPECT_FALSE(cleared.howToAchieve.has_value());
    EXPECT_EQ(cleared.calendarEventId, QString("event"));
    EXPECT_EQ(cleared.tobedone, "01/02/2024");
    EXPECT_EQ(cleared.id, 4);

    const TaskStepModel step{.text = "a", .stepsOrder = 1};
    // The argument is called order but fills the member stepsOrder.
    const TaskStepModel moved = step.copyWith({.order = 3, .taskID = 9});
    EXPECT_EQ(moved.stepsOrder, 3);
    EXPECT_EQ(moved.taskID, 9);
    EXPECT_EQ(moved.firestoreID, step.firestoreID);
}

TEST(TaskRecords, RepeatRuleFollowsThePattern) {
    TaskModel task;
    task.date = DateTime(2024, 3, 4);  // a Monday
    // Blanks count as no pattern. Such a task does not even occur on its own date, 4 March.
    for (const char* blank : {"", "   "}) {
        task.repeatPattern = QString(blank);
        EXPECT_FALSE(task.isRepeating());
        EXPECT_FALSE(task.repeatRule().has_value());
        EXPECT_FALSE(task.occursOn(DateTime(2024, 3, 4)));
    }
    // The pattern means weekly on Mondays, so it holds on 11 March and not on Tuesday the 12th.
    task.repeatPattern = QString("R1;f=W;d=MO");
    ASSERT_TRUE(task.repeatRule().has_value());
    EXPECT_TRUE(task.occursOn(DateTime(2024, 3, 11)));
    EXPECT_FALSE(task.occursOn(DateTime(2024, 3, 12)));
    // The 11th still fits the pattern, but repeatFrom now rules out days before the 12th.
    task.repeatFrom = DateTime(2024, 3, 12);
    EXPECT_FALSE(task.occursOn(DateTime(2024, 3, 11)));  // before the repetition starts
    // A changed pattern is read afresh, also in a copy.
    TaskModel daily = task.copyWith();
    // The rule of task was already worked out above. If the copy went on using it, the 13th, a
    // Wednesday, would be refused; task itself must still refuse it.
    daily.repeatPattern = QString("R1;f=D");
    EXPECT_TRUE(daily.occursOn(DateTime(2024, 3, 13)));
    EXPECT_FALSE(task.occursOn(DateTime(2024, 3, 13)));
}

class LegacyTaskTest : public FakeClockTest {};

TEST_F(LegacyTaskTest, OlderDocumentsAreReadKeyByKey) {
    const TaskModel t =
        TaskModel::fromFirestore(legacyTask({{"date", "05/03/2021"}, {"repeat", 1}}));
    EXPECT_EQ(t.firestoreID, "legacy-1");
    EXPECT_EQ(t.date, DateTime(2021, 3, 5));
    // No pattern is stored here, only the older repeat number. The value 1 becomes a weekly rule
    // with all seven weekdays, so the task falls on every day.
    ASSERT_TRUE(t.repeatRule().has_value());
    EXPECT_EQ(t.repeatRule()->frequency(), RepeatFrequency::weekly);
    EXPECT_EQ(t.repeatRule()->weekdays().size(), 7u);
    EXPECT_EQ(t.category, "");
    EXPECT_EQ(t.order, 0);

    struct Case {
        QVariant date;
        DateTime expected;
    };
    const DateTime now = DateTime::now();
    const Case cases[] = {
        {QVariant(), now},
        {"32/13/2021", now},  // short and not a day: now
        {"2021-03-05T10:20:30.000", DateTime(2021, 3, 5, 10, 20, 30)},
        {QVariant::fromValue(DateTime::utc(2021, 3, 5, 9)), DateTime::utc(2021, 3, 5, 9).toLocal()},
    };
    for (const Case& c : cases) {
        // The base document has no date, so an invalid QVariant tests the missing key.
        QVariantMap map = legacyTask();
        if (c.date.isValid())
            map.insert("date", c.date);
        EXPECT_EQ(TaskModel::fromFirestore(map).date, c.expected)
            << c.date.toString().toStdString();
    }
    const TaskModel withoutId =
        TaskModel::fromFirestore(QVariantMap{{"title", "a"},
                                             {"text", "b"},
                                             {"isdone", "true"},
                                             {"tobedone", ""},
                                             {"repeatPatern", "R1;f=D"},
                                             {"repeatFrom", "2021-01-01T00:00:00.000"},
                                             {"repeatUntil", "not a date"}});
    // This document has no id, so the record gets a new time-based key.
    EXPECT_EQ(Uuid::version(withoutId.firestoreID), 1);
    // The stored key is spelled repeatPatern, unlike the member. The spelling belongs to the
    // stored form: reading another key would lose the pattern.
    EXPECT_EQ(withoutId.repeatPattern, QString("R1;f=D"));
    EXPECT_EQ(withoutId.repeatFrom, DateTime(2021, 1, 1));
    // An unreadable end of the repetition gives no value. It does not become now, as an unreadable
    // task date can.
    EXPECT_FALSE(withoutId.repeatUntil.has_value());
}

TEST_F(LegacyTaskTest, FieldsOfTheWrongTypeFailTheRead) {
    // Each map spoils one field of a readable document. The last date is a long text: unlike the
    // short "32/13/2021" above it does not fall back to now but fails the read.
    const QVariantMap bad[] = {
        legacyTask({{"title", 5}}),
        legacyTask({{"isdone", true}}),
        legacyTask({{"favorite", "1"}}),
        legacyTask({{"date", "a long text that is no date"}}),
    };
    for (const QVariantMap& map : bad)
        EXPECT_THROW(TaskModel::fromFirestore(map), RecordFormatError);

    // Tasks and steps store isdone differently: a task needs the text and refuses a boolean, a
    // step needs the boolean and refuses the text.
    EXPECT_THROW(TaskStepModel::fromFirestore({{"text", "x"}, {"isdone", "true"}}),
                 RecordFormatError);
    const TaskStepModel step =
        TaskStepModel::fromFirestore({{"id", "s"}, {"text", "x"}, {"isdone", true}, {"order", 2}});
    EXPECT_EQ(step.time, DateTime::now());
    // The document calls this field order, the record stepsOrder.
    EXPECT_EQ(step.stepsOrder, 2);
    EXPECT_FALSE(step.taskID.has_value());
}

TEST(TaskRecords, StepsOfADayAreStoredCommaJoined) {
    // No list and an empty list are both stored as empty text, so the difference is lost when
    // writing.
    EXPECT_EQ(TaskStatsModel::joinSteps(std::nullopt), "");
    EXPECT_EQ(TaskStatsModel::joinSteps(QList<qint64>{}), "");
    EXPECT_EQ(TaskStatsModel::joinSteps(QList<qint64>{4, 12}), "4,12");
    // Splitting keeps the two apart: no text gives no list, and empty text gives an empty list.
    EXPECT_FALSE(TaskStatsModel::splitSteps(std::nullopt).has_value());
    EXPECT_EQ(TaskStatsModel::splitSteps(QString("")), QList<qint64>{});
    // A part that is no number becomes 0 and is not dropped, so the result has as many entries as
    // the text has parts.
    EXPECT_EQ(TaskStatsModel::splitSteps(QString("4,x,12")), (QList<qint64>{4, 0, 12}));
}

}  // namespace
}  // namespace brevola
