#pragma once

#include <QString>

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

    static void setOverride(Folder folder, const QString& path);
    static void clearOverride(Folder folder);
    static void clearOverrides();
};

}  // namespace brevola
