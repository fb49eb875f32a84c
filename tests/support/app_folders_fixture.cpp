/*
 * Redirects three standard folders into one temporary directory for the object's lifetime,
 * carrying the earlier overrides from constructor to destructor in an array indexed by the
 * folder's enum value.
 */
#include "support/app_folders_fixture.h"

#include <QDir>

namespace brevola::test {

ScopedAppFolders::ScopedAppFolders() {
    if (!_root.isValid()) {
        // Thrown before any override changes, since the destructor does not run when a constructor
        // throws.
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
        // Read before setOverride, or the destructor would reinstate the temporary path. The enum
        // value is the index, so it must stay within 0 to 2.
        _previous[static_cast<int>(f.folder)] = StandardPaths::overrideFor(f.folder);
        StandardPaths::setOverride(f.folder, f.path);
    }
}

// The body runs before _root is destroyed, so the overrides stop pointing into the directory
// before it is removed.
ScopedAppFolders::~ScopedAppFolders() {
    for (int i = 0; i < int(_previous.size()); ++i) {
        const auto folder = static_cast<StandardPaths::Folder>(i);
        if (_previous[i]) {
            StandardPaths::setOverride(folder, *_previous[i]);
        } else {
            // An empty entry means no override was set before, which differs from an override with
            // an empty path.
            StandardPaths::clearOverride(folder);
        }
    }
}

}  // namespace brevola::test
