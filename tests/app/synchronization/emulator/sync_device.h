#pragma once
// One device of a synchronisation test: its own profile folder (preferences and database),
// its own sign-in and its own engine, against the emulators that
// tests/scripts/cloud_emulators.sh started.

#include "cloud/auth/auth_client.h"
#include "cloud/cloud_config.h"
#include "cloud/firestore/firestore_client.h"
#include "cloud/secrets/memory_secret_store.h"
#include "platform/database/sql_database.h"
#include "services/database/database.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "support/wait_for.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

namespace brevola::test {

inline const QString kPassword = QStringLiteral("secret-123");

// The emulators' configuration from the environment the script set.
inline cloud::CloudConfig emulatorConfig() {
    cloud::CloudConfig config;
    config.applyEnvironment(QProcessEnvironment::systemEnvironment());
    return config;
}

inline bool emulatorsAvailable() {
    const auto env = QProcessEnvironment::systemEnvironment();
    return !env.value(QStringLiteral("FIRESTORE_EMULATOR_HOST")).isEmpty() &&
           !env.value(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST")).isEmpty();
}

class SyncDevice {
public:
    struct Options {
        std::chrono::milliseconds cloudLimit{10000};
        std::chrono::milliseconds watchInterval{5000};
        std::chrono::milliseconds tick{5000};
    };

    // A device whose profile lives in `folder` (made when missing).
    SyncDevice(QString folder, cloud::CloudConfig config, Options options);
    SyncDevice(QString folder, cloud::CloudConfig config) : SyncDevice(folder, config, Options{}) {}
    ~SyncDevice();

    // Opens the profile and signs in (registering the account when asked).
    void open(const QString& email, bool registerAccount = false);

    SyncService& sync() { return *_sync; }
    SqlDatabase& db() { return _db; }
    SharedPreferencesService& prefs() { return *_prefs; }
    cloud::AuthClient& auth() { return *_auth; }
    cloud::FirestoreClient& firestore() { return *_firestore; }
    QString uid() const;
    QString folder() const { return _folder; }

    // Points the cloud client at another address (an "offline" device: nothing listens).
    void useFirestoreAt(const QString& baseUrl);

    // A forced pass, waited for.
    void syncNow();

    // SQL on the device's database (the change capture records it).
    void exec(const QString& sql, const SqlArgs& args = {});
    qint64 insert(const QString& table, const SqlValues& values);
    // Many rows in one transaction.
    void insertMany(const QString& table, const QList<SqlValues>& rows);
    SqlRows rows(const QString& sql, const SqlArgs& args = {});
    qint64 count(const QString& sql, const SqlArgs& args = {});

    // Every mirrored row of every table as text lines "table|key|column=value|...", sorted,
    // with parents named by their keys: what two converged devices share.
    QStringList dump();

private:
    QString _folder;
    cloud::CloudConfig _config;
    Options _options;
    QNetworkAccessManager _network;
    std::shared_ptr<SharedPreferencesService> _prefs;
    SqlDatabase _db;
    std::unique_ptr<cloud::AuthClient> _auth;
    std::unique_ptr<cloud::FirestoreClient> _firestore;
    std::unique_ptr<SyncService> _sync;
};

// Rows of a few kinds of records, written as the app's tables hold them.
SqlValues taskRow(const QString& key, const QString& title, qint64 order = 0);
SqlValues stepRow(const QString& key, qint64 taskId, const QString& text, qint64 order = 0);

}  // namespace brevola::test
