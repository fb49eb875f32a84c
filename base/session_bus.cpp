/*
 * Judges by the environment and the file system alone: a non-empty address is taken as it stands,
 * and the socket is looked up but not connected to.
 */
#include "base/session_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace brevola {

bool sessionBusReachable() {
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
#else
    return true;
#endif
}

}  // namespace brevola
