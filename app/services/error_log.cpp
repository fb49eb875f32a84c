/*
 * Appends text entries to a log file through a pool of one thread, which keeps the file work off
 * the calling thread. append builds and masks the entry at once, then queues a job that calls
 * Shared::write. The first job locates the file, and each job checks its size before writing.
 * Shared needs no lock, because after construction only these jobs use its state.
 */
#include "services/error_log.h"

#include "services/secret_redactor.h"

#include "base/standard_paths.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace brevola {

// State touched only by jobs on the one writer thread.
struct ErrorLog::Shared {
    std::function<QString()> folder;
    bool located = false;
    std::optional<QString> logPath;  // none: locating failed, every later entry is dropped

    const std::optional<QString>& locate() {
        if (located)
            return logPath;
        // Set before the attempt, so a failure is remembered too and the folder function is not
        // called again.
        located = true;
        const QString base = folder ? folder() : StandardPaths::applicationSupport();
        if (base.isEmpty())
            return logPath;
        const QString logs = QDir(base).filePath(QStringLiteral("logs"));
        if (!QDir().mkpath(logs))
            return logPath;
        logPath = QDir(logs).filePath(QStringLiteral("errors.log"));
        return logPath;
    }

    void write(const QByteArray& entry) {
        const auto& path = locate();
        if (!path)
            return;
        const QFileInfo info(*path);
        // The size is tested before the append: a file of exactly 1048576 bytes still takes the
        // entry and grows past the limit, and the next entry rotates it.
        if (info.exists() && info.size() > kRotateAboveBytes) {
            const QString old = previousLogPath(*path);
            // QFile::rename does not overwrite an existing file, so the older log has to go first.
            // If either step fails, the entry is dropped.
            if (QFile::exists(old) && !QFile::remove(old))
                return;
            if (!QFile::rename(*path, old))
                return;
        }
        QFile file(*path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        file.write(entry);
        file.flush();
    }
};

ErrorLog::ErrorLog(Seams seams)
    : _seams(std::move(seams)),
      _shared(std::make_shared<Shared>()),
      _writer(std::make_unique<QThreadPool>()) {
    _shared->folder = _seams.folder;
    _writer->setMaxThreadCount(1);
    _writer->setExpiryTimeout(-1);
}

ErrorLog::~ErrorLog() {
    // Lets queued entries finish before the pool is destroyed.
    _writer->waitForDone();
}

QString ErrorLog::entryText(const DateTime& at, const QString& context, const QString& error,
                            const std::optional<QString>& stack) {
    // Local wall time: milliseconds, microseconds only when set, no zone.
    QString text = QStringLiteral("=== ") + at.toLocal().toIso8601String() + QLatin1Char(' ') +
                   context + QLatin1Char('\n') + error + QLatin1Char('\n');
    if (stack)
        text += *stack + QLatin1Char('\n');
    return text;
}

QString ErrorLog::previousLogPath(const QString& logPath) {
    // A name without the ending keeps all its text: "x/errors" gives "x/errors.old.log".
    if (!logPath.endsWith(QStringLiteral(".log")))
        return logPath + QStringLiteral(".old.log");
    return logPath.left(logPath.size() - 4) + QStringLiteral(".old.log");
}

QCoro::Task<void> ErrorLog::append(QString context, QString error, std::optional<QString> stack) {
    const DateTime at = _seams.now ? _seams.now() : DateTime::now();
    // Every entry is masked here too, whoever writes it.
    const QByteArray entry = redactSecrets(entryText(at, context, error, stack)).toUtf8();
    std::shared_ptr<Shared> shared = _shared;  // the job keeps the state alive
    auto job = [shared, entry] {
        shared->write(entry);
    };
    QFuture<void> written = QtConcurrent::run(_writer.get(), std::move(job));
    co_await written;
}

}  // namespace brevola
