#include "host_program.h"

#include "base/console_masking.h"
#include "host_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringDecoder>
#include <QThread>

#include <memory>

namespace brevola::host {

std::vector<std::string> commandLineArgumentsUtf8(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // Stateless: a sequence cut off at the end is an error, not input kept for later.
        // A leading byte-order mark is part of the argument, not to be dropped.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        const QString checked = decoder.decode(QByteArrayView(argv[i]));  // finds the errors
        arguments.push_back(decoder.hasError() ? std::string() : std::string(argv[i]));
    }
    return arguments;
}

int runHost(int argc, char** argv) {
    // Taken before QApplication removes the options it understands.
    std::vector<std::string> arguments = commandLineArgumentsUtf8(argc, argv);

    installConsoleMasking();  // before the first line anyone prints
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the host window alone ends the program

    engine::Project project("data");
    project.entrypointArguments = std::move(arguments);

    auto window = std::make_unique<HostWindow>(project);
    if (!window->create(QStringLiteral("Brevola"), QPoint(10, 10), QSize(1100, 780)))
        return 1;
    window->setQuitWhenClosed(true);
    const int status = QApplication::exec();
    // What the teardown leaves to the loop (queued calls, deleteLater) runs now: the loop has
    // ended, so nothing else would run it and those objects would never go.
    // Work still under way on the workers (a load of the notifiers when the window closes
    // early) resumes its waiting code through the loop too: the events are handled until
    // nothing has come for a while (at most two seconds), so that code ends and its frames go.
    window.reset();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QElapsedTimer clock;
    clock.start();
    for (int quiet = 0; quiet < 20 && clock.elapsed() < 2000;) {
        const bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (handled) {
            quiet = 0;
        } else {
            ++quiet;
            QThread::msleep(10);
        }
    }
    return status;
}

}  // namespace brevola::host
