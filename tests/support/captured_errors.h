#pragma once

#include "base/async/error_reporter.h"

#include <QStringList>

namespace brevola::test {

// Collects what reaches the async error reporter ("context: error") while alive, so a test
// can check that a fire-and-forget failure was reported and nothing else was.
class CapturedErrors {
public:
    CapturedErrors() {
        _previous =
            async::setErrorReporter([this](const QString& context, std::exception_ptr error) {
                _reports.append(context + QStringLiteral(": ") + async::describeException(error));
            });
    }
    ~CapturedErrors() { async::setErrorReporter(std::move(_previous)); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    const QStringList& reports() const { return _reports; }

private:
    async::ErrorReporter _previous;
    QStringList _reports;
};

}  // namespace brevola::test
