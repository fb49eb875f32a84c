#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brevola::cloud {

// Where the app keeps what must survive a restart and never be shown: the refresh token of
// the signed-in user. Failures throw std::runtime_error; a missing entry is no failure.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

}  // namespace brevola::cloud
