#pragma once
// The one place where failures that matter are recorded: a line "[error] " + context + ": " +
// error on the debug console and an entry in the local error log. Secrets in the texts are
// masked first. Nothing is ever sent anywhere. No caller waits for it and it never fails.

#include "services/error_log.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace brevola {

class CrashReporter {
public:
    static QCoro::Task<void> recordError(QString error, std::optional<QString> stack,
                                         QString context);
    static QCoro::Task<void> recordError(std::exception_ptr error, std::optional<QString> stack,
                                         QString context);

    // The text form of a caught error.
    static QString describe(std::exception_ptr error);

    // The log the reporter writes to; made on first use for the application-support folder.
    static ErrorLog& log();
    // Returns the log before. Installed through ProcessWideInstalls: tests point it at a
    // temporary folder.
    static std::shared_ptr<ErrorLog> setLog(std::shared_ptr<ErrorLog> log);

private:
    static std::shared_ptr<ErrorLog>& logSlot();
};

}  // namespace brevola
