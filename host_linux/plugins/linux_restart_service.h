#pragma once
// Restarts the program by starting its executable again (same arguments, no shell) and then
// closing the host window, so that the app's pause handling runs as at any close.

#include "platform/services/restart_service.h"

#include <QStringList>

#include <functional>

namespace brevola::host {

class LinuxRestartService : public RestartService {
public:
    struct Seams {
        // Starts program with arguments detached; false when it cannot start.
        std::function<bool(const QString& program, const QStringList& arguments)> start;
        std::function<void()> close;  // ends this program (the host window's close)
        QString program;              // empty: this executable
        QStringList arguments;        // with program empty: this process's arguments
    };

    explicit LinuxRestartService(Seams seams);

    QCoro::Task<void> restartApp() override;

private:
    Seams _seams;
};

}  // namespace brevola::host
