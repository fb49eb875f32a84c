#pragma once
// The failure of a platform service call: a code callers may test (for example "already_active"
// from a picker that is open) and a message for the logs.

#include <QString>

#include <stdexcept>

namespace brevola {

class PlatformException : public std::runtime_error {
public:
    PlatformException(QString code, QString message)
        : std::runtime_error(QString(code + QStringLiteral(": ") + message).toStdString()),
          _code(std::move(code)),
          _message(std::move(message)) {}

    const QString& code() const { return _code; }
    const QString& message() const { return _message; }

private:
    QString _code;
    QString _message;
};

}  // namespace brevola
