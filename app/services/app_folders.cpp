/*
 * Looks up the platform's per-application data folder and creates it, missing parents included,
 * before returning its path.
 */
#include "services/app_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace brevola {

QString applicationSupportFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}

}  // namespace brevola
