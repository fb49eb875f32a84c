#pragma once
// The local error log: "errors.log" in the folder "logs" under the application-support
// folder. Entries are appended one after another on one worker thread, so writes never
// overlap and keep the order of the calls. Before an append to a file of more than
// kRotateAboveBytes the file becomes "errors.old.log", replacing an older one.

#include <QCoro/QCoroTask>
#include "base/date_time.h"

#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class ErrorLog {
public:
    struct Seams {
        std::function<QString()> folder;  // the application-support folder
        std::function<DateTime()> now;    // none: the process clock
    };
    static constexpr qint64 kRotateAboveBytes = 1'048'576;

    explicit ErrorLog(Seams seams);
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // Builds the entry now (its time stamp is the call's) and queues its write; the task
    // completes when the entry is written or dropped. It never throws.
    QCoro::Task<void> append(QString context, QString error, std::optional<QString> stack);

    // "=== " + local ISO time + " " + context, the error, then the stack when given.
    static QString entryText(const DateTime& at, const QString& context, const QString& error,
                             const std::optional<QString>& stack);
    // "x/errors.log" -> "x/errors.old.log": only a trailing ".log" is replaced.
    static QString previousLogPath(const QString& logPath);

private:
    struct Shared;
    Seams _seams;
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<QThreadPool> _writer;  // one thread: the chain of writes
};

}  // namespace brevola
