/*
 * Answers every callable-function call with an "unimplemented" FunctionError that names the
 * function.
 */
#include "cloud/functions/callable_functions.h"

#include "cloud/cloud_error.h"

namespace brevola::cloud {

QCoro::Task<QJsonValue> UnavailableCallableFunctions::call(QString name, QJsonValue,
                                                           std::chrono::milliseconds) {
    throw FunctionError(QStringLiteral("unimplemented"),
                        QStringLiteral("No implementation found for the callable function ") +
                            name + QStringLiteral(" on this platform"));
    // Never reached, but it makes this function a coroutine: the exception is kept in the task and
    // thrown where the caller awaits it.
    co_return QJsonValue();
}

}  // namespace brevola::cloud
