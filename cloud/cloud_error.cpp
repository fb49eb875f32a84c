/*
 * Builds the text of a cloud failure, with the message passed through the redactor before it is
 * stored.
 */
#include "cloud/cloud_error.h"

#include "base/secret_redactor.h"

namespace brevola::cloud {
namespace {

std::string describe(const QString& code, const QString& message) {
    return (message.isEmpty() ? code : code + QStringLiteral(": ") + message).toStdString();
}

}  // namespace

// The base class is initialised before the members, so the code is still intact for the text when
// it is moved afterwards.
CloudError::CloudError(QString code, QString message, int httpStatus)
    : std::runtime_error(describe(code, redactSecrets(message))),
      _code(std::move(code)),
      _message(redactSecrets(message)),
      _httpStatus(httpStatus) {}

}  // namespace brevola::cloud
