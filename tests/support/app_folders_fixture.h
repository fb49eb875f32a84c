#pragma once

#include "base/standard_paths.h"
#include "support/printers.h"

#include <QString>
#include <QTemporaryDir>

#include <array>
#include <optional>

#include <gtest/gtest.h>

namespace brevola::test {

// Points the application-support, documents and temporary folders at fresh folders under a
// temporary directory, removed when the object goes; the overrides found before come back
// then, so a nested one does not send the rest of a test to the real folders.
class ScopedAppFolders {
public:
    ScopedAppFolders();
    ~ScopedAppFolders();
    ScopedAppFolders(const ScopedAppFolders&) = delete;
    ScopedAppFolders& operator=(const ScopedAppFolders&) = delete;

    QString root() const { return _root.path(); }
    QString applicationSupport() const { return _root.filePath(QStringLiteral("support")); }
    QString documents() const { return _root.filePath(QStringLiteral("documents")); }
    QString temporary() const { return _root.filePath(QStringLiteral("tmp")); }

private:
    QTemporaryDir _root;
    std::array<std::optional<QString>, 3> _previous;
};

class AppFoldersTest : public ::testing::Test {
protected:
    ScopedAppFolders folders;
};

}  // namespace brevola::test
