#pragma once
// The cloud clients against the emulators that tests/scripts/cloud_emulators.sh started.

#include "base/uuid.h"
#include "cloud/auth/auth_client.h"
#include "cloud/cloud_config.h"
#include "cloud/cloud_error.h"
#include "cloud/firestore/firestore_client.h"
#include "cloud/secrets/memory_secret_store.h"
#include "support/wait_for.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace brevola::test {

// Records the address path of every request, so that tests see which calls were made.
class RecordingNetwork : public QNetworkAccessManager {
public:
    QStringList paths;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        paths << request.url().path();
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

struct EmulatorUser {
    std::unique_ptr<cloud::AuthClient> auth;
    std::unique_ptr<cloud::FirestoreClient> db;
    QString uid;
    QString email;
};

class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto env = QProcessEnvironment::systemEnvironment();
        if (env.value(QStringLiteral("FIRESTORE_EMULATOR_HOST")).isEmpty() ||
            env.value(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST")).isEmpty()) {
            GTEST_FAIL() << "run through tests/scripts/cloud_emulators.sh: no emulator hosts set";
        }
        config.applyEnvironment(env);
        ASSERT_EQ(config.problem(), QString());
    }

    static QString uniqueEmail() {
        return QStringLiteral("u") + Uuid::v4() + QStringLiteral("@example.com");
    }

    std::unique_ptr<cloud::AuthClient> newAuth(std::shared_ptr<cloud::SecretStore> secrets = {}) {
        if (!secrets)
            secrets = std::make_shared<cloud::MemorySecretStore>();
        return std::make_unique<cloud::AuthClient>(config, &network, secrets);
    }

    // A Firestore client that calls with the user's ID token.
    std::unique_ptr<cloud::FirestoreClient> newDb(cloud::AuthClient* auth) {
        auto token = [auth]() {
            return auth->getIdToken();
        };
        return std::make_unique<cloud::FirestoreClient>(config, &network, token);
    }

    // A Firestore client with the emulator's owner token, which passes every rule.
    std::unique_ptr<cloud::FirestoreClient> ownerDb() {
        auto token = []() -> QCoro::Task<QString> {
            co_return QStringLiteral("owner");
        };
        return std::make_unique<cloud::FirestoreClient>(config, &network, token);
    }

    // A Firestore client that calls without any token.
    std::unique_ptr<cloud::FirestoreClient> anonymousDb() {
        return std::make_unique<cloud::FirestoreClient>(config, &network,
                                                        cloud::FirestoreClient::TokenSource());
    }

    EmulatorUser signUp() {
        EmulatorUser user;
        user.email = uniqueEmail();
        user.auth = newAuth();
        const cloud::AuthUser signedIn = test::waitFor(
            user.auth->createUserWithEmailAndPassword(user.email, QStringLiteral("secret-123")));
        user.uid = signedIn.uid;
        user.db = newDb(user.auth.get());
        return user;
    }

    cloud::CloudConfig config;
    RecordingNetwork network;
};

// The code of the CloudError the task ends with, or "" when it succeeds.
template <typename T>
QString failureCode(QCoro::Task<T> task) {
    try {
        test::waitFor(std::move(task), std::chrono::seconds(20));
    } catch (const cloud::CloudError& error) {
        return error.code();
    }
    return {};
}

}  // namespace brevola::test
