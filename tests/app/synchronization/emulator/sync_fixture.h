#pragma once

#include "base/uuid.h"
#include "sync_device.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevola::test {

// Devices of one fresh account each test, every profile in the test's temporary folder.
class SyncEmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!emulatorsAvailable())
            GTEST_FAIL() << "run through tests/scripts/cloud_emulators.sh: no emulator hosts set";
        config = emulatorConfig();
        ASSERT_EQ(config.problem(), QString());
        email = QStringLiteral("s") + Uuid::v4() + QStringLiteral("@example.com");
    }

    // The first device registers the account; later ones sign in to it.
    std::unique_ptr<SyncDevice> device(const QString& name, SyncDevice::Options options = {}) {
        auto made = std::make_unique<SyncDevice>(root.filePath(name), config, options);
        made->open(email, !registered);
        registered = true;
        return made;
    }

    QTemporaryDir root;
    cloud::CloudConfig config;
    QString email;
    bool registered = false;
};

}  // namespace brevola::test
