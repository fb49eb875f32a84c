/*
 * Checks how a list of tasks becomes the rows of a tab, without any widgets or database. Tasks are
 * built in memory, passed with a query to the derivation, and compared by id, so both the
 * selection and the order are tested. The same rows then feed the day's progress, while the
 * calendar marks are counted from the unfiltered tasks. Moving a row and reusing an earlier result
 * are tested separately.
 */
#include "views/task_list/task_list_derivation.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

// The shared default creation date leaves the order number to decide, unless a test passes another
// date to break a tie.
TaskModel make(qint64 id, QString title, qint64 order, DateTime created = DateTime(2024, 1, 1)) {
    TaskModel t;
    t.id = id;
    t.title = std::move(title);
    t.order = order;
    t.date = created;
    return t;
}

// Every row must have an id, as the optional is dereferenced unchecked.
QList<qint64> ids(const QList<TaskModel>& rows) {
    QList<qint64> out;
    for (const TaskModel& t : rows) out.append(*t.id);
    return out;
}

TEST(TaskListDerivation, FiltersSearchesAndOrdersByTab) {
    TaskModel a = make(1, QStringLiteral("Buy MILK"), 2);
    TaskModel b = make(2, QStringLiteral("Gym"), 1);
    b.text = QStringLiteral("leg day, then milkshake");
    b.favorite = 1;
    TaskModel c = make(3, QStringLiteral("Report"), 0);
    c.isdone = QStringLiteral("true");
    // Equal order numbers: the one created later first.
    TaskModel d = make(4, QStringLiteral("Later"), 2, DateTime(2024, 5, 1));
    const QList<TaskModel> tasks = {a, b, c, d};
    struct Case {
        std::optional<TaskTab> tab;
        QString search;
        QList<qint64> expected;
    };
    // Lower order numbers come first. Tasks 1 and 4 both have 2, and 4 was created in May against
    // January, so it precedes 1: {2, 4, 1}.
    const Case cases[] = {
        {TaskTab::all, {}, {2, 4, 1}},
        {TaskTab::all, QStringLiteral("   "), {2, 4, 1}},  // blanks filter nothing
        {TaskTab::all, QStringLiteral("milk"), {2, 1}},    // title or description, any case
        {TaskTab::favorites, {}, {2}},
        {TaskTab::completed, {}, {3}},
        {std::nullopt, {}, {3, 2, 4, 1}},  // the category page: done and not done together
    };
    for (const Case& k : cases) {
        TaskListQuery q;
        q.tab = k.tab;
        q.searchText = k.search;
        q.orderKey = QStringLiteral("allTasksOrder");
        EXPECT_EQ(ids(deriveRows(tasks, q)), k.expected) << k.search.toStdString();
    }
}

TEST(TaskListDerivation, ScheduleDayMarksAndProgress) {
    TaskModel due = make(1, QStringLiteral("Due"), 0);
    due.tobedone = QStringLiteral("06/03/2024");
    due.isdone = QStringLiteral("true");
    TaskModel weekly = make(2, QStringLiteral("Weekly"), 1);
    weekly.repeatPattern = QStringLiteral("R1;f=W;d=MO,WE");
    weekly.repeatFrom = DateTime(2024, 1, 1);
    weekly.isdone = QStringLiteral("true");
    TaskModel daily = make(3, QStringLiteral("Daily"), 2);
    daily.repeatPattern = QStringLiteral("R1;f=D");
    daily.repeatFrom = DateTime(2024, 1, 1);
    const QList<TaskModel> tasks = {due, weekly, daily};
    // 6 March 2024 is a Wednesday, so the dated task, the MO,WE rule and the daily rule all fall
    // on it.
    const DateTime wednesday(2024, 3, 6);
    TaskListQuery q;
    q.tab = TaskTab::schedule;
    q.orderKey = QStringLiteral("calendarOrder");
    q.selectedDay = wednesday;
    const QList<TaskModel> rows = deriveRows(tasks, q);
    EXPECT_EQ(ids(rows), (QList<qint64>{1, 2, 3}));
    // An every-day rule adds no mark; a rule on some weekdays does on those days.
    EXPECT_EQ(markerCountFor(tasks, wednesday), 2);
    // On Thursday the daily task still occurs but adds no mark, and the other two do not fall on
    // that day.
    EXPECT_EQ(markerCountFor(tasks, DateTime(2024, 3, 7)), 0);
    // On another day than today a done repeating task does not count as done.
    EXPECT_EQ(dayProgress(rows, wednesday, wednesday).done, 2);
    // The last argument is today. With today on the 8th the weekly task's done flag is ignored,
    // leaving the dated task.
    EXPECT_EQ(dayProgress(rows, wednesday, DateTime(2024, 3, 8)).done, 1);
}

TEST(TaskListDerivation, DropPositionsCountBeforeTheMove) {
    const QList<TaskModel> rows = {make(1, {}, 0), make(2, {}, 1), make(3, {}, 2), make(4, {}, 3)};
    // The target is a gap in the old list: moving row 0 to 3 puts it before the old row 3, and 4,
    // the list's length, means the end.
    EXPECT_EQ(ids(reorderedRows(rows, 0, 3)), (QList<qint64>{2, 3, 1, 4}));
    EXPECT_EQ(ids(reorderedRows(rows, 3, 0)), (QList<qint64>{4, 1, 2, 3}));
    EXPECT_EQ(ids(reorderedRows(rows, 1, 4)), (QList<qint64>{1, 3, 4, 2}));
}

TEST(TaskListDerivation, MemoKeepsRowsForTheSameListAndQuery) {
    const QList<TaskModel> tasks = {make(1, QStringLiteral("a"), 1),
                                    make(2, QStringLiteral("b"), 0)};
    TaskListQuery q;
    q.tab = TaskTab::all;
    TaskRowsMemo memo;
    const QList<TaskModel>* first = &memo.rows(tasks, q);
    const qsizetype firstData = reinterpret_cast<qsizetype>(first->constData());
    // An equal data pointer shows that the rows were reused, not derived again into a new list.
    EXPECT_EQ(reinterpret_cast<qsizetype>(memo.rows(tasks, q).constData()), firstData);
    q.searchText = QStringLiteral("a");
    EXPECT_EQ(memo.rows(tasks, q).size(), 1);
}

}  // namespace
}  // namespace brevola
