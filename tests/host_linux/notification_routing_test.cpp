// Where a tap on a reminder leads while the program runs, with the routes the program installs
// (the screens' hooks on the tap handler) and the home frame on the one navigator: the section
// of each kind of record, found through the accessibility tree of the page on top; then a
// reminder armed in the running program shown by a notification server on a private session
// bus and clicked there.

#include "notification_recorder.h"
#include "private_session_bus.h"

#include "platform/services/scheduled_notifications.h"
#include "plugins/notifications_plugin.h"
#include "services/notification_taps.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "tests/app/views/home_fixture.h"
#include "views/collaborate/collaborate_page.h"
#include "views/events/events_screen.h"
#include "views/root_pages.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/tasks_stream_builder.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

// The texts shown as text (not buttons: a section's bottom bar names every section) in the
// accessibility tree below a widget.
void collectTexts(QAccessibleInterface* node, QStringList& texts, int depth = 0) {
    if (!node || depth > 12)
        return;
    if (node->role() == QAccessible::StaticText && node->state().invisible == 0)
        texts << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i) collectTexts(node->child(i), texts, depth + 1);
}

// The shared items a test reader knows: a note the receiver may only read, a list they may edit.
QCoro::Task<std::optional<QVariantMap>> readSharedItem(QString id) {
    if (id == QLatin1String("n1"))
        co_return QVariantMap{{QStringLiteral("type"), QStringLiteral("note")},
                              {QStringLiteral("title"), QStringLiteral("Recipe")}};
    if (id == QLatin1String("l1"))
        co_return QVariantMap{{QStringLiteral("type"), QStringLiteral("list")},
                              {QStringLiteral("title"), QStringLiteral("Shopping")},
                              {QStringLiteral("receiverCanEdit"), true}};
    co_return std::nullopt;
}

class NotificationRoutingTest : public test::HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        review = std::make_shared<ReviewService>(ReviewService::Options{.prefs = [this] {
            return prefs;
        }});
        taps = std::make_shared<NotificationTaps>(NotificationTaps::Options{.review = [this] {
            return review;
        }});
        previousTaps = NotificationTaps::setInstance(taps);
        installRootPages(*scope);  // installs the routes
        showHome();
    }
    void TearDown() override {
        NotificationTaps::setInstance(previousTaps);
        HomeFrameTest::TearDown();
    }

    QWidget* top() const { return nav->top(); }
    QStringList textsOnTop() const {
        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(top()), texts);
        return texts;
    }
    // The task row of the home frame on top, expanded or not.
    bool rowExpanded(qint64 taskId) {
        auto* home = qobject_cast<Home*>(top());
        if (!home)
            return false;
        const TaskRowState* row = home->tab(0)->rowStates()->find(taskId);
        return row && row->expanded;
    }

    std::shared_ptr<ReviewService> review;
    std::shared_ptr<NotificationTaps> taps;
    std::shared_ptr<NotificationTaps> previousTaps;
};

TEST_F(NotificationRoutingTest, ATapOpensTheSectionOfItsRecord) {
    TaskModel t = task(QStringLiteral("Water the plants"));
    const qint64 id = addTask(t);
    t.id = id;
    struct Case {
        const char* name;
        QString payload;
        QString section;  // the title the page on top shows; empty: the tasks section
    };
    const QList<Case> cases = {
        {"task", encodePayload(taskPayload(t)), QString()},
        // The notes section (no notes yet) says so.
        {"note", encodePayload(notePayload()), currentTexts().youDontHaveAnyNotes()},
        {"list", encodePayload(listPayload(ListModel{.id = 7})), currentTexts().allLists()},
        {"event", encodePayload(eventPayload()), currentTexts().events()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = nav->count();
        test::waitFor(taps->handleTap({1, std::nullopt, c.payload}));
        settle();
        ASSERT_EQ(nav->count(), before + 1);
        if (c.section.isEmpty()) {
            ASSERT_TRUE(qobject_cast<Home*>(top()));
            EXPECT_TRUE(rowExpanded(id));  // the task of the reminder starts open
        } else if (QLatin1String(c.name) == QLatin1String("event")) {
            EXPECT_TRUE(qobject_cast<EventsScreen*>(top()));  // the built events section
        } else {
            EXPECT_TRUE(textsOnTop().contains(c.section)) << textsOnTop().join(u'|').toStdString();
        }
        nav->pop();
        settle();
    }
    // An index the program does not know opens nothing.
    test::waitFor(taps->handleTap({1, std::nullopt, QStringLiteral(R"({"index":"9"})")}));
    EXPECT_EQ(nav->count(), 1);
}

TEST_F(NotificationRoutingTest, ASharedItemsTapOpensItsPageAsTheReceivedTabDoes) {
    const auto tapItem = [this](const QString& id) {
        test::waitFor(taps->handleTap(
            {1, std::nullopt, QStringLiteral(R"({"collaborate_id":"%1"})").arg(id)}));
        settle();
    };
    // The reader the routes installed reads with the scope's session: nobody is signed in.
    tapItem(QStringLiteral("n1"));
    ASSERT_EQ(nav->count(), 2);
    EXPECT_EQ(top()->objectName(), QStringLiteral("collaboratePage"));
    nav->pop();
    settle();

    taps->setCollaborationReader(readSharedItem);
    struct Case {
        QString id;
        QString page;   // the object name of the page on top
        QString title;  // empty: no title field
        bool editable;
    };
    const QList<Case> cases = {
        {QStringLiteral("n1"), QStringLiteral("collaborateNoteScreen"), QStringLiteral("Recipe"),
         false},
        {QStringLiteral("l1"), QStringLiteral("collaborateDetailPage"), QStringLiteral("Shopping"),
         true},
        {QStringLiteral("gone"), QStringLiteral("collaboratePage"), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        tapItem(c.id);
        ASSERT_EQ(nav->count(), 2);
        EXPECT_EQ(top()->objectName(), c.page);
        if (!c.title.isEmpty()) {
            // The receiver's rights: the sender's choice decides whether the title is editable.
            auto* title = top()->findChild<QLineEdit*>(QStringLiteral("collaborateTitle"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), c.title);
            EXPECT_EQ(title->isReadOnly(), !c.editable);
            EXPECT_TRUE(nav->topRoute()->settings().popDisabled);
        }
        nav->pop();
        settle();
    }
}

TEST_F(NotificationRoutingTest, AReminderArmedWhileRunningIsShownAndItsClickRoutes) {
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    test::NotificationRecorder server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.registerOn());
    QTemporaryDir store;
    host::NotificationsPlugin plugin(nullptr, bus.connect(QStringLiteral("app")), store.path());
    auto service = std::make_shared<NotificationsService>(NotificationsService::Options{
        .platform =
            [&plugin] { return std::shared_ptr<LocalNotifications>(plugin.notifications()); },
        .prefs =
            [this] {
                return prefs;
            }});
    auto previousService = NotificationsService::setInstance(service);
    taps->attachTo(*service);
    test::waitFor(service->init());

    const ListModel groceries{.id = 7, .firestoreID = QStringLiteral("groceries")};
    EXPECT_EQ(
        test::waitFor(service->scheduleFor(DateTime::now() + 90s, groceries.firestoreID,
                                           listPayload(groceries), QStringLiteral("Groceries"))),
        ReminderResult::scheduled);
    const std::optional<int> id = service->storedReminderId(groceries.firestoreID);
    ASSERT_TRUE(id);
    EXPECT_TRUE(test::waitFor(service->isPending(*id)));
    EXPECT_TRUE(server.notified.isEmpty());

    time.advance(90s);
    ASSERT_TRUE(test::waitUntil([&] { return server.notified.size() == 1; }, 5000));
    EXPECT_EQ(server.notified[0].summary, QStringLiteral("Groceries"));

    server.click(1);
    ASSERT_TRUE(test::waitUntil([&] { return nav->count() == 2; }, 5000));
    EXPECT_TRUE(textsOnTop().contains(currentTexts().allLists()))
        << textsOnTop().join(u'|').toStdString();

    NotificationsService::setInstance(previousService);
}

}  // namespace
