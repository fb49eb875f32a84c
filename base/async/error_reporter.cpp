#include "base/async/error_reporter.h"

#include "base/secret_redactor.h"

#include <QDebug>
#include <QMutex>

namespace brevola::async {

namespace {

QMutex reporterMutex;

ErrorReporter& installedReporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter) {
    QMutexLocker lock(&reporterMutex);
    return std::exchange(installedReporter(), std::move(reporter));
}

void reportError(const QString& context, std::exception_ptr error) {
    ErrorReporter reporter;
    {
        QMutexLocker lock(&reporterMutex);
        reporter = installedReporter();
    }
    if (reporter) {
        try {
            reporter(context, error);
            return;
        } catch (...) {
            // A failing reporter must not take the caller down; fall back to printing.
        }
    }
    // Error texts carry what servers and files said: masked like every console line.
    qWarning().noquote() << redactSecrets(QStringLiteral("[error] ") + context +
                                          QStringLiteral(": ") + describeException(error));
}

QString describeException(std::exception_ptr error) {
    if (!error) {
        return QStringLiteral("no error");
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

}  // namespace brevola::async
