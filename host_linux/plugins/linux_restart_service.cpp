/*
 * Starts a second copy of the program and then closes this one. The constructor fills in whatever
 * the caller left out, so restartApp() can use the start and close functions without checking
 * them.
 */
#include "plugins/linux_restart_service.h"

#include "platform/services/platform_exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QProcess>

namespace brevola::host {

LinuxRestartService::LinuxRestartService(Seams seams) : _seams(std::move(seams)) {
    if (!_seams.start) {
        _seams.start = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments, QDir::currentPath());
        };
    }
    if (!_seams.close) {
        _seams.close = [] {
            QCoreApplication::quit();
        };
    }
    // Arguments are replaced only together with the program; a caller who names a program keeps
    // its own list, even an empty one. mid(1) drops the first entry, the program's own name.
    if (_seams.program.isEmpty()) {
        _seams.program = QCoreApplication::applicationFilePath();
        _seams.arguments = QCoreApplication::arguments().mid(1);
    }
}

QCoro::Task<void> LinuxRestartService::restartApp() {
    // Starting comes before closing, so a failed start throws and leaves this process running.
    if (!_seams.start(_seams.program, _seams.arguments)) {
        throw PlatformException(QStringLiteral("restart_failed"),
                                QStringLiteral("Cannot start ") + _seams.program);
    }
    // Queued, so that the caller's own continuation runs before the window goes.
    QMetaObject::invokeMethod(QCoreApplication::instance(), _seams.close, Qt::QueuedConnection);
    co_return;
}

}  // namespace brevola::host
