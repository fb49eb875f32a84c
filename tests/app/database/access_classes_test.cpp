/*
 * Writes models through the database access classes, reads them back and compares them with what
 * was written. Calls are asynchronous, and test::waitFor turns each into its result or lets its
 * exception through. A create call yields the row id, which the test puts into its model before
 * comparing, updating, reordering or deleting. Rows that the models could not produce are written
 * with plain SQL to see how reading copes with them. The fixture also counts widget refreshes, so
 * a test can tell whether a write asked for one.
 */
#include "process_wide.h"
#include "services/database/categories_database.h"
#include "services/database/events_database.h"
#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/note_database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/database/themes_database.h"
#include "tests/app/database/database_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace brevola {
namespace {

// The milliseconds and microseconds are set so that a column keeping only whole seconds or
// milliseconds would fail the round trips.
const DateTime kMoment(2024, 3, 5, 10, 20, 30, 123, 456);

class AccessClassesTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // The hook captures the fixture and raises its counter, so it must not outlive the
        // fixture. It is installed only after the base set-up has run.
        installs = std::make_unique<ProcessWideInstalls>(ProcessWide{.widgetRefresh = [this] {
            ++refreshes;
        }});
    }
    // Undoes SetUp in reverse: the hook goes first, while the counter it writes to and the base
    // fixture still exist.
    void TearDown() override {
        installs.reset();
        test::DatabaseTest::TearDown();
    }
    int refreshes = 0;
    std::unique_ptr<ProcessWideInstalls> installs;
};

// The five order fields get the different values 1 to 5, so two swapped columns show up in a
// comparison. The id and the repeat pattern are left unset for the test to fill in. Done is the
// text "true", not a bool.
TaskModel fullTask() {
    TaskModel t;
    t.title = "Water";
    t.text = "the plants";
    t.date = kMoment;
    t.isdone = "true";
    t.favorite = 1;
    t.tobedone = "05/03/2024";
    t.category = "c1";
    t.order = 1;
    t.favoriteOrder = 2;
    t.completedOrder = 3;
    t.calendarOrder = 4;
    t.categoryOrder = 5;
    t.imagePath = "t1image.png";
    t.underlineIndex = 1;
    t.boldIndex = 0;
    t.alignIndex = 1;
    t.repeatFrom = DateTime(2024, 3, 1);
    t.repeatUntil = DateTime(2024, 4, 1);
    t.howToAchieve = "step by step";
    t.calendarEventId = "cal-1";
    return t;
}

TEST_F(AccessClassesTest, TasksRoundTripAndRepeatingTasksAreStoredNotDone) {
    TaskModel plain = fullTask();
    plain.id = test::waitFor(TaskDatabase::createTask(plain));
    ASSERT_GT(*plain.id, 0);
    TaskModel repeating = fullTask();
    // Setting a pattern is the only difference in content from the first task. Both ask to be
    // stored as done, yet this one must read back as "false".
    repeating.repeatPattern = "R1;f=D";
    repeating.id = test::waitFor(TaskDatabase::createTask(repeating));

    QList<TaskModel> tasks = test::waitFor(TaskDatabase::getTasks());
    ASSERT_EQ(tasks.size(), 2);
    TaskModel expected = plain;
    expected.repeatPattern = QString();  // a missing pattern reads as the empty text
    EXPECT_EQ(tasks.at(0), expected);
    EXPECT_EQ(tasks.at(1).isdone, "false");
    EXPECT_GT(refreshes, 0);

    // The two ways of passing a field differ: a field left out keeps its value, while an empty
    // optional given explicitly clears it. Here the title changes, howToAchieve becomes absent and
    // the rest stays.
    const TaskModel changed =
        plain.copyWith({.title = "Feed", .howToAchieve = std::optional<QString>()});
    // The result is the number of rows changed.
    EXPECT_EQ(test::waitFor(TaskDatabase::update(changed)), 1);
    test::waitFor(TaskDatabase::isDone(*plain.id, "false"));
    tasks = test::waitFor(TaskDatabase::getTasks());
    EXPECT_EQ(tasks.at(0).title, "Feed");
    EXPECT_FALSE(tasks.at(0).howToAchieve.has_value());
    EXPECT_EQ(tasks.at(0).isdone, "false");

    // Each task gets its place in the given list as the value of the named column: the second task
    // gets 0 and the first gets 1. Reading still returns them in their former sequence, so this
    // order column does not decide the order of the result.
    test::waitFor(TaskDatabase::reorder({tasks.at(1), tasks.at(0)}, "calendarOrder"));
    tasks = test::waitFor(TaskDatabase::getTasks());
    EXPECT_EQ(tasks.at(0).calendarOrder, 1);
    EXPECT_EQ(tasks.at(1).calendarOrder, 0);
    // The column is given by name, and one that is not an order column is refused with an
    // exception rather than overwritten with positions.
    EXPECT_THROW(test::waitFor(TaskDatabase::reorder(tasks, "title")), std::invalid_argument);
    // A fresh fullTask() has no id, so there is no row to move; this is refused too.
    EXPECT_THROW(test::waitFor(TaskDatabase::reorder({fullTask()}, "calendarOrder")),
                 std::invalid_argument);

    EXPECT_TRUE(test::waitFor(TaskDatabase::deleteItem(*plain.id)));
    EXPECT_EQ(test::waitFor(TaskDatabase::getTasks()).size(), 1);
}

TEST_F(AccessClassesTest, AGuardedDeleteThatFailsSaysSo) {
    // With the table gone the delete fails inside SQL. A guarded call turns that failure into
    // false, so its caller has to look at the result instead of waiting for an exception.
    exec(db(), "DROP TRIGGER sync_tasks_del");
    exec(db(), "DROP TABLE tasks");
    EXPECT_FALSE(test::waitFor(TaskDatabase::deleteItem(1)));
    exec(db(), "DROP TRIGGER sync_steps_del");
    exec(db(), "DROP TABLE steps");
    EXPECT_FALSE(test::waitFor(StepDatabase::deleteItem(1)));
    // The ones that are not guarded pass the failure on.
    EXPECT_THROW(test::waitFor(StepDatabase::deleteAll(1)), SqlException);
}

TEST_F(AccessClassesTest, OneUnreadableRowDoesNotHideTheOthers) {
    TaskModel good = fullTask();
    test::waitFor(TaskDatabase::createTask(good));
    // SQLite stores this text in the favorite column as it is, and the failure comes only when the
    // row is turned into a model. That row is then left out and the good one is still returned.
    exec(db(),
         "INSERT INTO tasks(firestoreID, title, favorite) VALUES('bad', 'x', 'not a number')");
    const QList<TaskModel> tasks = test::waitFor(TaskDatabase::getTasks());
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.first().firestoreID, good.firestoreID);

    EventsModel event;
    event.title = "Party";
    event.startDate = kMoment;
    event.endDate = kMoment;
    event.startTime = "";
    event.endTime = "18:00";
    event.eventType = EventType::meeting;
    event.id = test::waitFor(EventsDatabase::createEvent(event));
    // The number 9 is no known event type, so the row is dropped from the result instead of being
    // given some default type.
    exec(db(), "INSERT INTO events(firestoreID, title, eventType) VALUES('e9', 'odd', 9)");
    const QList<EventsModel> events = test::waitFor(EventsDatabase::getEvents());
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().eventType, EventType::meeting);
    EXPECT_FALSE(events.first().startTime.has_value());  // the empty text reads as none
    EXPECT_EQ(events.first().endTime, QString("18:00"));
}

// Steps come ordered by stepsOrder, equal orders in the order they were stored; close and
// widely spread orders alike.
TEST_F(AccessClassesTest, StepsWithEqualOrdersKeepTheirStoredOrder) {
    // By position, the first set must read back as 5, 1, 3, 7, 2, 6, 0, 4: the -1 first, then the
    // three zeros as stored, then the ones and the twos. The second gives 2, 4, 5, 0, 3, 1.
    const QList<QList<int>> orderSets{{2, 0, 1, 0, 2, -1, 1, 0}, {5, 2000000000, -7, 5, -7, 0}};
    for (const QList<int>& orders : orderSets) {
        exec(db(), "DELETE FROM steps");
        for (int i = 0; i < orders.size(); ++i) {
            // The text holds the position at which the step was stored, so the sequence read back
            // can be compared as plain numbers.
            TaskStepModel s{.text = QString::number(i), .stepsOrder = orders.at(i)};
            test::waitFor(StepDatabase::createStep(s, 1));
        }
        QList<int> expected(orders.size());
        std::iota(expected.begin(), expected.end(), 0);
        // The reference has to come from a stable sort, since std::sort may swap equal elements
        // and the expected order of ties would then be arbitrary.
        std::stable_sort(expected.begin(), expected.end(),
                         [&orders](int a, int b) { return orders.at(a) < orders.at(b); });
        QList<int> read;
        for (const TaskStepModel& s : test::waitFor(StepDatabase::getSteps())) {
            read.append(s.text.toInt());
        }
        EXPECT_EQ(read, expected);
    }
}

TEST_F(AccessClassesTest, StepsKeepTheirTaskAndOrder) {
    TaskStepModel a{.text = "a", .time = kMoment, .isdone = true, .stepsOrder = 1};
    TaskStepModel b{.text = "b", .time = kMoment, .stepsOrder = 0};
    // The task is given as an argument and not in the model, so the row read back equals the
    // original only once taskID 7 is filled in.
    a.id = test::waitFor(StepDatabase::createStep(a, 7));
    b.id = test::waitFor(StepDatabase::createStep(b, 7));
    const qint64 other =
        test::waitFor(StepDatabase::createStep(TaskStepModel{.text = "c", .stepsOrder = 2}, 8));

    QList<TaskStepModel> steps = test::waitFor(StepDatabase::getSteps());
    ASSERT_EQ(steps.size(), 3);
    // Step b was stored second but has order 0, so it comes before a.
    EXPECT_EQ(steps.at(0).text, "b");
    EXPECT_EQ(steps.at(1), a.copyWith({.taskID = 7}));

    test::waitFor(StepDatabase::update(*a.id, "a2"));
    test::waitFor(StepDatabase::done(*b.id, "true"));
    // Only rows of the given task move.
    test::waitFor(StepDatabase::reorder({a, b, TaskStepModel{.id = other}}, 7));
    steps = test::waitFor(StepDatabase::getSteps());
    // The reorder gave a place 0 and b place 1, which turns the first reading round. The new text
    // and the done mark were written by id and move along with their rows.
    EXPECT_EQ(steps.at(0).text, "a2");
    EXPECT_TRUE(steps.at(1).isdone);
    EXPECT_EQ(steps.at(2).stepsOrder, 2);

    // Removes both steps of task 7 and leaves the one belonging to task 8.
    test::waitFor(StepDatabase::deleteAll(7));
    EXPECT_EQ(test::waitFor(StepDatabase::getSteps()).size(), 1);
    EXPECT_TRUE(test::waitFor(StepDatabase::deleteItem(other)));
    EXPECT_TRUE(test::waitFor(StepDatabase::getSteps()).isEmpty());
}

TEST_F(AccessClassesTest, PerDayRowsKeepTheirStepLists) {
    TaskModel task = fullTask();
    task.id = test::waitFor(TaskDatabase::createTask(task));
    // The three cases are a list that is absent, one that is empty and one with entries. The first
    // two become indistinguishable once stored.
    const std::optional<QList<qint64>> cases[] = {std::nullopt, QList<qint64>{},
                                                  QList<qint64>{3, 5}};
    for (const auto& steps : cases) {
        TaskStatsModel row{.date = kMoment, .taskId = *task.id, .stepsDoneToday = steps};
        row.id = test::waitFor(TaskStatsDatabase::createTaskStats(row));
        const QList<TaskStatsModel> rows = test::waitFor(TaskStatsDatabase::getTaskStats(task));
        // An absent list is stored as the empty text and reads back as the empty list.
        TaskStatsModel expected = row;
        if (!expected.stepsDoneToday)
            expected.stepsDoneToday = QList<qint64>{};
        // The rows all share one task and one date, so the newest is found by being last in the
        // result.
        EXPECT_EQ(rows.last(), expected);
    }
    // The row with id 3 is the last one created by the loop. A piece that is not a number reads as
    // 0 and keeps its place, so '1,x,3' becomes 1, 0, 3 and the list stays three long.
    exec(db(), "UPDATE tasksStats SET stepsDoneToday = '1,x,3' WHERE id = 3");
    TaskStatsModel third = test::waitFor(TaskStatsDatabase::getTaskStats(task)).last();
    EXPECT_EQ(third.stepsDoneToday, (QList<qint64>{1, 0, 3}));

    // The model was read before this call and still says "false". The full update that follows
    // writes every field from the model, so it overwrites the mark set here.
    test::waitFor(TaskStatsDatabase::isDoneToday(third, "true"));
    third = third.copyWith({.stepsDoneToday = std::optional<QList<qint64>>(QList<qint64>{4})});
    EXPECT_EQ(test::waitFor(TaskStatsDatabase::updateTaskStats(third)), 1);
    third = test::waitFor(TaskStatsDatabase::getTaskStats(task)).last();
    EXPECT_EQ(third.isdoneToday, "false");  // the update rewrote it from the model
    EXPECT_EQ(third.stepsDoneToday, (QList<qint64>{4}));
    // A model without an id matches no row; that counts as zero changes and is not an error.
    EXPECT_EQ(test::waitFor(TaskStatsDatabase::updateTaskStats(TaskStatsModel{})), 0);

    EXPECT_TRUE(test::waitFor(TaskStatsDatabase::deleteAll(*task.id)));
    EXPECT_TRUE(test::waitFor(TaskStatsDatabase::getTaskStats(task)).isEmpty());
}

// The rows that may stand for a day: stored within a day of it (by the first ten
// characters), or with a date that does not read; each row's task is its place here.
TEST_F(AccessClassesTest, TheRowsAroundADayAreTheNearDaysAndTheUnreadableDates) {
    // Each date carries its expected answer for both days asked about. March 5 has all its
    // neighbours within the month, while the day after March 31 lies in April.
    struct Case {
        QVariant date;
        bool aroundMarch5;
        bool aroundMarch31;
    };
    const QList<Case> cases{
        {"2024-03-04T00:00:00.000", true, false},
        {"2024-03-05T23:59:59.999", true, false},
        {"2024-03-06", true, false},
        {"2024-03-069", true, false},
        {QString::fromUtf8("2024-03-06\u00e9"), true, false},
        {"2024-03-03T23:59:59.999", false, false},
        {"2024-03-07T00:00:00.000", false, false},
        {"2024-03-10T00:00:00.000", false, false},
        {"2024-03-30T08:00:00.000", false, true},
        {"2024-04-01T00:00:00.000", false, true},
        {"2024-03-99T00:00:00.000", false, false},  // between the near days, but none of them
        {"2024-04-02T00:00:00.000", false, false},
        {"2024-03-1", true, true},  // too short to read
        {"2024-03-0x", true, true},
        {QVariant(), true, true},
        {"", true, true},
        {"soon", true, true},
        {QByteArray("2024-03-05"), true, true},  // bytes: no pattern matches them
    };
    // The position in the list is stored as the task id, so a wrong result names the very case
    // that failed.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        exec(db(), "INSERT INTO tasksStats(date, taskId) VALUES(?, ?)", {cases[i].date, qint64(i)});
    }
    for (const bool march5 : {true, false}) {
        // The time of day must not shift the window. Even at 23:59 on March 31 the near days are
        // March 30, March 31 and April 1, so a row of April 2 stays out although it starts a
        // minute later.
        const DateTime day = march5 ? DateTime(2024, 3, 5, 12) : DateTime(2024, 3, 31, 23, 59);
        QList<qint64> expected;
        for (qsizetype i = 0; i < cases.size(); ++i) {
            if (march5 ? cases[i].aroundMarch5 : cases[i].aroundMarch31)
                expected.append(i);
        }
        QList<qint64> found;
        for (const TaskStatsModel& row : test::waitFor(TaskStatsDatabase::getStatsAround(day)))
            found.append(row.taskId);
        // The lists are compared in order, so the rows must also come back in the sequence in
        // which they were stored.
        EXPECT_EQ(found, expected) << (march5 ? "around March 5" : "around March 31");
    }
}

TEST_F(AccessClassesTest, ListsAndItemsRoundTrip) {
    // Every order field has its own value, so columns mixed up in either writing or reading would
    // break the comparison below.
    ListModel list{.title = "Shop",
                   .date = kMoment,
                   .favorite = 1,
                   .category = "c",
                   .order = 2,
                   .categoryOrder = 3,
                   .favoriteOrder = 4,
                   .insights = "buy less"};
    list.id = test::waitFor(ListDatabase::createList(list));
    ListModel second{.title = "Pack", .date = kMoment};
    second.id = test::waitFor(ListDatabase::createList(second));
    EXPECT_EQ(test::waitFor(ListDatabase::geLists()).first(), list);

    EXPECT_EQ(
        test::waitFor(ListDatabase::update(list.copyWith({.insights = std::optional<QString>()}))),
        1);
    // The updates are only started; the next read still comes after them.
    test::waitFor(ListDatabase::reorder({second, list}, "favoriteOrder"));
    QList<ListModel> lists = test::waitFor(ListDatabase::geLists());
    EXPECT_FALSE(lists.first().insights.has_value());
    // The list passed to reorder began with the second one, which gets 0, leaving 1 for this one.
    // The result itself keeps its sequence.
    EXPECT_EQ(lists.first().favoriteOrder, 1);
    EXPECT_EQ(lists.last().favoriteOrder, 0);
    // The id is a real column but not an order column, so it is refused like any other unsuitable
    // name.
    EXPECT_THROW(test::waitFor(ListDatabase::reorder(lists, "id")), std::invalid_argument);

    ListItemModel milk{.text = "milk", .time = kMoment, .isdone = true, .order = 0};
    ListItemModel eggs{.text = "eggs", .time = kMoment, .order = 1};
    // The owning list is given as an argument, as with the steps, and shows up in the model only
    // after reading.
    milk.id = test::waitFor(ListItemDatabase::createListItem(milk, *list.id));
    eggs.id = test::waitFor(ListItemDatabase::createListItem(eggs, *list.id));
    QList<ListItemModel> items = test::waitFor(ListItemDatabase::getListItems());
    EXPECT_EQ(items.first(), milk.copyWith({.listID = *list.id}));
    test::waitFor(ListItemDatabase::update(*eggs.id, "6 eggs"));
    test::waitFor(ListItemDatabase::isdone(*milk.id, "false"));
    test::waitFor(ListItemDatabase::reorder({eggs, milk}, *list.id));
    items = test::waitFor(ListItemDatabase::getListItems());
    // Milk is still returned first although its order is now 1: the items are not sorted by their
    // order when read.
    EXPECT_FALSE(items.first().isdone);
    EXPECT_EQ(items.first().order, 1);
    EXPECT_EQ(items.last().text, "6 eggs");
    EXPECT_TRUE(test::waitFor(ListItemDatabase::remove(*milk.id)));
    test::waitFor(ListItemDatabase::deleteAll(*list.id));
    EXPECT_TRUE(test::waitFor(ListItemDatabase::getListItems()).isEmpty());
    EXPECT_TRUE(test::waitFor(ListDatabase::deleteItem(*second.id)));
    EXPECT_EQ(test::waitFor(ListDatabase::geLists()).size(), 1);
}

TEST_F(AccessClassesTest, NotesUpdateOnlyTheirEditableColumns) {
    NoteModel note{.title = "Idea",
                   .delta = "[{\"insert\":\"x\\n\"}]",
                   .date = kMoment,
                   .category = "c",
                   .order = 3,
                   .favoriteOrder = 4,
                   .favorite = 1,
                   .canvaColor = "FF112233"};
    note.id = test::waitFor(NoteDatabase::createNote(note));
    EXPECT_EQ(test::waitFor(NoteDatabase::getNotes()).first(), note);
    // Four fields are changed here, the date on the next line included, but only the title and the
    // colour may reach the row. The new order 9 and the year 2030 must be ignored.
    NoteModel edited = note.copyWith({.title = "Plan", .order = 9, .canvaColor = ""});
    edited.date = DateTime(2030, 1, 1);
    test::waitFor(NoteDatabase::update(edited));
    const NoteModel stored = test::waitFor(NoteDatabase::getNotes()).first();
    EXPECT_EQ(stored.title, "Plan");
    // The empty colour is stored as an empty text, while canvas() treats it as having no colour at
    // all.
    EXPECT_EQ(stored.canvaColor, QString(""));
    EXPECT_FALSE(stored.canvas().has_value());
    EXPECT_EQ(stored.order, 3);
    EXPECT_EQ(stored.date, kMoment);

    NoteModel second{.title = "B", .date = kMoment};
    second.id = test::waitFor(NoteDatabase::createNote(second));
    // Positions are written by a call of their own, since a normal update leaves them alone. The
    // second note gets 0 and the first gets 1.
    test::waitFor(NoteDatabase::reorder({second, note}, "notesOrder"));
    const QList<NoteModel> notes = test::waitFor(NoteDatabase::getNotes());
    EXPECT_EQ(notes.at(0).order, 1);
    EXPECT_EQ(notes.at(1).order, 0);
    test::waitFor(NoteDatabase::remove(*note.id));
    EXPECT_EQ(test::waitFor(NoteDatabase::getNotes()).size(), 1);
}

TEST_F(AccessClassesTest, EventsRoundTrip) {
    EventsModel event{.title = "Birthday",
                      .startDate = DateTime(2024, 5, 1),
                      .endDate = DateTime(2024, 5, 2),
                      .startTime = "10:00",
                      .endTime = "11:00",
                      .eventType = EventType::birthday,
                      .calendarEventId = "device-1"};
    event.id = test::waitFor(EventsDatabase::createEvent(event));
    EXPECT_EQ(test::waitFor(EventsDatabase::getEvents()).first(), event);
    // Passing the empty optional unlinks the event from its calendar entry; leaving the field out
    // would have kept "device-1".
    const EventsModel moved = event.copyWith(
        {.endDate = DateTime(2024, 5, 3), .calendarEventId = std::optional<QString>()});
    EXPECT_EQ(test::waitFor(EventsDatabase::updateEvent(moved)), 1);
    EXPECT_EQ(test::waitFor(EventsDatabase::getEvents()).first(), moved);
    // Creating and updating may have raised the counter already, so only a rise from this value
    // shows that the removal asked for a refresh.
    const int before = refreshes;
    test::waitFor(EventsDatabase::remove(*event.id));
    EXPECT_GT(refreshes, before);
    EXPECT_TRUE(test::waitFor(EventsDatabase::getEvents()).isEmpty());
}

TEST_F(AccessClassesTest, CategoriesKeepThePlainDateFormAndTheirOrder) {
    CategoriesModel home{.name = "Home", .order = 1, .date = kMoment, .iconKey = "coffee"};
    CategoriesModel work{.name = "Work", .order = 0, .date = DateTime(2024, 1, 2, 3, 4, 5)};
    home.id = test::waitFor(CategoriesDatabase::createCategory(home));
    work.id = test::waitFor(CategoriesDatabase::createCategory(work));
    // Categories store the date with a space between day and time and all six fractional digits.
    // The text itself is checked, because a round trip would also succeed with another form.
    EXPECT_EQ(query(db(), "SELECT date FROM categories ORDER BY id").first().at(0).toString(),
              "2024-03-05 10:20:30.123456");
    // This row sets neither a date nor an icon, and reading fills in "default" for the icon. Its
    // order of 5 puts it behind the other two.
    exec(db(),
         "INSERT INTO categories(categoryID, name, categoriesOrdering) VALUES('x', 'Old', 5)");

    QList<CategoriesModel> categories = test::waitFor(CategoriesDatabase::getCategories());
    ASSERT_EQ(categories.size(), 3);
    // Unlike tasks and lists, categories come back sorted by their order: Work has 0 and precedes
    // Home with 1, although it was created later.
    EXPECT_EQ(categories.at(0), work);
    EXPECT_EQ(categories.at(1), home);
    EXPECT_EQ(categories.at(2).iconKey, "default");

    test::waitFor(CategoriesDatabase::update(home.copyWith({.name = "House", .iconKey = "pets"})));
    // The model for Home passed here was read before the renaming and still has the old name.
    // "House" survives below, so reorder writes the position and not the whole model.
    test::waitFor(
        CategoriesDatabase::reorder({categories.at(2), categories.at(1), categories.at(0)}));
    categories = test::waitFor(CategoriesDatabase::getCategories());
    EXPECT_EQ(categories.at(0).name, "Old");
    EXPECT_EQ(categories.at(1).name, "House");
    EXPECT_EQ(categories.at(1).iconKey, "pets");
    test::waitFor(CategoriesDatabase::remove(*work.id));
    EXPECT_EQ(test::waitFor(CategoriesDatabase::getCategories()).size(), 2);
}

TEST_F(AccessClassesTest, ThemesKeepTheirColoursAsArgb) {
    // The font colour is half transparent, so losing the alpha channel on the way would show.
    // fromRgba keeps alpha, whereas fromRgb would make the colour opaque.
    ThemeModel theme{.user = "u1",
                     .name = "Sea",
                     .primaryColor = QColor::fromRgba(0xFF4E5F8C),
                     .fontColor = QColor::fromRgba(0x80FFF9F1),
                     .background = QColor::fromRgba(0xFFFAF6F0),
                     .opacity = 0.5,
                     .order = 2,
                     .fontFamily = "Manrope",
                     .alternativeAppbar = true};
    theme.id = test::waitFor(ThemesDatabase::createTheme(theme));
    EXPECT_EQ(test::waitFor(ThemesDatabase::getThemes()).first(), theme);
    // With full alpha the value is 4283326348, above the largest signed 32-bit number 2147483647.
    // It has to be stored as a positive 64-bit integer; the flag is stored as 1.
    EXPECT_EQ(
        query(db(), "SELECT primaryColor, alternativeAppbar FROM themes").first().toMap(),
        (QVariantMap{{"primaryColor", qint64(0xFF4E5F8C)}, {"alternativeAppbar", qint64(1)}}));

    ThemeModel other{
        .name = "Sand", .primaryColor = Qt::black, .fontColor = Qt::white, .background = Qt::white};
    other.id = test::waitFor(ThemesDatabase::createTheme(other));
    theme.name = "Ocean";
    theme.alternativeAppbar = false;
    test::waitFor(ThemesDatabase::updateTheme(theme));
    // The theme moves from order 2 to 1, its place in this list. It is still returned first, ahead
    // of the one with order 0, so themes are not sorted when read.
    test::waitFor(ThemesDatabase::reorder({other, theme}));
    const QList<ThemeModel> themes = test::waitFor(ThemesDatabase::getThemes());
    EXPECT_EQ(themes.first().name, "Ocean");
    EXPECT_FALSE(themes.first().alternativeAppbar);
    EXPECT_EQ(themes.first().order, 1);
    test::waitFor(ThemesDatabase::deleteItem(*other.id));
    EXPECT_EQ(test::waitFor(ThemesDatabase::getThemes()).size(), 1);
}

}  // namespace
}  // namespace brevola
