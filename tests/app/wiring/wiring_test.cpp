/*
 * Checks that actions in one part of the assembled program reach the others: records arm and
 * cancel reminders, reach the device calendar, and drive review prompts, analytics and widget
 * refreshes. A test usually calls start(), acts through the scope's notifiers, the root or a
 * widget, then reads the recorders, the preferences or the database. Much of the work goes on
 * after the awaited call has returned, so results are polled with eventually(). Where a delay
 * matters, advance() moves the fake clock past it.
 */
#include "tests/app/wiring/wiring_fixture.h"

#include "models/categories_model.h"
#include "models/category_defaults_model.h"
#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/task_database.h"
#include "services/database/widget_refresh_hook.h"
#include "services/home_widget/update_app_widget.h"
#include "services/images/image_storage.h"
#include "services/notification_payload.h"
#include "services/preferences/preference_keys.h"
#include "shell/navigator.h"
#include "shell/route.h"
#include "tests/support/wait_for.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/events_notifier.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/quick_add/quick_add_bar.h"
#include "views/task_list/task_item_delegate.h"
#include "widgets/generic_dialog.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brevola;

namespace {

class WiringTest : public test::WiringTest {
protected:
    // The task is dated 1 March, before the fake today, so its next occurrence has to be worked
    // out from the clock: at 08:00 on 4 March that is 09:00 the same day.
    static TaskModel dailyAtNine(QString key) {
        TaskModel task;
        task.firestoreID = std::move(key);
        task.title = QStringLiteral("Stretch");
        task.date = DateTime(2024, 3, 1, 7);
        task.isdone = QStringLiteral("false");
        task.repeatPattern = QStringLiteral("R1;f=D;t=09:00");
        return task;
    }
    // Reads the first column of the first row, so the query must return at least one row, as
    // count(*) does.
    qint64 count(const QString& sql) { return query(db(), sql).first().at(0).toLongLong(); }
    // Whole seconds, the unit of the fake's fireAtSecsSinceEpoch.
    static qint64 secs(const DateTime& t) { return t.microsecondsSinceEpoch() / 1'000'000; }
    // A reminder in an hour for a record key, as the editors arm one.
    void armReminder(const QString& key) {
        // An hour ahead keeps the reminder pending while a test moves the clock by a few seconds.
        test::waitFor(NotificationsService::instance().scheduleFor(
            DateTime::now().add(std::chrono::hours(1)), key, notePayload(), QStringLiteral("r")));
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(hasKey(prefkeys::reminderId(key)));
    }
    // Searches by the id computed from the key, not by the one stored in the preferences, so a
    // reminder under an older stored id is not found here.
    bool armedFor(const QString& key) const {
        const int id = NotificationsService::reminderIdFor(key);
        return std::any_of(notifications->pending.cbegin(), notifications->pending.cend(),
                           [id](const PendingNotification& p) { return p.request.id == id; });
    }
    // Gives one "moment/detail" entry for each review prompt event, in order. The detail is the
    // reason if the event has one, and otherwise the platform: "listDone/backgrounded" against
    // "allDoneToday/windows".
    QStringList reviewMoments() const {
        QStringList out;
        for (const AnalyticsService::Event& e : events) {
            if (e.name == QLatin1String("review_prompt"))
                out << e.parameters.value(QStringLiteral("moment")).toString() + QLatin1Char('/') +
                           e.parameters
                               .value(QStringLiteral("reason"),
                                      e.parameters.value(QStringLiteral("platform")))
                               .toString();
        }
        return out;
    }
};

TEST_F(WiringTest, ALoadArmsTheNextRepeatAndRearmsAfterItFired) {
    // Written straight to the database before the program exists, so no notifier sees it being
    // added and only a load can arm it.
    test::waitFor(TaskDatabase::createTask(dailyAtNine(QStringLiteral("daily"))));
    AppScope& scope = start();  // the home frame loads the tasks
    ASSERT_TRUE(eventually([&] { return notifications->pending.size() == 1; }));
    EXPECT_EQ(notifications->pending.last().fireAtSecsSinceEpoch, secs(DateTime(2024, 3, 4, 9)));
    // Polled separately, because the key may be stored after the notification has become pending.
    EXPECT_TRUE(eventually([&] { return hasKey(prefkeys::repeatArmed(QStringLiteral("daily"))); }));

    // It fired; the next start (a later load) arms tomorrow's.
    notifications->pending.clear();
    // At 10:00 today's 09:00 is past, so the next occurrence is 09:00 on 5 March. The key stored
    // by the first arming is still there and must not hold the new one back.
    time.clock().set(DateTime(2024, 3, 4, 10));
    test::waitFor(scope.tasks().loadTasks());
    ASSERT_TRUE(eventually([&] { return notifications->pending.size() == 1; }));
    EXPECT_EQ(notifications->pending.last().fireAtSecsSinceEpoch, secs(DateTime(2024, 3, 5, 9)));
}

TEST_F(WiringTest, ADeletionCancelsItsReminderOnceItsUndoWindowEnds) {
    AppScope& scope = start();
    test::waitFor(scope.tasks().addTask(dailyAtNine(QStringLiteral("task-key"))));
    // The deletion below is given the record as the notifier holds it, not the value passed to
    // addTask.
    const TaskModel task = scope.tasks().state().last();
    test::waitFor(scope.tasks().loadTasks());  // arms the repeat
    ASSERT_TRUE(
        eventually([&] { return hasKey(prefkeys::repeatArmed(QStringLiteral("task-key"))); }));
    ListModel newList;
    newList.firestoreID = QStringLiteral("list-key");
    test::waitFor(scope.lists().addList(newList));
    const ListModel list = scope.lists().state().last();
    test::waitFor(scope.notes().addNote(NoteModel{.firestoreID = QStringLiteral("note-key")}));
    const NoteModel note = scope.notes().state().last();
    // The task got its reminder through its repeat. The list and the note get theirs directly, so
    // both kinds of stored key are covered by the check at the end.
    for (const char* key : {"list-key", "note-key"}) armReminder(QString::fromLatin1(key));

    test::waitFor(scope.tasks().deleteTask(task, TasksNotifier::Deletion::withUndo));
    scope.lists().deleteList(list);
    scope.notes().deleteNote(note);
    settle();
    // Shows that the delete call alone cancels nothing, so the cancellation seen later belongs to
    // the end of the window.
    EXPECT_TRUE(armedFor(QStringLiteral("note-key"))) << "still inside its undo window";
    // Five seconds of fake time end the undo window. The flush then waits for the deletions, so
    // the checks do not race with them.
    advance(5000);
    test::waitFor(scope.flushPendingDeletes());
    for (const char* raw : {"task-key", "list-key", "note-key"}) {
        const QString key = QString::fromLatin1(raw);
        // The pending notification and both stored keys must go. A key left behind would still
        // claim a reminder for a deleted record.
        EXPECT_TRUE(eventually([&] {
            return !armedFor(key) && !hasKey(prefkeys::reminderId(key)) &&
                   !hasKey(prefkeys::repeatArmed(key));
        })) << raw
            << " armed " << armedFor(key) << ", id kept " << hasKey(prefkeys::reminderId(key))
            << ", repeat kept " << hasKey(prefkeys::repeatArmed(key));
    }
}

// Record keys come from other devices too: a deletion reads the older bare form of its
// reminder id, and never removes a preference of the program's own.
TEST_F(WiringTest, ADeletionTouchesOnlyItsOwnReminderKeys) {
    AppScope& scope = start();
    // The older form keeps the reminder id directly under the record key, with no prefix. The
    // deletion has to read 4242 from here to know what to cancel.
    test::waitFor(prefs->setInt(QStringLiteral("older-key"), 4242));
    // The colour is an integer, just like an older reminder id, so the value's type cannot tell
    // the two apart. The locale covers a text value under a colliding key.
    test::waitFor(prefs->setInt(QLatin1String(prefkeys::primaryColor), 0xFF112233));
    test::waitFor(prefs->setString(QLatin1String(prefkeys::locale), QStringLiteral("de")));
    for (const char* key : {"older-key", "primaryColor", "locale"}) {
        test::waitFor(scope.notes().addNote(NoteModel{.firestoreID = QString::fromLatin1(key)}));
        scope.notes().deleteNote(scope.notes().state().last());
        ListModel list;
        list.firestoreID = QString::fromLatin1(key);
        test::waitFor(scope.lists().addList(list));
        scope.lists().deleteList(scope.lists().state().last());
    }
    TaskModel task;
    task.firestoreID = QLatin1String(prefkeys::primaryColor);
    test::waitFor(scope.tasks().addTask(task));
    test::waitFor(scope.tasks().deleteTask(scope.tasks().state().last()));
    // Completes the deletions without moving the clock through their undo windows.
    test::waitFor(scope.flushPendingDeletes());
    settle();
    EXPECT_TRUE(eventually([&] { return !hasKey(QStringLiteral("older-key")); }));
    EXPECT_TRUE(notifications->cancelled.contains(4242));
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty. The
    // deletions really ran, and the preferences below did not survive merely because nothing
    // happened.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM lists")) +
                  count(QStringLiteral("SELECT count(*) FROM notes")) +
                  count(QStringLiteral("SELECT count(*) FROM tasks")),
              0);
    EXPECT_EQ(prefs->getInt(QLatin1String(prefkeys::primaryColor)), 0xFF112233);
    EXPECT_EQ(prefs->getString(QLatin1String(prefkeys::locale)), QStringLiteral("de"));
}

TEST_F(WiringTest, TheRowShowsTheBellOfAReminderTheProgramArmed) {
    start();
    TaskModel task;
    task.firestoreID = QStringLiteral("belled");
    task.tobedone = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Built before the reminder is armed, so the second answer shows that the delegate looks at
    // the preferences on each call and does not keep what it found at first.
    TaskItemDelegate delegate(nullptr, nullptr, prefs);
    EXPECT_FALSE(delegate.showsAlarm(task));
    armReminder(task.firestoreID);
    EXPECT_TRUE(delegate.showsAlarm(task));
}

TEST_F(WiringTest, QuickAddArmsTheDefaultReminderAndCountsTheBurstOnce) {
    AppScope& scope = start();
    // These defaults and the default category give a task typed without further choices a reminder
    // 30 minutes ahead, at 08:30 on the fake clock.
    CategoryDefaultsModel defaults;
    defaults.notificationsOn = true;
    defaults.defaultReminderMinutes = 30;
    test::waitFor(scope.categoryDefaults().setFor(QStringLiteral("work"), defaults));
    test::waitFor(scope.defaultCategory().set(QStringLiteral("work")));
    CategoriesModel work;
    work.categoryID = QStringLiteral("work");
    test::waitFor(scope.categories().addCategory(work));

    QWidget window;
    window.resize(600, 200);
    auto* bar = new QuickAddBar(&scope, &window);
    // A second field to take the focus, which is what ends a burst of adding.
    auto* other = new QLineEdit(&window);
    bar->resize(600, 120);
    other->move(0, 150);
    window.show();
    // A widget receives keyboard focus only in the active window, so the focus changes below
    // depend on this.
    QApplication::setActiveWindow(&window);
    bar->field()->setFocus();
    for (const char* title : {"first", "second"}) {
        bar->field()->setText(QString::fromLatin1(title));
        bar->addTask();
        settle();
    }
    ASSERT_TRUE(eventually([&] { return scope.tasks().state().size() == 2; }));
    const QList<TaskModel> added = scope.tasks().state();
    for (const TaskModel& t : added) {
        // Arming continues after the add, so both halves are polled: the pending notification, and
        // the stored id that a later cancellation reads.
        EXPECT_TRUE(eventually([&] {
            return armedFor(t.firestoreID) &&
                   NotificationsService::instance().storedReminderId(t.firestoreID) ==
                       NotificationsService::reminderIdFor(t.firestoreID);
        })) << t.title.toStdString();
    }
    // The clock has not moved since 08:00, so the 30 minute default gives 08:30.
    EXPECT_EQ(notifications->pending.last().fireAtSecsSinceEpoch,
              secs(DateTime(2024, 3, 4, 8, 30)));

    // Taken before the focus moves, so the two tasks added above should raise it by exactly 2.
    const qint64 before = prefs->reviewCounter();
    bar->field()->setFocus();  // still typing
    settle();
    // Leaving the bar reports both adds together.
    other->setFocus();
    EXPECT_TRUE(eventually([&] { return prefs->reviewCounter() == before + 2; }));
    settle();
    // The wait above stops as soon as the count is reached. Settling and comparing again catches a
    // second report that would push it further.
    EXPECT_EQ(prefs->reviewCounter(), before + 2) << "one report for the burst";
}

TEST_F(WiringTest, TheRootsLocalOnlyNoticeOpensTheLocalOnlyChoice) {
    AppScope& scope = start();
    // Stops here if the page was not wired, since the test calls it below.
    ASSERT_TRUE(scope.pages().localOnlyChoice);
    Navigator* nav = app.root->navigator();
    const int routes = nav->count();
    scope.pages().localOnlyChoice(nav);
    settle();
    ASSERT_EQ(nav->count(), routes + 1);
    EXPECT_EQ(nav->topRoute()->kind(), RouteKind::dialog);
    // The route's page may be the dialog itself or a widget that contains it; either will do.
    EXPECT_TRUE(qobject_cast<GenericDialog*>(nav->top()) ||
                nav->top()->findChild<GenericDialog*>());
}

TEST_F(WiringTest, TheReviewServiceSeesCompletionsResumesAndTheTasksOnScreen) {
    AppScope& scope = start();
    // Gives the new preferences a history of active days and completions, so that the prompts
    // below are not judged as those of a fresh install.
    test::waitFor(prefs->setInt(QLatin1String(prefkeys::reviewActiveDays), 5));
    test::waitFor(prefs->setInt(QLatin1String(prefkeys::reviewCompletions), 5));

    // A resume records the day.
    app.root->lifecycle().report(AppLifecycleState::paused);
    settle();
    // Removes the day noted earlier, so the value checked below can come only from the resume.
    test::waitFor(prefs->remove(QLatin1String(prefkeys::reviewLastActiveDay)));
    app.root->lifecycle().report(AppLifecycleState::resumed);
    settle();
    EXPECT_EQ(prefs->getString(QLatin1String(prefkeys::reviewLastActiveDay)),
              QStringLiteral("2024-03-04"));

    // Checking off the last of three items of a list while the window is away.
    const qint64 list = test::waitFor(ListDatabase::createList(ListModel{}));
    for (const char* text : {"a", "b", "c"}) {
        ListItemModel item;
        item.text = QString::fromLatin1(text);
        // Items a and b are done and c is not, so completing c finishes the list. The string_view
        // makes this a comparison of text and not of pointers.
        item.isdone = std::string_view(text) != "c";
        test::waitFor(ListItemDatabase::createListItem(item, list));
    }
    // The items were written to the database directly, so the notifier has to load them before it
    // can complete one.
    test::waitFor(scope.listItems().loadlistItems());
    app.root->lifecycle().report(AppLifecycleState::paused);
    settle();
    scope.listItems().completeListStep(scope.listItems().state().last());
    // Waits until the service has taken up the moment. Advancing the clock sooner could pass
    // before its timer exists.
    ASSERT_TRUE(eventually([&] { return ReviewService::instance().isBusy(); }));
    advance(1600);
    // The moment was noticed but refused because the window was away. The entry carries that
    // reason in place of a platform.
    EXPECT_EQ(reviewMoments(), (QStringList{QStringLiteral("listDone/backgrounded")}));

    // Back in front, every task due today done: the review is asked for.
    app.root->lifecycle().report(AppLifecycleState::resumed);
    settle();
    for (const char* title : {"one", "two"}) {
        // Due on the fake today, day first, and already done when added. No completion happens
        // through the notifier, so the service is told of one by hand below.
        TaskModel t;
        t.title = QString::fromLatin1(title);
        t.tobedone = QStringLiteral("04/03/2024");
        t.isdone = QStringLiteral("true");
        test::waitFor(scope.tasks().addTask(t));
    }
    test::waitFor(ReviewService::instance().onTaskCompleted(scope.tasks().state().last()));
    ASSERT_TRUE(ReviewService::instance().isBusy());
    advance(1600);
    // Only the last entry is compared, since the refused prompt is still in the list. With no
    // reason given, the platform fills the second half.
    EXPECT_EQ(reviewMoments().last(), QStringLiteral("allDoneToday/windows"));
    // The total for the whole test: the refused moment asked for nothing.
    EXPECT_EQ(review->requests, 1);
}

TEST_F(WiringTest, EventsAndDatedTasksReachTheDeviceCalendar) {
    AppScope& scope = start();
    // Switched on after start(), so the running program has to notice the settings without a
    // restart.
    test::waitFor(prefs->setBoolValue(QLatin1String(prefkeys::syncToCalendar), true));
    test::waitFor(prefs->setString(QLatin1String(prefkeys::syncCalendarId), QStringLiteral("cal")));
    TaskModel task;
    task.title = QStringLiteral("dentist");
    task.tobedone = QStringLiteral("05/03/2024");
    test::waitFor(scope.tasks().addTask(task));
    EventsModel event;
    event.title = QStringLiteral("party");
    event.startDate = DateTime(2024, 3, 6, 18);
    event.endDate = DateTime(2024, 3, 6, 20);
    test::waitFor(scope.events().addEvent(event));
    // The calendar's ids are written to the records, then shown, after the adds returned.
    ASSERT_TRUE(eventually([&] {
        // The recorder numbers its writes, so the task added first gets "ev-1" and the event
        // "ev-2".
        return scope.tasks().state().last().calendarEventId == QStringLiteral("ev-1") &&
               scope.events().state().last().calendarEventId == QStringLiteral("ev-2");
    }));
    // Storing the returned ids in the records must not write them to the calendar again, which
    // would make this more than 2.
    EXPECT_EQ(calendar->written.size(), 2);
    test::waitFor(scope.events().deleteEvent(scope.events().state().last()));
    ASSERT_TRUE(eventually([&] { return !calendar->deleted.isEmpty(); }));
    // The calendar comes from the preference set above and the event id from the record, which
    // shows that the id was kept and used.
    EXPECT_EQ(calendar->deleted, (QStringList{QStringLiteral("cal/ev-2")}));
}

TEST_F(WiringTest, TheFirstRunPagesStartTheOnboardingAndTheFirstItemIsLoggedOnce) {
    // Has to come before start(), because the first page is chosen while the program is being put
    // together.
    test::waitFor(prefs->remove(QLatin1String(prefkeys::firstTimeOpen)));
    AppScope& scope = start();
    auto* onboarding = qobject_cast<OnboardingScreen*>(app.root->navigator()->top());
    ASSERT_TRUE(onboarding);
    ASSERT_TRUE(eventually([&] { return hasKey(QLatin1String(prefkeys::onboardingStartedAt)); }));
    // Skipping ends the onboarding too, so it must log the finish event as well as the start.
    onboarding->skipButton()->click();
    settle();
    QStringList names;
    for (const AnalyticsService::Event& e : events) names << e.name;
    EXPECT_TRUE(names.contains(QStringLiteral("onboarding_start")))
        << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("onboarding_finish")))
        << names.join(u' ').toStdString();

    // An empty note is enough to count as the first item.
    test::waitFor(scope.notes().addNote(NoteModel{}));
    ASSERT_TRUE(eventually(
        [&] { return prefs->getBool(QLatin1String(prefkeys::firstItemLogged)) == true; }));
}

TEST_F(WiringTest, DeletingATasksPictureAsksAndRemovesItsFile) {
    AppScope& scope = start();
    test::waitFor(ImageStorage::init());
    const QString name =
        test::waitFor(ImageStorage::saveBytes(QByteArray("png"), QStringLiteral("pic.png")));
    // Tasks store the short name that saving returned. This turns it into the path at which the
    // file can be checked.
    const std::optional<QString> file = ImageStorage::file(name);
    ASSERT_TRUE(file);
    TaskModel task;
    task.imagePath = name;
    test::waitFor(scope.tasks().addTask(task));
    // Not awaited yet: the task stays suspended until its dialog is answered, and the answer comes
    // from the click below. Waiting here would block that click.
    QCoro::Task<void> deleting = scope.tasks().deleteImage(scope.tasks().state().last());
    Navigator* nav = app.root->navigator();
    ASSERT_TRUE(eventually([&] { return nav->topRoute()->kind() == RouteKind::dialog; }));
    QPushButton* yes = nullptr;
    for (QPushButton* b : nav->top()->findChildren<QPushButton*>()) {
        // Found by the loaded language's own label, so the search does not depend on the English
        // wording.
        if (b->text() == currentTexts().yes())
            yes = b;
    }
    ASSERT_TRUE(yes);
    yes->click();
    // Returns once the deletion is complete, so the file can be checked without polling.
    test::waitFor(std::move(deleting));
    EXPECT_FALSE(QFile::exists(*file));
    // Accepts a missing path as well as an empty one.
    EXPECT_EQ(scope.tasks().state().last().imagePath.value_or(QString()), QString());
    // The storage is static and outlives the fixture, so its state is cleared for the tests that
    // follow.
    ImageStorage::resetForTests();
}

TEST_F(WiringTest, TheHomeViewRefreshIsInstalled) {
    start();
    // The counter is static and may already hold refreshes from earlier, so only the difference
    // counts.
    const int before = UpdateAppWidget::refreshCount();
    // Goes through the hook and not the widget code, so the count rises only if starting the
    // program connected the two.
    requestWidgetRefresh();
    // Ten milliseconds past the debounce, so its timer is due.
    advance(UpdateAppWidget::kDebounceMs + 10);
    EXPECT_EQ(UpdateAppWidget::refreshCount(), before + 1);
}

}  // namespace
