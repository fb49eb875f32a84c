/*
 * Routes critical Qt messages and errors that escape unawaited work to the crash reporter, and
 * prints them with secrets redacted. installErrorHooks puts both routes in place, while
 * reportUiError is called directly by code that caught an exception itself.
 */
#include "shell/error_hooks.h"

#include "base/async/error_reporter.h"
#include "base/secret_redactor.h"
#include "services/crash_reporter.h"
#include "services/debug_console.h"

#include <QtGlobal>

namespace brevola {
namespace {

QtMessageHandler& previousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Set while this thread records an error. A critical message raised during the recording is still
// passed on for printing but not recorded again, which would otherwise recurse; other threads are
// unaffected.
thread_local bool inHook = false;

void messageHook(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, redactSecrets(message));
    // A qWarning, for example, stops here after being printed, while a qCritical goes on to be
    // recorded.
    if (type != QtCriticalMsg || inHook)
        return;
    inHook = true;
    CrashReporter::recordError(message, std::nullopt, QLatin1String(kUiErrorContext));
    inHook = false;
}

}  // namespace

void installErrorHooks() {
    static bool installed = false;
    if (installed)
        return;
    // A second installation would get messageHook back as its own previous handler, and each
    // message would then call itself without end.
    installed = true;
    previousHandler() = qInstallMessageHandler(messageHook);
    // Work started without an awaiter reports its escaping errors here.
    async::setErrorReporter([](const QString& context, std::exception_ptr error) {
        reportUncaughtAsync(error, context);
    });
}

void reportUiError(const QString& error) {
    debugPrint(redactSecrets(error));
    CrashReporter::recordError(error, std::nullopt, QLatin1String(kUiErrorContext));
}

bool reportUncaughtAsync(std::exception_ptr error, const QString& context) {
    const QString text = CrashReporter::describe(error);
    // C++ exceptions carry no stack trace: the stack part of the line stays empty.
    debugPrint(QStringLiteral("Uncaught async error: ") + redactSecrets(text) +
               QStringLiteral("\n"));
    CrashReporter::recordError(text, std::nullopt, context);
    return true;
}

}  // namespace brevola
