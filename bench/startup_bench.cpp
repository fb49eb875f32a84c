// Time from the start of the host program to the first frame its app draws, with an empty
// profile each time (fresh HOME and XDG folders), offscreen. Ten runs; the median is the
// figure to read (the "_median" row).
//
// The host is found at $BREVOLA_HOST, else beside this program's build folder
// (../brevola, beside its data folder). The app prints "[startup] first frame" and quits when
// BREVOLA_QUIT_AFTER_FIRST_FRAME=1.

#include <benchmark/benchmark.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

QString hostPath() {
    const QString fromEnv = qEnvironmentVariable("BREVOLA_HOST");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self).dir().filePath(QStringLiteral("../brevola"));
}

// One start; the seconds until the first-frame line, or a negative value on failure.
double timeOneStart(const QString& host, QString* failure) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("BREVOLA_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(host, {});
    if (!process.waitForStarted(5000)) {
        *failure = QStringLiteral("cannot start ") + host;
        return -1;
    }
    QByteArray output;
    while (clock.elapsed() < 15000) {
        if (process.waitForReadyRead(100))
            output += process.readAll();
        if (output.contains("[startup] first frame")) {
            const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            process.waitForFinished(5000);
            if (process.state() != QProcess::NotRunning)
                process.kill();
            return seconds;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    process.kill();
    process.waitForFinished(2000);
    *failure = QStringLiteral("no first frame; output: ") + QString::fromUtf8(output.right(400));
    return -1;
}

void BM_startup_to_first_frame(benchmark::State& state) {
    const QString host = hostPath();
    for (auto _ : state) {
        QString failure;
        const double seconds = timeOneStart(host, &failure);
        if (seconds < 0) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_startup_to_first_frame)
    ->Name("startup_to_first_frame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
