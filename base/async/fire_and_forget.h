#pragma once

#include "base/async/error_reporter.h"
#include "base/async/outcome.h"

#include <QString>

namespace brevola::async {

// Lets a started task run on without an awaiter; an exception escaping it goes to the
// error reporter with the given context instead of vanishing.
template <typename T>
void fireAndForget(QCoro::Task<T> task, QString context = QStringLiteral("uncaught async")) {
    auto report = [context](detail::Outcome<T> outcome) {
        if (outcome.error) {
            reportError(context, outcome.error);
        }
    };
    detail::awaitInto(std::move(task), std::move(report));
}

}  // namespace brevola::async
