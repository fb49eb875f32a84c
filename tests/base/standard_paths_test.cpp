#include "base/standard_paths.h"
#include "support/app_folders_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using brevola::StandardPaths;

namespace {

TEST(StandardPathsTest, DefaultsComeFromQt) {
    EXPECT_EQ(StandardPaths::documents(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(StandardPaths::temporary(),
              QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    EXPECT_EQ(StandardPaths::location(StandardPaths::Folder::applicationSupport),
              QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

TEST(StandardPathsTest, FixtureOverridesAndCleansUp) {
    QString root;
    {
        brevola::test::ScopedAppFolders folders;
        root = folders.root();
        EXPECT_EQ(StandardPaths::applicationSupport(), folders.applicationSupport());
        EXPECT_EQ(StandardPaths::documents(), folders.documents());
        EXPECT_EQ(StandardPaths::temporary(), folders.temporary());
        EXPECT_TRUE(QFileInfo(StandardPaths::documents()).isDir());

        // A removed application-support folder is created again when asked for.
        QDir(folders.applicationSupport()).removeRecursively();
        EXPECT_TRUE(QFileInfo(StandardPaths::applicationSupport()).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_NE(StandardPaths::documents(), root + QStringLiteral("/documents"));
}

TEST(StandardPathsTest, NestedFixtureRestoresTheOuterFolders) {
    brevola::test::ScopedAppFolders outer;
    { brevola::test::ScopedAppFolders inner; }
    EXPECT_EQ(StandardPaths::applicationSupport(), outer.applicationSupport());
    EXPECT_EQ(StandardPaths::documents(), outer.documents());
    EXPECT_EQ(StandardPaths::temporary(), outer.temporary());
}

}  // namespace
