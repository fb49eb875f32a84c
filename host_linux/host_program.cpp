#include "host_program.h"

#include "host_window.h"

#include <QApplication>
#include <QStringDecoder>

namespace brevola::host {

std::vector<std::string> commandLineArgumentsUtf8(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(QByteArrayView(argv[i]));
        arguments.push_back(decoder.hasError() ? std::string() : text.toStdString());
    }
    return arguments;
}

int runHost(int argc, char** argv) {
    // Taken before QApplication removes the options it understands.
    std::vector<std::string> arguments = commandLineArgumentsUtf8(argc, argv);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the host window alone ends the program

    engine::Project project("data");
    project.entrypointArguments = std::move(arguments);

    HostWindow window(project);
    if (!window.create(QStringLiteral("Brevola"), QPoint(10, 10), QSize(1100, 780)))
        return 1;
    window.setQuitWhenClosed(true);
    return QApplication::exec();
}

}  // namespace brevola::host
