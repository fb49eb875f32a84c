#pragma once

#include "cloud/secrets/secret_store.h"

#include <chrono>
#include <memory>

namespace brevola::cloud {

// The keyring first; where it does not answer (no secret service, as on a headless machine)
// or takes longer than the limit, the owner-only file. Once the keyring failed, this process
// stays with the file. A value written to the keyring is taken out of the file, so that no
// older copy stays readable there.
class FallbackSecretStore : public SecretStore {
public:
    FallbackSecretStore(std::shared_ptr<SecretStore> primary, std::shared_ptr<SecretStore> fallback,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    bool usingFallback() const { return _state->primaryFailed; }

    // The keyring with the file of FileSecretStore::defaultPath() behind it.
    static std::shared_ptr<FallbackSecretStore> standard();

private:
    struct State {
        std::shared_ptr<SecretStore> primary;
        std::shared_ptr<SecretStore> fallback;
        std::chrono::milliseconds limit;
        bool primaryFailed = false;
    };
    static QCoro::Task<std::optional<QString>> readFrom(std::shared_ptr<State> state, QString key);
    static QCoro::Task<void> writeTo(std::shared_ptr<State> state, QString key, QString value);
    static QCoro::Task<void> removeFrom(std::shared_ptr<State> state, QString key);

    std::shared_ptr<State> _state;
};

}  // namespace brevola::cloud
