// The Linux notifications end to end over D-Bus: a private session bus started by the test,
// with a notification server of the test's own on it.

#include "notification_recorder.h"
#include "private_session_bus.h"

#include "base/standard_paths.h"
#include "platform/services/scheduled_notifications.h"
#include "plugins/freedesktop_notification_presenter.h"
#include "plugins/notifications_plugin.h"
#include "support/fake_scheduler_fixture.h"
#include "support/markup_texts.h"
#include "support/scoped_environment.h"
#include "support/wait_for.h"
#include "support/wait_until.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;
using brevola::test::waitUntil;

namespace {

// Due times in these tests are written as offsets in seconds from this instant, so kNow + 60 falls
// due once the fake clock has moved by one minute.
constexpr qint64 kNow = 1'704'110'400;  // the fake clock's start, 2024-01-01 12:00 UTC

// The recorder and the plugin sit on two separate connections to one bus, so their calls and
// signals travel as they would between two programs. A plugin belongs to the test body and must go
// before the fixture does, because its tap handler writes to taps through this.
class FreedesktopNotificationsTest : public test::FakeSchedulerTest {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a half-built
    // bus.
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        recorder =
            std::make_unique<test::NotificationRecorder>(bus.connect(QStringLiteral("server")));
        ASSERT_TRUE(recorder->registerOn());
        client = bus.connect(QStringLiteral("client"));
        ASSERT_TRUE(client.isConnected());
    }

    // Each call builds a new plugin on the same connection and the same folder, so a second call
    // acts as a restart of the program that finds what the first one stored. It returns after
    // initialize has finished.
    std::unique_ptr<host::NotificationsPlugin> startPlugin() {
        auto plugin = std::make_unique<host::NotificationsPlugin>(nullptr, client, folder.path());
        test::waitFor(plugin->notifications()->initialize(
            {}, [this](const NotificationResponse& r) { taps.append(r); }));
        return plugin;
    }
    // The payload is the same for each request; the click test expects it back character for
    // character.
    static NotificationRequest request(int id, QString title, std::optional<QString> body) {
        return {id, std::move(title), std::move(body), QStringLiteral("{\"index\":\"3\"}")};
    }
    // Keeps the order in which the plugin lists the requests, and the comparisons below depend on
    // that order.
    static QList<int> pendingIds(ScheduledNotifications& n) {
        QList<int> ids;
        for (const auto& p : test::waitFor(n.pendingNotificationRequests()))
            ids.append(p.request.id);
        return ids;
    }

    test::PrivateSessionBus bus;
    std::unique_ptr<test::NotificationRecorder> recorder;
    // QDBusConnection has no default constructor, so this starts as an unconnected placeholder
    // until SetUp assigns the real connection.
    QDBusConnection client{QString()};
    QTemporaryDir folder;
    QList<NotificationResponse> taps;
};

// Follows three reminders along one time line: 11 is due at +60 s, 12 at +120 s, and 13 at +90 s
// but cancelled before that.
TEST_F(FreedesktopNotificationsTest, ArmedFiredListedCancelledAndClicked) {
    auto plugin = startPlugin();
    ScheduledNotifications& n = *plugin->notifications();

    test::waitFor(n.zonedSchedule(
        request(11, QStringLiteral("Dentist"), QStringLiteral("bring the card")), kNow + 60));
    test::waitFor(
        n.zonedSchedule(request(12, QStringLiteral("Call Ana"), std::nullopt), kNow + 120));
    test::waitFor(
        n.zonedSchedule(request(13, QStringLiteral("Cancelled"), std::nullopt), kNow + 90));
    // Not in order of due time: 13 at +90 s comes after 12 at +120 s.
    EXPECT_EQ(pendingIds(n), (QList<int>{11, 12, 13}));
    test::waitFor(n.cancel(13));
    EXPECT_EQ(pendingIds(n), (QList<int>{11, 12}));
    EXPECT_TRUE(recorder->notified.isEmpty());

    // The clock now stands at +60 s, so 11 alone is due. The wait is in real time, since the call
    // still has to cross the bus.
    time.advance(60s);
    ASSERT_TRUE(waitUntil([&] { return recorder->notified.size() == 1; }, 5000));
    // A reference into the list: use it before the next notification is appended, which may move
    // the elements.
    const auto& shown = recorder->notified[0];
    EXPECT_EQ(shown.appName, QStringLiteral("Brevola"));
    EXPECT_EQ(shown.summary, QStringLiteral("Dentist"));
    EXPECT_EQ(shown.body, QStringLiteral("bring the card"));
    // The protocol sends actions as a flat list of key and label pairs; here the key is "default"
    // and the label is the title.
    EXPECT_EQ(shown.actions, (QStringList{QStringLiteral("default"), QStringLiteral("Dentist")}));
    // Zero means a new notification that replaces none.
    EXPECT_EQ(shown.replacesId, 0u);
    // The recorder notes the call before its reply reaches the plugin, so the pending list may
    // shrink a little later.
    ASSERT_TRUE(waitUntil([&] { return pendingIds(n) == QList<int>{12}; }, 5000));

    // Now at +120 s, past the +90 s of the cancelled 13. A count of exactly two shows that 13
    // stayed silent.
    time.advance(60s);
    ASSERT_TRUE(waitUntil([&] { return recorder->notified.size() == 2; }, 5000));
    EXPECT_EQ(recorder->notified[1].summary, QStringLiteral("Call Ana"));
    // A request without a body is sent with an empty string.
    EXPECT_EQ(recorder->notified[1].body, QString());
    ASSERT_TRUE(waitUntil([&] { return pendingIds(n).isEmpty(); }, 5000));

    // The server numbered them 1 and 2: a click on the first reaches the tap handler.
    recorder->click(1);
    ASSERT_TRUE(waitUntil([&] { return taps.size() == 1; }, 5000));
    // The tap carries the reminder's own id, 11, not the server's number 1, and the "default"
    // action arrives as no action id.
    EXPECT_EQ(taps[0].id, 11);
    EXPECT_EQ(taps[0].actionId, std::nullopt);
    EXPECT_EQ(taps[0].payload, QStringLiteral("{\"index\":\"3\"}"));

    // Cancelling a shown one takes it off the screen.
    test::waitFor(n.cancel(12));
    // The server is told its own number, 2, for reminder 12.
    ASSERT_TRUE(waitUntil([&] { return recorder->closedIds == QList<uint>{2}; }, 5000));

    // Moves well past each due time, then runs the event loop for a moment so that a repeated call
    // would have time to arrive.
    time.advance(10min);
    test::spinFor(50ms);
    EXPECT_EQ(recorder->notified.size(), 2);  // nothing fires twice
}

TEST_F(FreedesktopNotificationsTest, AReminderDueWhileClosedShowsOnceAtTheNextStart) {
    {
        // The plugin is destroyed at the end of this block with both reminders still armed; what
        // remains of them is in the folder.
        auto plugin = startPlugin();
        test::waitFor(plugin->notifications()->zonedSchedule(
            request(5, QStringLiteral("Overdue"), std::nullopt), kNow + 30));
        test::waitFor(plugin->notifications()->zonedSchedule(
            request(6, QStringLiteral("Tomorrow"), std::nullopt), kNow + 86400));
    }
    // Two hours put the first reminder (+30 s) in the past and leave the second (+86400 s) 22
    // hours ahead.
    time.clock().advance(std::chrono::hours(2));  // the program was not running
    {
        auto plugin = startPlugin();
        // The clock is not moved after the start, so the overdue reminder has to be shown by the
        // start itself.
        ASSERT_TRUE(waitUntil([&] { return recorder->notified.size() == 1; }, 5000));
        EXPECT_EQ(recorder->notified[0].summary, QStringLiteral("Overdue"));
        ASSERT_TRUE(
            waitUntil([&] { return pendingIds(*plugin->notifications()) == QList<int>{6}; }, 5000));
    }
    {
        // A third start on the same folder: the shown reminder must have left the store, or it
        // would appear again here.
        auto plugin = startPlugin();
        test::spinFor(100ms);
        EXPECT_EQ(recorder->notified.size(), 1);
        EXPECT_EQ(pendingIds(*plugin->notifications()), QList<int>{6});
    }
}

TEST_F(FreedesktopNotificationsTest, BodyIsEscapedOnlyForAServerThatReadsMarkup) {
    struct Case {
        QStringList capabilities;
        QString expected;
    };
    const QList<Case> cases = {
        {{QStringLiteral("body")}, QStringLiteral("milk & <b>eggs</b>")},
        {{QStringLiteral("body"), QStringLiteral("body-markup")},
         QStringLiteral("milk &amp; &lt;b&gt;eggs&lt;/b&gt;")},
    };
    for (const Case& c : cases) {
        recorder->capabilities = c.capabilities;
        recorder->notified.clear();
        // A new presenter for each case, made after the capabilities change, so an answer kept
        // from the previous case cannot decide this one.
        host::FreedesktopNotificationPresenter presenter(QStringLiteral("Brevola"), client);
        test::waitFor(
            presenter.present(QStringLiteral("Shop"), QStringLiteral("milk & <b>eggs</b>")));
        ASSERT_EQ(recorder->notified.size(), 1);
        EXPECT_EQ(recorder->notified[0].body, c.expected);
        EXPECT_EQ(recorder->notified[0].summary, QStringLiteral("Shop"));
    }
}

TEST_F(FreedesktopNotificationsTest, TitlesAndBodiesThatLookLikeMarkupAreShownAsStored) {
    for (bool readsMarkup : {false, true}) {
        recorder->capabilities =
            readsMarkup ? QStringList{"body", "body-markup"} : QStringList{"body"};
        host::FreedesktopNotificationPresenter presenter(QStringLiteral("Brevola"), client);
        for (const QString& text : test::markupTexts()) {
            SCOPED_TRACE(text.toStdString() + (readsMarkup ? " markup" : " plain"));
            recorder->notified.clear();
            test::waitFor(presenter.present(text, text));
            ASSERT_EQ(recorder->notified.size(), 1);
            EXPECT_EQ(recorder->notified[0].summary, text);  // the summary is never markup
            // What the server shows of the body.
            QString shown = recorder->notified[0].body;
            // Plays the part of a server that reads markup: the body is parsed as HTML and read
            // back as plain text. An unescaped "<b>x</b>" would come back as "x" and fail the
            // comparison.
            if (readsMarkup) {
                QTextDocument document;
                document.setHtml(shown);
                shown = document.toPlainText();
            }
            EXPECT_EQ(shown, text);
        }
    }
}

TEST_F(FreedesktopNotificationsTest, WithoutAServerTheReminderStaysArmedUntilOneAnswers) {
    // Gives up the service name but stays connected, so calls to that name find no owner.
    recorder->unregisterName();
    auto plugin = startPlugin();
    ScheduledNotifications& n = *plugin->notifications();

    host::FreedesktopNotificationPresenter presenter(QStringLiteral("Brevola"), client);
    // waitFor rethrows the presenter's error here; returning normally would mean that a failure to
    // show had been swallowed.
    try {
        test::waitFor(presenter.present(QStringLiteral("x"), std::nullopt));
        ADD_FAILURE() << "shown without a server";
    } catch (const NotificationError& e) {
        EXPECT_EQ(e.code, QStringLiteral("no_server"));
    }

    // Arming needs no server; one is first needed when the reminder falls due.
    test::waitFor(n.zonedSchedule(request(8, QStringLiteral("Later"), std::nullopt), kNow + 5));
    time.advance(5s);
    test::spinFor(100ms);
    // The failed attempt must not use the reminder up.
    EXPECT_EQ(pendingIds(n), QList<int>{8});

    ASSERT_TRUE(recorder->registerOn());
    // Another minute on the fake clock has to be enough for a new attempt, without the reminder
    // being armed again.
    time.advance(60s);
    ASSERT_TRUE(waitUntil([&] { return recorder->notified.size() == 1; }, 5000));
    ASSERT_TRUE(waitUntil([&] { return pendingIds(n).isEmpty(); }, 5000));
}

}  // namespace

namespace {

// The program's own plugin on a machine without a session bus: a reminder to show fails as
// "no server" at once, rather than the bus library starting or awaiting a bus of its own.
TEST(NotificationsWithoutABus, TheProgramsPluginReportsNoServerAtOnce) {
    // An empty directory, so the usual fallback for the session bus, a socket named "bus" in
    // XDG_RUNTIME_DIR, is not there either.
    QTemporaryDir runtime;
    test::ScopedEnvironment noBus(
        {{"DBUS_SESSION_BUS_ADDRESS", QByteArray()}, {"XDG_RUNTIME_DIR", runtime.path().toUtf8()}});
    host::NotificationsPlugin programs(nullptr);
    ScheduledNotifications& n = *programs.notifications();
    // Set before initialize, so that what the plugin keeps in this folder goes to the temporary
    // directory.
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, runtime.path());
    test::waitFor(n.initialize({}, [](const NotificationResponse&) {}));
    try {
        test::waitFor(n.show({1, QStringLiteral("x"), std::nullopt, QString()}));
        ADD_FAILURE() << "shown without a bus";
    } catch (const NotificationError& e) {
        EXPECT_EQ(e.code, QStringLiteral("no_server"));
    }
    // The override is static and would otherwise stay in force for later tests in this process.
    StandardPaths::clearOverrides();
}

}  // namespace
