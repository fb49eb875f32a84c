#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace brevola::cloud {

// A failure reported by a cloud service or on the way to it. `code` is the service's own
// code as the app compares it: the Authentication codes ("user-not-found",
// "network-request-failed", ...), the Firestore and function status names ("NOT_FOUND",
// "PERMISSION_DENIED", "ABORTED", ...). The texts never hold a key or a token.
class CloudError : public std::runtime_error {
public:
    CloudError(QString code, QString message, int httpStatus = 0);

    const QString& code() const { return _code; }
    const QString& message() const { return _message; }
    int httpStatus() const { return _httpStatus; }

private:
    QString _code;
    QString _message;
    int _httpStatus;
};

// A failure of an HTTPS or callable function; its text is the message alone
// ("aiGenerate 500: ..."), as the callers print it.
class FunctionError : public CloudError {
public:
    FunctionError(QString code, QString message, int httpStatus = 0)
        : CloudError(std::move(code), std::move(message), httpStatus),
          _text(this->message().toStdString()) {}
    const char* what() const noexcept override { return _text.c_str(); }

private:
    std::string _text;
};

// A failure of the Authentication service (the app's "authentication exception"); network
// failures of its calls are among them, with the code "network-request-failed".
class AuthError : public CloudError {
public:
    using CloudError::CloudError;
};

}  // namespace brevola::cloud
