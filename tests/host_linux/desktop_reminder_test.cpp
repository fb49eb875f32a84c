// Reminders as the user sees them: the program as it is assembled, over the Linux
// notifications, shows them through a real notification server (dunst) on a private session
// bus with a display of its own (Xvfb). dunst runs a recording script for every notification
// it shows.

#include "private_session_bus.h"

#include "platform/services/scheduled_notifications.h"
#include "plugins/notifications_plugin.h"
#include "services/database/task_database.h"
#include "services/preferences/preference_keys.h"
#include "tests/app/wiring/wiring_fixture.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace brevola;

namespace {

// The path of a reminder: the plugin sends it over the private bus, dunst takes it and runs the
// script, the script appends a line to shown.txt, and shown() reads that file back. Nothing on
// this path reaches the desktop of whoever runs the tests.
class DesktopReminderTest : public test::WiringTest {
protected:
    void SetUp() override {
        test::WiringTest::SetUp();
        // A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope
        // with processes that were never started. The order matters: dunst needs both the bus
        // address and the display number.
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        ASSERT_TRUE(startDisplay());
        ASSERT_TRUE(startDunst());
        plugin = std::make_unique<host::NotificationsPlugin>(
            nullptr, bus.connect(QStringLiteral("program")), work.path());
        // Replaces the platform's notifications after the base class has set up and before a test
        // calls start().
        platform.notifications = plugin->notifications();
    }
    void TearDown() override {
        test::WiringTest::TearDown();
        // dunst goes first because it is a client of the display that Xvfb provides.
        for (QProcess* p : {&dunst, &xvfb}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            // Collects a process that had to be killed; for one that has already ended it returns
            // at once.
            p->waitForFinished(5000);
        }
    }

    bool startDisplay() {
        // Keeps Xvfb's error messages out of the output from which the display number is read.
        xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        // -displayfd 1: the display number it chose, on its output.
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb.waitForStarted(5000))
            return false;
        // A read may deliver only part of the line, so this waits until a whole line is there, or
        // until 10 seconds pass without data or the process ends.
        while (!xvfb.canReadLine() && xvfb.waitForReadyRead(10000)) {
        }
        // An output of "99" gives ":99". With no output only ":" remains, which the size check
        // below turns into a failure.
        display = QStringLiteral(":") + QString::fromUtf8(xvfb.readLine()).trimmed();
        return display.size() > 1;
    }
    bool startDunst() {
        const QString script = work.filePath(QStringLiteral("record.sh"));
        QFile s(script);
        if (!s.open(QIODevice::WriteOnly))
            return false;
        // dunst passes the program name, summary and body as the first three arguments, so each
        // notification becomes one line such as "Brevola|Stretch|". Only %1 is filled in by arg();
        // the %s are left for the shell's printf.
        s.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" >> '%1'\n")
                    .arg(shownFile())
                    .toUtf8());
        s.close();
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString config = work.filePath(QStringLiteral("dunstrc"));
        QFile c(config);
        if (!c.open(QIODevice::WriteOnly))
            return false;
        // The rule's summary pattern matches every notification, so an unexpected one is recorded
        // too.
        c.write(QStringLiteral("[global]\n    monitor = 0\n\n[record]\n    summary = \"*\"\n"
                               "    script = %1\n")
                    .arg(script)
                    .toUtf8());
        c.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        // With this variable set, dunst could choose the user's Wayland session over the Xvfb
        // display.
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        dunst.setProcessEnvironment(env);
        dunst.setProcessChannelMode(QProcess::MergedChannels);
        dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), config});
        if (!dunst.waitForStarted(5000))
            return false;
        // Ready once it owns the notification server's name.
        QDBusConnection probe = bus.connect(QStringLiteral("probe"));
        return test::waitUntil([&] {
            return probe.interface()->isServiceRegistered(
                QStringLiteral("org.freedesktop.Notifications"));
        });
    }
    QString shownFile() const { return work.filePath(QStringLiteral("shown.txt")); }
    // The script creates the file with the first notification, so a file that cannot be opened
    // counts as nothing shown.
    QStringList shown() const {
        QFile f(shownFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The reminder time is the 09:00 in the pattern, not the 07:00 of the task's date. That date
    // lies three days before the test's clock, so the repetition is already under way.
    static TaskModel dailyAtNine(QString title) {
        TaskModel task;
        task.title = std::move(title);
        task.date = DateTime(2024, 3, 1, 7);
        task.isdone = QStringLiteral("false");
        task.repeatPattern = QStringLiteral("R1;f=D;t=09:00");
        return task;
    }

    QTemporaryDir work;
    test::PrivateSessionBus bus;
    QProcess xvfb;
    QProcess dunst;
    QString display;
    std::unique_ptr<host::NotificationsPlugin> plugin;
};

TEST_F(DesktopReminderTest, ADailyReminderShowsAtItsMinuteOnceAndADeletedTasksNever) {
    // Two minutes before the reminder: the first advance below leads to 8:59, the second to 9:00
    // and the last to 9:02.
    time.clock().set(DateTime(2024, 3, 4, 8, 58));
    test::waitFor(TaskDatabase::createTask(dailyAtNine(QStringLiteral("Stretch"))));
    test::waitFor(TaskDatabase::createTask(dailyAtNine(QStringLiteral("Gone"))));
    AppScope& scope = start();  // the home frame's load arms both
    ASSERT_TRUE(eventually([&] {
        const QList<TaskModel> tasks = scope.tasks().state();
        return tasks.size() == 2 &&
               std::all_of(tasks.cbegin(), tasks.cend(), [&](const TaskModel& t) {
                   return hasKey(prefkeys::repeatArmed(t.firestoreID));
               });
    }));
    ASSERT_EQ(test::waitFor(plugin->notifications()->pendingNotificationRequests()).size(), 2);
    test::waitFor(scope.tasks().deleteTask(scope.tasks().state().last()));  // "Gone"
    EXPECT_EQ(test::waitFor(plugin->notifications()->pendingNotificationRequests()).size(), 1);

    advance(60'000);
    EXPECT_TRUE(shown().isEmpty()) << "a minute early";
    advance(60'000);
    // Advancing the test's clock does not hurry dunst and its script, which run as separate
    // processes, so their line has to be waited for.
    ASSERT_TRUE(eventually([&] { return !shown().isEmpty(); })) << dunst.readAll().toStdString();
    advance(120'000);
    test::waitUntil([] { return false; }, 500);  // anything more would have arrived by now
    // Comparing the whole list proves both halves of the test's name: a repeated "Stretch" or a
    // line for "Gone" would make it longer.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Brevola|Stretch|")}));
}

}  // namespace
