/*
 * Answers where the standard folders are, letting an override take the place of Qt's answer. The
 * overrides sit in one process-wide table behind a mutex, which readers and writers lock for each
 * access. location() does the work for the three named getters: override first, then Qt, then
 * creating the folder if it is the application-support one.
 */
#include "base/standard_paths.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include <array>
#include <optional>

namespace brevola {

namespace {

struct Overrides {
    QMutex mutex;  // workers read paths too
    // One slot per Folder value, in declaration order; a further Folder needs a larger array, as
    // the index is not checked.
    std::array<std::optional<QString>, 3> paths;
};

Overrides& overrides() {
    static Overrides instance;
    return instance;
}

QStandardPaths::StandardLocation qtLocation(StandardPaths::Folder folder) {
    switch (folder) {
        case StandardPaths::Folder::applicationSupport:
            return QStandardPaths::AppLocalDataLocation;
        case StandardPaths::Folder::documents:
            return QStandardPaths::DocumentsLocation;
        case StandardPaths::Folder::temporary:
            break;
    }
    return QStandardPaths::TempLocation;
}

}  // namespace

QString StandardPaths::location(Folder folder) {
    QString path;
    {
        // The lock covers only the copy, so asking Qt and touching the disk below do not hold up
        // other threads.
        Overrides& o = overrides();
        QMutexLocker lock(&o.mutex);
        if (const auto& p = o.paths[static_cast<int>(folder)]) {
            path = *p;
        }
    }
    // An override set to an empty path also ends up here and gives Qt's folder, though
    // overrideFor() still reports it.
    if (path.isEmpty()) {
        path = QStandardPaths::writableLocation(qtLocation(folder));
    }
    if (folder == Folder::applicationSupport && !path.isEmpty()) {
        QDir().mkpath(path);
    }
    return path;
}

QString StandardPaths::applicationSupport() {
    return location(Folder::applicationSupport);
}
QString StandardPaths::documents() {
    return location(Folder::documents);
}
QString StandardPaths::temporary() {
    return location(Folder::temporary);
}

std::optional<QString> StandardPaths::overrideFor(Folder folder) {
    Overrides& o = overrides();
    QMutexLocker lock(&o.mutex);
    return o.paths[static_cast<int>(folder)];
}

void StandardPaths::setOverride(Folder folder, const QString& path) {
    Overrides& o = overrides();
    QMutexLocker lock(&o.mutex);
    o.paths[static_cast<int>(folder)] = path;
}

void StandardPaths::clearOverride(Folder folder) {
    Overrides& o = overrides();
    QMutexLocker lock(&o.mutex);
    o.paths[static_cast<int>(folder)].reset();
}

void StandardPaths::clearOverrides() {
    Overrides& o = overrides();
    QMutexLocker lock(&o.mutex);
    for (auto& p : o.paths) {
        p.reset();
    }
}

}  // namespace brevola
