/*
 * Checks where secrets end up: in the file store, in a keyring, or in the file because the keyring
 * cannot be reached. FallbackSecretStore takes a keyring and a file store, and the tests keep
 * their own pointers to these so they can look behind it after an operation. AbsentKeyring and
 * MemorySecretStore stand in for a missing and a working keyring, while the last two tests use the
 * real KeychainSecretStore with the session bus made unreachable through the environment.
 */
#include "cloud/secrets/fallback_secret_store.h"
#include "cloud/secrets/file_secret_store.h"
#include "cloud/secrets/keychain_secret_store.h"
#include "cloud/secrets/memory_secret_store.h"

#include "support/app_folders_fixture.h"
#include "support/scoped_environment.h"
#include "support/wait_for.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace brevola::cloud {
namespace {

// A keyring that is not there, as on a machine without a secret service.
class AbsentKeyring : public SecretStore {
public:
    // Counts reads, writes and removals together, so a test can tell whether the keyring was tried
    // again.
    int calls = 0;
    QCoro::Task<std::optional<QString>> read(QString) override {
        ++calls;
        throw KeychainUnavailable("no secret service");
        // Never reached, but a co_return is what makes this function a coroutine. The exception is
        // therefore stored in the task and thrown to whoever awaits it, instead of leaving the
        // call itself.
        co_return std::nullopt;
    }
    QCoro::Task<void> write(QString, QString) override {
        ++calls;
        throw KeychainUnavailable("no secret service");
        co_return;
    }
    QCoro::Task<void> remove(QString) override {
        ++calls;
        throw KeychainUnavailable("no secret service");
        co_return;
    }
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file's mode (Qt also reports the current user's own bits).
QFileDevice::Permissions mode(const QString& path) {
    // The mask drops the 0x0700 digit, which holds the current user's bits, and keeps owner, group
    // and other. A file with mode 0600 that Qt reports as 0x6600 becomes 0x6000, which equals
    // kOwnerOnly.
    return QFile::permissions(path) & QFileDevice::Permissions::fromInt(0x7077);
}

class SecretStoreTest : public test::AppFoldersTest {};

TEST_F(SecretStoreTest, TheFileIsTheOwnersAloneAndSurvivesARestart) {
    const QString path = FileSecretStore::defaultPath();
    // Stops the test before anything is written if the default path lies outside the fixture's
    // folders.
    ASSERT_TRUE(path.startsWith(folders.applicationSupport()));
    {
        // The inner scope ends this store, so the second one below can know the entries only from
        // the disk.
        FileSecretStore store(path);
        test::waitFor(store.write(QStringLiteral("auth/p"), QStringLiteral("refresh-1")));
        test::waitFor(store.write(QStringLiteral("other"), QStringLiteral("x")));
    }
    EXPECT_EQ(mode(path), kOwnerOnly);
    // A directory needs the execute bit as well, or its owner could not open files in it.
    EXPECT_EQ(mode(QFileInfo(path).absolutePath()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    FileSecretStore again(path);
    EXPECT_EQ(test::waitFor(again.read(QStringLiteral("auth/p"))), QStringLiteral("refresh-1"));
    test::waitFor(again.remove(QStringLiteral("auth/p")));
    EXPECT_EQ(test::waitFor(again.read(QStringLiteral("auth/p"))), std::nullopt);
    // Removing one entry must leave the others in the file.
    EXPECT_EQ(test::waitFor(again.read(QStringLiteral("other"))), QStringLiteral("x"));
}

TEST_F(SecretStoreTest, AFileWithWiderRightsIsNarrowedAndADamagedOneIsReplaced) {
    const QString path = FileSecretStore::defaultPath();
    FileSecretStore store(path);
    test::waitFor(store.write(QStringLiteral("k"), QStringLiteral("v")));
    // Widens the file to 0644. No write follows before the mode is checked, so it is the read that
    // has to narrow it again.
    QFile::setPermissions(path, kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("k"))), QStringLiteral("v"));
    EXPECT_EQ(mode(path), kOwnerOnly);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{half");
    file.close();
    // Damaged content reads as a missing entry and does not throw, and the write after it starts a
    // usable file again.
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("k"))), std::nullopt);
    test::waitFor(store.write(QStringLiteral("k"), QStringLiteral("w")));
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("k"))), QStringLiteral("w"));
}

TEST_F(SecretStoreTest, WithoutAKeyringEverythingGoesToTheFileAndTheKeyringIsAskedOnce) {
    auto keyring = std::make_shared<AbsentKeyring>();
    auto file = std::make_shared<FileSecretStore>(FileSecretStore::defaultPath());
    FallbackSecretStore store(keyring, file);
    test::waitFor(store.write(QStringLiteral("auth/p"), QStringLiteral("t")));
    EXPECT_TRUE(store.usingFallback());
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("auth/p"))), QStringLiteral("t"));
    EXPECT_EQ(test::waitFor(file->read(QStringLiteral("auth/p"))), QStringLiteral("t"));
    test::waitFor(store.remove(QStringLiteral("auth/p")));
    EXPECT_EQ(test::waitFor(file->read(QStringLiteral("auth/p"))), std::nullopt);
    // Three operations went through the store, but only the first write reached the keyring. Its
    // failure is remembered, and the later read and removal go straight to the file.
    EXPECT_EQ(keyring->calls, 1);
}

TEST_F(SecretStoreTest, AWorkingKeyringTakesOverWhatTheFileHeld) {
    auto keyring = std::make_shared<MemorySecretStore>();
    auto file = std::make_shared<FileSecretStore>(FileSecretStore::defaultPath());
    test::waitFor(file->write(QStringLiteral("auth/p"), QStringLiteral("old")));
    FallbackSecretStore store(keyring, file);
    // Left in the file by a run without a keyring: still found.
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("auth/p"))), QStringLiteral("old"));
    // The write goes to the keyring and also clears the file's copy; otherwise the old value would
    // stay on disk beside the new one.
    test::waitFor(store.write(QStringLiteral("auth/p"), QStringLiteral("new")));
    EXPECT_EQ(keyring->entries().value(QStringLiteral("auth/p")), QStringLiteral("new"));
    EXPECT_EQ(test::waitFor(file->read(QStringLiteral("auth/p"))), std::nullopt);
    // A keyring that merely lacks an entry does not count as unavailable, so reading from the file
    // earlier must not have set this.
    EXPECT_FALSE(store.usingFallback());
}

TEST_F(SecretStoreTest, TheRealKeyringWithoutASessionBusFallsBackToTheFile) {
    // As on a headless machine: no session bus to reach a secret service on.
    const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Names a socket that does not exist in the test's own folder, so connecting to the bus fails.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folders.root().toUtf8() + "/no-bus");
    auto file = std::make_shared<FileSecretStore>(FileSecretStore::defaultPath());
    FallbackSecretStore store(std::make_shared<KeychainSecretStore>(QStringLiteral("BrevolaTests")),
                              file, std::chrono::seconds(5));
    // The wait is longer than the 5 seconds handed to the store, which leaves the store time to
    // give up on the keyring and write the file.
    test::waitFor(store.write(QStringLiteral("auth/p"), QStringLiteral("t")),
                  std::chrono::seconds(20));
    EXPECT_TRUE(store.usingFallback());
    EXPECT_EQ(test::waitFor(file->read(QStringLiteral("auth/p"))), QStringLiteral("t"));
    // A null value means the variable was not set, which differs from set but empty. The
    // environment belongs to the whole process, so later tests would see the change if it stayed.
    if (previous.isNull()) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    } else {
        qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
    }
}

TEST_F(SecretStoreTest, WithNoSessionBusAtAllTheKeyringIsNotAskedAndTheFileServes) {
    // Neither an address nor the standard socket: asking would make the bus library start a
    // bus of its own or wait for one.
    test::ScopedEnvironment noBus(
        {{"DBUS_SESSION_BUS_ADDRESS", QByteArray()}, {"XDG_RUNTIME_DIR", folders.root().toUtf8()}});
    // Asked directly first, since the fallback store would hide which error the keyring raised.
    KeychainSecretStore keyring(QStringLiteral("BrevolaTests"));
    try {
        test::waitFor(keyring.read(QStringLiteral("auth/p")));
        ADD_FAILURE() << "the keyring answered without a session bus";
    } catch (const KeychainUnavailable& error) {
        EXPECT_STREQ(error.what(), "keychain: no session bus");
    }
    auto file = std::make_shared<FileSecretStore>(FileSecretStore::defaultPath());
    FallbackSecretStore store(std::make_shared<KeychainSecretStore>(QStringLiteral("BrevolaTests")),
                              file, std::chrono::seconds(5));
    test::waitFor(store.write(QStringLiteral("auth/p"), QStringLiteral("t")));
    EXPECT_TRUE(store.usingFallback());
    EXPECT_EQ(test::waitFor(store.read(QStringLiteral("auth/p"))), QStringLiteral("t"));
}

}  // namespace
}  // namespace brevola::cloud
