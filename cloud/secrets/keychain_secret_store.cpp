/*
 * Runs each keyring operation as one qtkeychain job: check the session bus, create the job, start
 * it, await its finished signal and then read its error. The job stays owned by the coroutine
 * until its result has been read. Failures leave as exceptions, with a separate type for a keyring
 * that cannot be used.
 */
#include "cloud/secrets/keychain_secret_store.h"

#include <QCoroSignal>

#include "base/session_bus.h"

#include <qt6keychain/keychain.h>

#include <memory>

namespace brevola::cloud {
namespace {

struct JobDeleter {
    // The coroutine may resume from within the job's own finished signal; deleting the job
    // directly would destroy the sender during its emission.
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template <typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob(const QString& service, const QString& key) {
    std::unique_ptr<JobType, JobDeleter> job(new JobType(service));
    // By default a job deletes itself after finishing, which would clash with the unique_ptr and
    // with reading the error afterwards.
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

QCoro::Task<void> run(QKeychain::Job* job) {
    // The wait is set up before the start, so that an early finish is not missed.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await finished;
}

// Expects a job that ended with an error. Callers sort out EntryNotFound first where it is no
// failure; otherwise it would end as a plain runtime_error.
[[noreturn]] void fail(QKeychain::Job* job) {
    const std::string text = "keychain: " + job->errorString().toStdString();
    switch (job->error()) {
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
        case QKeychain::OtherError:
            throw KeychainUnavailable(text);
        default:
            throw std::runtime_error(text);
    }
}

// The keyring is reached over the session bus: without one, it is not there (rather than a
// wait until the bus library gives up).
void requireSessionBus() {
    if (!sessionBusReachable())
        throw KeychainUnavailable("keychain: no session bus");
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : _service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key) {
    // Thrown inside the coroutine, the exception reaches the caller when it awaits the task.
    requireSessionBus();
    auto job = makeJob<QKeychain::ReadPasswordJob>(_service, key);
    auto running = run(job.get());
    co_await running;
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        fail(job.get());
    }
    co_return job->textData();
}

QCoro::Task<void> KeychainSecretStore::write(QString key, QString value) {
    requireSessionBus();
    auto job = makeJob<QKeychain::WritePasswordJob>(_service, key);
    job->setTextData(value);
    auto running = run(job.get());
    co_await running;
    if (job->error() != QKeychain::NoError) {
        fail(job.get());
    }
}

QCoro::Task<void> KeychainSecretStore::remove(QString key) {
    requireSessionBus();
    auto job = makeJob<QKeychain::DeletePasswordJob>(_service, key);
    auto running = run(job.get());
    co_await running;
    // Removing an absent entry counts as done, since the wanted state is already there.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        fail(job.get());
    }
}

}  // namespace brevola::cloud
