/*
 * Turns a failure into one console line and one entry in a process-wide error log. Both forms of
 * recordError end in the text one, which masks the texts, prints them and then appends them. The
 * log sits in one static slot that is filled on first use and can be exchanged.
 */
#include "services/crash_reporter.h"

#include <utility>

#include "base/async/error_reporter.h"
#include "base/secret_redactor.h"
#include "services/debug_console.h"

namespace brevola {

std::shared_ptr<ErrorLog>& CrashReporter::logSlot() {
    static std::shared_ptr<ErrorLog> slot;
    return slot;
}

ErrorLog& CrashReporter::log() {
    auto& slot = logSlot();
    if (!slot)
        slot = std::make_shared<ErrorLog>(ErrorLog::Seams{});
    return *slot;
}

std::shared_ptr<ErrorLog> CrashReporter::setLog(std::shared_ptr<ErrorLog> log) {
    // Passing null empties the slot, and the next log() then makes a new default log.
    return std::exchange(logSlot(), std::move(log));
}

QString CrashReporter::describe(std::exception_ptr error) {
    return async::describeException(error);
}

QCoro::Task<void> CrashReporter::recordError(QString error, std::optional<QString> stack,
                                             QString context) {
    const QString safeError = redactSecrets(error);
    const QString safeContext = redactSecrets(context);
    std::optional<QString> safeStack;
    if (stack)
        safeStack = redactSecrets(*stack);
    debugPrint(QStringLiteral("[error] ") + safeContext + QStringLiteral(": ") + safeError);
    // Keep the log alive for this write even if a test swaps it meanwhile.
    std::shared_ptr<ErrorLog> target = logSlot();
    // log() fills an empty slot, so the pointer has to be read again afterwards: the copy taken
    // above is still null.
    if (!target) {
        log();
        target = logSlot();
    }
    auto written = target->append(safeContext, safeError, safeStack);
    co_await std::move(written);
}

QCoro::Task<void> CrashReporter::recordError(std::exception_ptr error, std::optional<QString> stack,
                                             QString context) {
    return recordError(describe(error), std::move(stack), std::move(context));
}

}  // namespace brevola
