#pragma once

#include <QString>

#include <optional>

namespace brevola {

// The seam for the standard folders. On Linux they are Qt's AppLocalDataLocation (the host
// names the application "Brevola"), DocumentsLocation and TempLocation; tests override them.
class StandardPaths {
public:
    enum class Folder { applicationSupport, documents, temporary };

    // The application-support folder is created when missing; the others are only named.
    static QString applicationSupport();
    static QString documents();
    static QString temporary();
    static QString location(Folder folder);

    // The override in force, if any (fixtures restore what they found).
    static std::optional<QString> overrideFor(Folder folder);
    static void setOverride(Folder folder, const QString& path);
    static void clearOverride(Folder folder);
    static void clearOverrides();
};

}  // namespace brevola
