/*
 * Puts two secret stores behind one interface: the primary is asked under a time limit, and the
 * fallback takes over when it fails. The public methods only hand their arguments to static
 * coroutines, which share one State. An exception from the primary sets primaryFailed there, and
 * from then on calls skip the primary for the life of this object.
 */
#include "cloud/secrets/fallback_secret_store.h"

#include "base/async/timeout.h"
#include "cloud/secrets/file_secret_store.h"
#include "cloud/secrets/keychain_secret_store.h"

#include <QDebug>

namespace brevola::cloud {
namespace {

// Called once the primary has thrown; calls already under way at that moment may each log their
// own line.
void noteFallback(const std::exception& error) {
    // The reason names no key or value, only the keyring's own complaint.
    qInfo().noquote() << "[secrets] keyring unavailable, using the owner-only file:"
                      << error.what();
}

}  // namespace

FallbackSecretStore::FallbackSecretStore(std::shared_ptr<SecretStore> primary,
                                         std::shared_ptr<SecretStore> fallback,
                                         std::chrono::milliseconds limit)
    : _state(std::make_shared<State>()) {
    _state->primary = std::move(primary);
    _state->fallback = std::move(fallback);
    _state->limit = limit;
}

std::shared_ptr<FallbackSecretStore> FallbackSecretStore::standard() {
    return std::make_shared<FallbackSecretStore>(
        std::make_shared<KeychainSecretStore>(),
        std::make_shared<FileSecretStore>(FileSecretStore::defaultPath()));
}

QCoro::Task<std::optional<QString>> FallbackSecretStore::read(QString key) {
    // The coroutine gets its own shared_ptr to the state instead of using this, so it can finish
    // even when the store is destroyed while it waits.
    return readFrom(_state, std::move(key));
}

QCoro::Task<void> FallbackSecretStore::write(QString key, QString value) {
    return writeTo(_state, std::move(key), std::move(value));
}

QCoro::Task<void> FallbackSecretStore::remove(QString key) {
    return removeFrom(_state, std::move(key));
}

QCoro::Task<std::optional<QString>> FallbackSecretStore::readFrom(std::shared_ptr<State> state,
                                                                  QString key) {
    if (!state->primaryFailed) {
        try {
            auto reading = async::withTimeout(state->primary->read(key), state->limit);
            std::optional<QString> value = co_await reading;
            if (value) {
                co_return value;
            }
        } catch (const std::exception& error) {
            // The handler only notes the failure, because co_await is not allowed inside a catch
            // block; control then falls through to the fallback below.
            state->primaryFailed = true;
            noteFallback(error);
        }
    }
    // Also when the keyring has no entry: one may stay in the file from a run without it.
    auto reading = state->fallback->read(key);
    co_return co_await reading;
}

QCoro::Task<void> FallbackSecretStore::writeTo(std::shared_ptr<State> state, QString key,
                                               QString value) {
    if (!state->primaryFailed) {
        try {
            // Key and value are passed on without a move, since the fallback needs them again if
            // this attempt throws.
            auto writing = async::withTimeout(state->primary->write(key, value), state->limit);
            co_await writing;
            // Runs only after the primary has taken the value, so the file's copy is not given up
            // before a new one exists.
            auto clearing = state->fallback->remove(key);
            co_await clearing;
            co_return;
        } catch (const std::exception& error) {
            state->primaryFailed = true;
            noteFallback(error);
        }
    }
    auto writing = state->fallback->write(key, value);
    co_await writing;
}

QCoro::Task<void> FallbackSecretStore::removeFrom(std::shared_ptr<State> state, QString key) {
    if (!state->primaryFailed) {
        try {
            auto removing = async::withTimeout(state->primary->remove(key), state->limit);
            co_await removing;
        } catch (const std::exception& error) {
            state->primaryFailed = true;
            noteFallback(error);
        }
    }
    // Runs also after the primary succeeded: a copy left in the file would come back at the next
    // read, which looks there when the primary has no entry.
    auto removing = state->fallback->remove(key);
    co_await removing;
}

}  // namespace brevola::cloud
