// A process killed with SIGKILL in the middle of a burst of adds, updates and deletions
// (some still inside their undo window) leaves a file that opens, holds every change that
// was reported stored, and has no step or per-day row without its task.

#include "base/standard_paths.h"
#include "platform/database/sql_database.h"
#include "platform/database/sql_database_factory.h"
#include "services/database/database.h"
#include "services/database/task_stats_database.h"
#include "services/shared_preferences_service.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/platform/sql_wait.h"
#include "tests/support/app_folders_fixture.h"
#include "tests/support/wait_for.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>

namespace brevola {
namespace {

// Names the environment variable through which the parent tells the child which folder to write
// to.
const char* kChildFolder = "BREVOLA_KILL_TEST_FOLDER";

// The "@ " prefix sets these lines apart from what gtest prints. The flush is needed because
// output to a pipe is buffered, and a killed process loses what is still in its buffer.
void report(const QString& line) {
    std::printf("@ %s\n", qPrintable(line));
    std::fflush(stdout);
}

// The child: runs until it is killed. Each "@" line is printed only after its change was
// stored.
TEST(KillTest, DISABLED_Burst) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    // Without the variable the test stops here, so running disabled tests by hand does not start
    // the endless loop.
    ASSERT_FALSE(folder.isEmpty());
    // Set before the database is first used, so that its file is created in the folder the parent
    // inspects later.
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, folder);
    test::waitFor(initDatabaseFactory());
    auto context = std::make_shared<NotifierContext>();
    context->services = std::make_shared<test::RecordingServices>();
    SharedPreferencesService::Seams seams;
    seams.folder = [folder] {
        return folder;
    };
    context->prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
    test::waitFor(context->prefs->init());
    TasksNotifier tasks{context};
    StepsNotifier steps{context};
    QList<qint64> pendingIds;
    for (int i = 0;; ++i) {
        TaskModel task{.title = QStringLiteral("task %1").arg(i)};
        task.id = test::waitFor(tasks.addTask(task));
        for (int s = 0; s < 3; ++s)
            test::waitFor(steps.createStep(TaskStepModel{.text = QString::number(s)}, task));
        test::waitFor(TaskStatsDatabase::createTaskStats(TaskStatsModel{.taskId = *task.id}));
        // Printed after the steps and the per-day row are stored too, so a reported task is a
        // complete one.
        report(QStringLiteral("add %1").arg(*task.id));
        const TaskModel renamed = task.copyWith({.title = QStringLiteral("renamed %1").arg(i)});
        test::waitFor(tasks.updateTask(renamed));
        // A task is renamed once in its life, so a reported title is the final one.
        report(QStringLiteral("title %1 %2").arg(*task.id).arg(renamed.title));
        if (i % 2 == 1) {
            const TaskModel victim = tasks.state().at(tasks.state().size() / 2);
            test::waitFor(tasks.deleteTask(victim, TasksNotifier::Deletion::withUndo));
            // Remembered but not reported: the deletion is still inside its undo window.
            pendingIds.append(*victim.id);
        }
        // Rounds 5, 11, 17 and so on commit the three deletions collected since the last flush,
        // and only then are they reported as gone.
        if (i % 6 == 5) {
            test::waitFor(tasks.flushPendingDeletes());
            for (const qint64 id : std::as_const(pendingIds))
                report(QStringLiteral("gone %1").arg(id));
            pendingIds.clear();
        }
    }
}

TEST(KillTest, AKilledBurstLeavesEveryStoredChangeAndNoOrphans) {
    test::ScopedAppFolders folders;
    QDir().mkpath(folders.applicationSupport());
    // Declared after the folders, so an early return from an ASSERT destroys it first, and the
    // destructor of QProcess kills a child that still runs.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildFolder), folders.applicationSupport());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Starts this same test program again, limited to the disabled burst test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=KillTest.DISABLED_Burst")});
    ASSERT_TRUE(child.waitForStarted());

    QSet<qint64> added;
    QSet<qint64> gone;
    QHash<qint64, QString> titles;
    // A read can end in the middle of a line; the unfinished rest stays here until the next read
    // completes it.
    QByteArray buffer;
    int lines = 0;
    // Six rounds print 6 adds, 6 titles and 3 deletions, so 400 lines are about 160 rounds. A
    // child that ends by itself also ends the loop.
    while (lines < 400 && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        buffer += child.readAllStandardOutput();
        qsizetype end;
        while ((end = buffer.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(buffer.left(end));
            buffer.remove(0, end + 1);
            if (!line.startsWith(QLatin1String("@ ")))
                continue;
            ++lines;
            // A title contains a space: "title 7 renamed 6" splits into four parts, and those from
            // the third on are joined again below.
            const QStringList parts = line.mid(2).split(QLatin1Char(' '));
            const qint64 id = parts.value(1).toLongLong();
            if (parts[0] == QLatin1String("add"))
                added.insert(id);
            else if (parts[0] == QLatin1String("gone"))
                gone.insert(id);
            else if (parts[0] == QLatin1String("title"))
                titles.insert(id, parts.mid(2).join(QLatin1Char(' ')));
        }
    }
    // If the child had stopped by itself, the kill would interrupt nothing and the test would
    // prove nothing.
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL, in the middle of whatever the child was doing
    ASSERT_TRUE(child.waitForFinished());
    // Guards against a run in which no deletion was reported and that check had nothing to look
    // at.
    ASSERT_GT(gone.size(), 0);

    const QString file =
        QDir(folders.applicationSupport()).filePath(QStringLiteral("databases/database.db"));
    // SQLite recovers from an interrupted transaction when the file is next used, so this also
    // tests that recovery.
    const SqlDatabase db = test::waitFor(SqlDatabase::open(file, SqlOpenOptions{}));
    EXPECT_EQ(sqltest::wait(db.rawQuery(QStringLiteral("PRAGMA integrity_check")))
                  .first()
                  .at(0)
                  .toString(),
              QStringLiteral("ok"));
    QHash<qint64, QString> stored;
    for (const SqlRow& r :
         sqltest::wait(db.rawQuery(QStringLiteral("SELECT id, title FROM tasks"))))
        stored.insert(r.value(QStringLiteral("id")).toLongLong(),
                      r.value(QStringLiteral("title")).toString());
    // A task reported as added must still be stored unless its deletion was reported too, even if
    // that deletion was waiting in its undo window.
    for (const qint64 id : std::as_const(added)) {
        if (gone.contains(id)) {
            EXPECT_FALSE(stored.contains(id)) << "committed deletion of " << id;
        } else {
            ASSERT_TRUE(stored.contains(id)) << "stored task " << id;
            // The kill may fall between the two reports of a task; then either title may be stored
            // and none is compared.
            if (titles.contains(id)) {
                EXPECT_EQ(stored.value(id), titles.value(id));
            }
        }
    }
    // Looks at the whole tables, so rows of tasks that were never reported are covered as well.
    for (const char* sql :
         {"SELECT count(*) FROM steps WHERE taskID NOT IN (SELECT id FROM tasks)",
          "SELECT count(*) FROM tasksStats WHERE taskId NOT IN (SELECT id FROM tasks)"}) {
        EXPECT_EQ(sqltest::wait(db.rawQuery(QString::fromLatin1(sql))).first().at(0).toLongLong(),
                  0)
            << sql;
    }
    sqltest::wait(db.close());
}

}  // namespace
}  // namespace brevola
