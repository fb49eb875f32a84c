/*
 * Checks what tapping a notification does: a payload opens a section of the app, and an action id
 * completes or deletes a task. The fixture sends each tap through the handler, with a navigation
 * that records what was opened and a fake task owner, while task rows and per-day rows go to the
 * database. An action goes through the owner when it holds the task and straight to the database
 * when it does not. The last test puts the tasks notifier in the fake owner's place.
 */
#include "notifications_fixture.h"
#include "tests/app/notifiers/recording_services.h"

#include "platform/database/sql_database_factory.h"
#include "services/database/database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/notification_taps.h"
#include "services/preferences/preference_keys.h"
#include "services/review_service.h"
#include "support/app_folders_fixture.h"
#include "support/scoped_time_zone.h"
#include "support/wait_until.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <gtest/gtest.h>

using namespace brevola;

namespace {

// Action ids come in two forms: a short one that carries the task id, such as "c42", and a long
// one, such as "complete_task", that takes it from taskID in the payload, as a number or a numeric
// string.
TEST(ParseTaskActionTest, ActionIdsAndTheirTaskIds) {
    struct Case {
        std::optional<QString> action;
        std::optional<QString> payload;
        std::optional<TaskAction> expected;
    };
    // The arguments are the complete flag, the delete flag and the task id.
    const auto act = [](bool c, bool d, std::optional<qint64> id) {
        return std::optional(TaskAction{c, d, id});
    };
    // The long names also begin with c or d, so reading them by that letter alone would lose the
    // payload's id. A lone "d" is no action, but "cx" is a completion without an id, as is a long
    // name whose payload is missing or unreadable. A payload without an action id never makes an
    // action.
    const QList<Case> cases = {
        {std::nullopt, QStringLiteral(R"({"taskID":3})"), std::nullopt},
        {QStringLiteral("c42"), std::nullopt, act(true, false, 42)},
        {QStringLiteral("d7"), std::nullopt, act(false, true, 7)},
        {QStringLiteral("d"), std::nullopt, std::nullopt},
        {QStringLiteral("cx"), std::nullopt, act(true, false, std::nullopt)},
        {QStringLiteral("complete_task"), QStringLiteral(R"({"taskID":"42"})"),
         act(true, false, 42)},
        {QStringLiteral("delete_task"), QStringLiteral(R"({"taskID":9})"), act(false, true, 9)},
        {QStringLiteral("complete_task"), QStringLiteral(R"({"taskID":"x"})"),
         act(true, false, std::nullopt)},
        {QStringLiteral("complete_task"), QStringLiteral("not json"),
         act(true, false, std::nullopt)},
        {QStringLiteral("complete_task"), std::nullopt, act(true, false, std::nullopt)},
        {QStringLiteral("snooze"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTaskAction(c.action, c.payload), c.expected)
            << c.action.value_or(QStringLiteral("<none>")).toStdString();
    }
}

// Writes each call as one line of text, with "-" for a missing id, so a test compares both the
// target and the number of calls at once.
class RecordingNavigation : public NotificationNavigation {
public:
    bool hasNavigator() const override { return mounted; }
    void openTasks(std::optional<qint64> id) override {
        opened.append(QStringLiteral("tasks ") + (id ? QString::number(*id) : QStringLiteral("-")));
    }
    void openNotes() override { opened.append(QStringLiteral("notes")); }
    void openLists(std::optional<qint64> id) override {
        opened.append(QStringLiteral("lists ") + (id ? QString::number(*id) : QStringLiteral("-")));
    }
    void openEvents() override { opened.append(QStringLiteral("events")); }
    void openSharedItems() override { opened.append(QStringLiteral("shared")); }
    void openSharedNote(CollaborateModel item) override {
        opened.append(QStringLiteral("shared note ") + item.id.value_or(QString()));
    }
    void openSharedDetail(CollaborateModel item) override {
        opened.append(QStringLiteral("shared detail ") + item.id.value_or(QString()));
    }
    bool mounted = true;
    QStringList opened;
};

// Holds the tasks the UI is taken to have loaded. Each kind of change goes to its own list, so a
// test can tell which route was used; tasks itself is never altered, so a later lookup still
// returns the task as it was set.
class FakeTaskOwner : public NotificationTaskOwner {
public:
    std::optional<TaskModel> taskById(qint64 id) const override {
        for (const auto& t : tasks) {
            if (t.id == id)
                return t;
        }
        return std::nullopt;
    }
    QCoro::Task<void> updateTask(TaskModel task) override {
        updated.append(task);
        co_return;
    }
    void updateInMemory(TaskModel task) override { inMemory.append(task); }
    QCoro::Task<void> deleteTaskNow(TaskModel task) override {
        deleted.append(task);
        co_return;
    }
    QList<TaskModel> tasks, updated, inMemory, deleted;
};

class NotificationTapsTest : public test::NotificationsTest {
protected:
    void SetUp() override {
        NotificationsTest::SetUp();
        test::waitFor(initDatabaseFactory());
        review = std::make_shared<ReviewService>(ReviewService::Options{.prefs = [this] {
            return prefs;
        }});
        taps = std::make_shared<NotificationTaps>(
            NotificationTaps::Options{.review = [this] { return review; },
                                      .readCollaboration =
                                          [this](QString id) {
                                              return readDocument(id);
                                          }});
        taps->setNavigation(navigation);
        taps->setTaskOwner(owner);
    }
    // Closes the database while the folder members still exist, since they are destroyed only
    // after TearDown. The databases path is static, so it is cleared here to keep it from reaching
    // the next test.
    void TearDown() override {
        test::waitFor(closeDatabase());
        SqlDatabaseFactory::setDatabasesPath({});
        NotificationsTest::TearDown();
    }
    // Covers the three outcomes of a read: "broken" throws, "n1" yields a note, and other ids
    // yield nothing. The id is taken by value so that the coroutine owns its copy.
    QCoro::Task<std::optional<QVariantMap>> readDocument(QString id) {
        if (id == QLatin1String("broken")) {
            throw std::runtime_error("offline");
        }
        if (id == QLatin1String("n1")) {
            co_return QVariantMap{{QStringLiteral("type"), QStringLiteral("note")},
                                  {QStringLiteral("title"), QStringLiteral("Shared")}};
        }
        co_return std::nullopt;
    }
    void tap(std::optional<QString> action, std::optional<QString> payload) {
        test::waitFor(taps->handleTap({1, std::move(action), std::move(payload)}));
    }
    // A counter that was never written reads as 0.
    qint64 completions() const { return prefs->getInt(prefkeys::reviewCompletions).value_or(0); }

    test::ScopedTimeZone zone{"Europe/Berlin"};
    test::ScopedAppFolders folders;
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<FakeTaskOwner> owner = std::make_shared<FakeTaskOwner>();
    std::shared_ptr<ReviewService> review;
    std::shared_ptr<NotificationTaps> taps;
};

TEST_F(NotificationTapsTest, APayloadOpensTheSectionOfItsRecord) {
    struct Case {
        std::optional<QString> action;
        QString payload;
        QStringList opened;
    };
    // The index may be a number or a string: 0 opens tasks, 1 notes, 2 lists, 3 events. A missing
    // index counts as 0, while an unknown one such as "9" opens nothing. An empty id counts as
    // none. Text that is not a JSON object opens the shared items, and so does a collaborate_id
    // that is empty, not found or fails to load; an empty payload opens nothing.
    const QList<Case> cases = {
        {std::nullopt, QStringLiteral(R"({"index":"2","listID":7})"), {QStringLiteral("lists 7")}},
        {std::nullopt, QStringLiteral(R"({"index":1})"), {QStringLiteral("notes")}},
        {std::nullopt,
         QStringLiteral(R"({"taskID":"","listID":"","index":"3"})"),
         {QStringLiteral("events")}},
        {std::nullopt,
         QStringLiteral(R"({"taskID":12,"listID":"","index":"0"})"),
         {QStringLiteral("tasks 12")}},
        {std::nullopt, QStringLiteral(R"({})"), {QStringLiteral("tasks -")}},
        {std::nullopt, QStringLiteral(R"({"index":"9"})"), {}},
        {std::nullopt, QStringLiteral("not json"), {QStringLiteral("shared")}},
        {std::nullopt, QStringLiteral("[1,2]"), {QStringLiteral("shared")}},
        {std::nullopt, QStringLiteral(R"({"collaborate_id":""})"), {QStringLiteral("shared")}},
        {std::nullopt, QStringLiteral(R"({"collaborate_id":"gone"})"), {QStringLiteral("shared")}},
        {std::nullopt,
         QStringLiteral(R"({"collaborate_id":"broken"})"),
         {QStringLiteral("shared")}},
        {std::nullopt,
         QStringLiteral(R"({"collaborate_id":"n1"})"),
         {QStringLiteral("shared note n1")}},
        // An action without a task id is no action: the payload decides.
        {QStringLiteral("cx"), QStringLiteral(R"({"index":1})"), {QStringLiteral("notes")}},
        {QStringLiteral("default"), QStringLiteral(R"({"index":1})"), {QStringLiteral("notes")}},
        {std::nullopt, QString(), {}},
    };
    for (const Case& c : cases) {
        // The cases share one navigation, so earlier entries would otherwise show up in this
        // comparison.
        navigation->opened.clear();
        tap(c.action, c.payload);
        EXPECT_EQ(navigation->opened, c.opened) << c.payload.toStdString();
    }
}

// Covers an ordinary section and the fallback to the shared items, since both must be dropped when
// there is nowhere to show them.
TEST_F(NotificationTapsTest, NothingIsPushedWithoutANavigator) {
    navigation->mounted = false;
    tap(std::nullopt, QStringLiteral(R"({"index":1})"));
    tap(std::nullopt, QStringLiteral("not json"));
    EXPECT_TRUE(navigation->opened.isEmpty());
}

TEST_F(NotificationTapsTest, OpeningATaskReminderIsNotedForTheReviewPrompt) {
    tap(std::nullopt, QStringLiteral(R"({"taskID":3,"listID":"","index":"0"})"));
    // Polled for up to two seconds, so the test does not depend on the mark being written before
    // the tap's own task ends.
    EXPECT_TRUE(test::waitUntil(
        [&] { return prefs->containsKey(prefkeys::reviewReminderOpenedAt); }, 2000));
}

TEST_F(NotificationTapsTest, CompletingGoesThroughTheTasksNotifierWhileTheUiHoldsTheTask) {
    // Exists only in the fake owner, not in the database, so the completion has to be found and
    // passed on there.
    owner->tasks = {TaskModel{.id = 42, .title = QStringLiteral("plain")}};
    tap(QStringLiteral("c42"), std::nullopt);
    ASSERT_EQ(owner->updated.size(), 1);
    EXPECT_EQ(owner->updated[0].isdone, QStringLiteral("true"));
    EXPECT_TRUE(test::waitUntil([&] { return completions() == 1; }, 2000));
}

TEST_F(NotificationTapsTest, CompletingARepeatingTaskMarksTodayAndArmsTheNextDay) {
    // At 08:00 the 09:00 occurrence of the same day is still ahead, so a reminder armed for the
    // 5th shows that completing skips today.
    time.clock().set(DateTime(2024, 3, 4, 8));
    TaskModel task{.firestoreID = QStringLiteral("rep"),
                   .title = QStringLiteral("Stretch"),
                   .date = DateTime(2024, 3, 1),
                   .repeatPattern = QStringLiteral("R1;f=D;t=09:00")};
    // The row comes first because the owner's copy, the payload and the action id below all need
    // the id that the database assigns.
    task.id = test::waitFor(TaskDatabase::createTask(task));
    owner->tasks = {task};

    tap(QStringLiteral("complete_task"), QStringLiteral(R"({"taskID":"%1"})").arg(*task.id));
    const auto rows = test::waitFor(TaskStatsDatabase::getTaskStats(task));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].isdoneToday, QStringLiteral("true"));
    // Only the copy in memory turns done. Going through updateTask would hand on the whole task as
    // done, though it is finished for today only.
    ASSERT_EQ(owner->inMemory.size(), 1);
    EXPECT_EQ(owner->inMemory[0].isdone, QStringLiteral("true"));
    EXPECT_TRUE(owner->updated.isEmpty());
    const auto stored = test::waitFor(NotificationTaps::loadTask(*task.id));
    EXPECT_EQ(stored->isdone, QStringLiteral("false"));  // the per-day row holds today's state
    ASSERT_EQ(platform->pending.size(), 1);
    // Microseconds are divided down to the whole seconds the platform request uses.
    EXPECT_EQ(platform->pending[0].fireAtSecsSinceEpoch,
              DateTime(2024, 3, 5, 9).microsecondsSinceEpoch() / 1'000'000);

    // A second completion the same day updates that row rather than adding one.
    tap(QStringLiteral("c%1").arg(*task.id), std::nullopt);
    EXPECT_EQ(test::waitFor(TaskStatsDatabase::getTaskStats(task)).size(), 1);
}

// The fake owner holds no tasks here, so both actions fall through to the database. An error in
// the handler would surface through the wait in tap, so ids without a row, such as 999, must pass
// quietly and leave the one stored task in place.
TEST_F(NotificationTapsTest, WithoutTheUiTheDatabaseIsWrittenAndAMissingTaskIsNoError) {
    navigation->mounted = false;
    TaskModel task{.title = QStringLiteral("plain")};
    task.id = test::waitFor(TaskDatabase::createTask(task));
    tap(QStringLiteral("c%1").arg(*task.id), std::nullopt);
    EXPECT_EQ(test::waitFor(NotificationTaps::loadTask(*task.id))->isdone, QStringLiteral("true"));

    tap(QStringLiteral("c999"), std::nullopt);
    tap(QStringLiteral("d999"), std::nullopt);
    EXPECT_EQ(test::waitFor(TaskDatabase::getTasks()).size(), 1);
}

TEST_F(NotificationTapsTest, DeletingUsesTheNotifierElseRemovesTheRowsAndTheReminder) {
    owner->tasks = {TaskModel{.id = 5, .title = QStringLiteral("held")}};
    tap(QStringLiteral("d5"), std::nullopt);
    ASSERT_EQ(owner->deleted.size(), 1);

    TaskModel stored{.firestoreID = QStringLiteral("del"), .title = QStringLiteral("stored")};
    stored.id = test::waitFor(TaskDatabase::createTask(stored));
    // Arms a reminder under the task's firestoreID first, so the empty pending list below proves a
    // removal and not merely that nothing was ever armed.
    test::waitFor(service->scheduleFor(DateTime::now() + std::chrono::hours(1), stored.firestoreID,
                                       taskPayload(stored), stored.title));
    tap(QStringLiteral("delete_task"), QStringLiteral(R"({"taskID":%1})").arg(*stored.id));
    EXPECT_FALSE(test::waitFor(NotificationTaps::loadTask(*stored.id)).has_value());
    EXPECT_TRUE(platform->pending.isEmpty());
    EXPECT_EQ(service->storedReminderId(stored.firestoreID), std::nullopt);
}

// The tasks notifier is the owner the task actions go through while the UI runs: the state
// shows the change at once and the row holds it.
TEST_F(NotificationTapsTest, TheTasksNotifierOwnsTheTaskActions) {
    auto context = std::make_shared<NotifierContext>();
    context->services = std::make_shared<test::RecordingServices>();
    context->prefs = prefs;
    TasksNotifier tasks(context);
    // Shares ownership with an empty pointer, so the handler can reach the local notifier but will
    // never delete it.
    taps->setTaskOwner(std::shared_ptr<NotificationTaskOwner>(std::shared_ptr<void>(), &tasks));
    const qint64 done = test::waitFor(tasks.addTask(TaskModel{.title = QStringLiteral("done")}));
    const qint64 gone = test::waitFor(tasks.addTask(TaskModel{.title = QStringLiteral("gone")}));

    tap(QStringLiteral("c%1").arg(done), std::nullopt);
    EXPECT_EQ(tasks.taskById(done)->isdone, QStringLiteral("true"));
    // The state was checked just above; this reads the row, because a change kept only in memory
    // would be lost on restart.
    EXPECT_EQ(test::waitFor(NotificationTaps::loadTask(done))->isdone, QStringLiteral("true"));

    tap(QStringLiteral("delete_task"), QStringLiteral(R"({"taskID":%1})").arg(gone));
    EXPECT_FALSE(tasks.taskById(gone).has_value());
    EXPECT_FALSE(test::waitFor(NotificationTaps::loadTask(gone)).has_value());
    EXPECT_EQ(tasks.state().size(), 1);
    // The handler is a fixture member and outlives the local notifier, and its pointer does not
    // keep that alive, so it is detached before the notifier goes out of scope.
    taps->setTaskOwner(nullptr);
}

}  // namespace
