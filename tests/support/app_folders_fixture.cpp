#include "support/app_folders_fixture.h"

#include <QDir>

namespace brevola::test {

ScopedAppFolders::ScopedAppFolders() {
    if (!_root.isValid()) {
        throw std::runtime_error("ScopedAppFolders: cannot create a temporary directory");
    }
    using Folder = StandardPaths::Folder;
    const struct {
        Folder folder;
        QString path;
    } folders[] = {{Folder::applicationSupport, applicationSupport()},
                   {Folder::documents, documents()},
                   {Folder::temporary, temporary()}};
    for (const auto& f : folders) {
        QDir().mkpath(f.path);
        StandardPaths::setOverride(f.folder, f.path);
    }
}

ScopedAppFolders::~ScopedAppFolders() {
    StandardPaths::clearOverrides();
}

}  // namespace brevola::test
