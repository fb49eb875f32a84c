#pragma once

#include <QJsonValue>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace brevola::cloud {

// Callable cloud functions (`userLookup`, `deleteAccount`). The desktop build has no
// service that answers them: the app's callers take their failure paths.
class CallableFunctions {
public:
    virtual ~CallableFunctions() = default;
    // The function's result; throws FunctionError on any failure.
    virtual QCoro::Task<QJsonValue> call(QString name, QJsonValue data,
                                         std::chrono::milliseconds limit) = 0;
};

// What this build provides: every call fails with "unimplemented", as a call on a channel
// that no plug-in answers does.
class UnavailableCallableFunctions : public CallableFunctions {
public:
    QCoro::Task<QJsonValue> call(QString name, QJsonValue data,
                                 std::chrono::milliseconds limit) override;
};

}  // namespace brevola::cloud
