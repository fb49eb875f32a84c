// Figures of the home frame on a full profile: 10,000 tasks (a fifth of them repeating), each
// with five steps. The host program is started ten times offscreen with
// BREVOLA_HOME_PROBE=1 and prints, from its home frame:
//   - the time from process start to the first frame of the filled home frame (median of ten;
//     the target is 400 ms),
//   - the longest tab switch and search keystroke to the repainted list (target 30 ms),
//   - the longest frame of a scroll of the all-tasks list from top to bottom (target 16 ms),
//   - the resident memory after the first frame (target 150 MB).
// Run the bench build: build/bench/bench/bench_home_frame (the host beside it, ../brevola, or
// $BREVOLA_HOST). Run with TZ set (for example TZ=Europe/Berlin), as the database bench.

#include "base/standard_paths.h"
#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "tests/platform/sql_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace brevola {
namespace {

// Builds one temporary profile, starts the host program on it kRuns times and prints medians and
// maxima of what was measured. The profile is filled through this process's own database code,
// which is closed again before the first start. Each start is a child process whose environment
// points into that profile; the start time is taken here, and the other figures are parsed from
// the text the child prints. The starts share the profile, so what one writes there is present for
// the next.
constexpr int kTasks = 10000;
constexpr int kStepsPerTask = 5;
constexpr int kRuns = 10;

// The environment variable wins. Otherwise the path is built from this binary's real location and
// not from the working directory: /x/bench/bench_home_frame gives /x/bench/../brevola. Whether the
// file exists shows only when runOnce starts it.
QString hostPath() {
    const QString fromEnv = qEnvironmentVariable("BREVOLA_HOST");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self).dir().filePath(QStringLiteral("../brevola"));
}

TaskModel sampleTask(int i) {
    TaskModel t;
    t.title = QStringLiteral("Task number %1").arg(i);
    t.text =
        QStringLiteral("A description of task %1 that is a little longer than its title").arg(i);
    // Spreads the tasks over 1 January to 30 December 2024, about 27 a day; task 365 falls on 1
    // January again.
    t.date = DateTime(2024, 1, 1).addDays(i % 365);
    t.tobedone = QStringLiteral("05/03/2024");
    t.order = i;
    t.favorite = i % 7 == 0 ? 1 : 0;
    t.isdone = i % 9 == 0 ? QStringLiteral("true") : QStringLiteral("false");
    t.favoriteOrder = t.completedOrder = t.calendarOrder = t.categoryOrder = i;
    // Must come after the assignment of isdone above, which it overrides: task 45 is divisible by
    // 9 and would be done, but as a repeating task it stays open.
    if (i % 5 == 0) {
        t.isdone = QStringLiteral("false");
        t.repeatPattern = QStringLiteral("R1;f=W;d=MO,WE,FR");
        t.repeatFrom = t.date;
    }
    return t;
}

QCoro::Task<void> fill() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < kTasks; ++i)
        batch.insert(QStringLiteral("tasks"), TaskDatabase::toValues(sampleTask(i)));
    // The owner is computed, not read back: steps 0 to 4 go to task 1 and step 49,999 to task
    // 10,000. This relies on a new table giving the tasks the ids 1 to kTasks in insertion order.
    for (int i = 0; i < kTasks * kStepsPerTask; ++i) {
        TaskStepModel s;
        s.text = QStringLiteral("Step %1").arg(i % kStepsPerTask + 1);
        s.time = DateTime(2024, 2, 1);
        s.isdone = i % 3 == 0;
        s.stepsOrder = i % kStepsPerTask;
        batch.insert(QStringLiteral("steps"), StepDatabase::toValues(s, 1 + i / kStepsPerTask));
    }
    auto committing = batch.commit(true);
    co_await committing;
}

// The profile: the database and preferences that skip the first-run pages.
void makeProfile(const QString& home) {
    // Has to lie under the XDG_DATA_HOME that runOnce sets, which is the data folder of the same
    // home.
    const QString support = QDir(home).filePath(QStringLiteral("data/brevola"));
    QDir().mkpath(support);
    StandardPaths::setOverride(StandardPaths::Folder::applicationSupport, support);
    sqltest::wait(initDatabaseFactory());
    sqltest::wait(fill());
    // Closed before any host starts, so that two processes never hold the file open together.
    sqltest::wait(closeDatabase());
    StandardPaths::clearOverrides();
    // The file is flushed and closed when prefs goes out of scope on return, before the first
    // start reads it.
    QFile prefs(QDir(support).filePath(QStringLiteral("shared_preferences.json")));
    prefs.open(QIODevice::WriteOnly);
    prefs.write(R"({"first_time_open": false})");
}

// The figures of one start. A negative filledMs means the first frame was never seen, and main
// takes that as a failed start.
struct Run {
    double filledMs = -1;
    double rssMb = 0;
    double tabMs = 0;
    double keyMs = 0;
    double scrollMs = 0;
    int scrollFrames = 0;
    int over16 = 0;
    int rows = 0;
};

// Finds the first "key=number" in the output, so "rows=42" gives 42, and returns -1 when there is
// none. The key goes into the pattern unescaped and must hold no regular expression characters.
// The equals sign must follow directly, which keeps "scroll_frames" from matching
// "scroll_frames_over_16ms=3".
double number(const QByteArray& output, const char* key) {
    const QRegularExpression re(QString::fromLatin1(key) + QStringLiteral("=([0-9.]+)"));
    const auto m = re.match(QString::fromUtf8(output));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

Run runOnce(const QString& host, const QString& home) {
    // Starts from this process's environment, so a TZ set for the bench reaches the host too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("BREVOLA_HOME_PROBE"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    // Started before the process, so the figure includes creating it.
    clock.start();
    process.start(host, {});
    Run run;
    QByteArray output;
    if (!process.waitForStarted(5000))
        return run;
    // Waits in slices of 50 ms, so that a silent or ended host is still noticed; 60 s bounds the
    // whole loop.
    while (clock.elapsed() < 60000) {
        if (process.waitForReadyRead(50))
            output += process.readAll();
        // Searches all output so far, because a marker may arrive split over two reads. The check
        // for a negative value keeps the first time seen.
        if (run.filledMs < 0 && output.contains("[home] filled frame"))
            run.filledMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (output.contains("[home] done") || process.state() == QProcess::NotRunning)
            break;
    }
    // Gives the host time to exit by itself, then collects what it printed after the last read;
    // the figures below are parsed from the complete text.
    process.waitForFinished(5000);
    output += process.readAll();
    if (process.state() != QProcess::NotRunning)
        process.kill();
    run.rssMb = number(output, "filled frame rss_kb") / 1024.0;
    run.tabMs = number(output, "tab_switch_max_ms");
    run.keyMs = number(output, "search_key_max_ms");
    run.scrollMs = number(output, "scroll_frame_max_ms");
    run.scrollFrames = static_cast<int>(number(output, "scroll_frames"));
    run.over16 = static_cast<int>(number(output, "scroll_frames_over_16ms"));
    run.rows = static_cast<int>(number(output, "rows"));
    if (run.filledMs < 0)
        std::fprintf(stderr, "no filled frame; output: %s\n", output.right(600).constData());
    return run;
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the upper of the
// two middle values: the sixth smallest of ten.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace
}  // namespace brevola

int main(int argc, char** argv) {
    using namespace brevola;
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    makeProfile(home.path());
    const QString host = hostPath();
    std::vector<double> filled, rss, tab, key, scroll;
    int over16 = 0, frames = 0, rows = 0;
    for (int i = 0; i < kRuns; ++i) {
        const Run r = runOnce(host, home.path());
        // One failed start ends the bench without a summary. Past this loop each vector therefore
        // holds kRuns values, which max_element needs, as its result is dereferenced.
        if (r.filledMs < 0)
            return 1;
        filled.push_back(r.filledMs);
        rss.push_back(r.rssMb);
        tab.push_back(r.tabMs);
        key.push_back(r.keyMs);
        scroll.push_back(r.scrollMs);
        // Frames and slow frames are summed over the starts, while rows keeps the value of the
        // last one.
        over16 += r.over16;
        frames += r.scrollFrames;
        rows = r.rows;
        std::printf(
            "run %2d: filled frame %7.1f ms, rss %6.1f MB, tab switch %5.1f ms, search key %5.1f "
            "ms, "
            "scroll frame max %5.1f ms\n",
            i + 1, r.filledMs, r.rssMb, r.tabMs, r.keyMs, r.scrollMs);
    }
    std::printf("\nhome frame with %d tasks (%d rows on the all-tasks tab), %d starts:\n", kTasks,
                rows, kRuns);
    std::printf(
        "  process start to filled first frame: median %.1f ms, max %.1f ms (target <= 400)\n",
        median(filled), *std::max_element(filled.begin(), filled.end()));
    std::printf(
        "  tab switch to repainted list:        median of run maxima %.1f ms, worst %.1f ms "
        "(target <= 30)\n",
        median(tab), *std::max_element(tab.begin(), tab.end()));
    std::printf(
        "  search keystroke to repainted list:  median of run maxima %.1f ms, worst %.1f ms "
        "(target <= 30)\n",
        median(key), *std::max_element(key.begin(), key.end()));
    std::printf(
        "  scroll top to bottom:                %d frames, worst %.1f ms, %d over 16 ms (target "
        "none)\n",
        frames, *std::max_element(scroll.begin(), scroll.end()), over16);
    std::printf("  resident memory after first frame:   median %.1f MB (target <= 150)\n",
                median(rss));
    return 0;
}
