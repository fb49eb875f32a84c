#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace brevola::async {

// Where errors of work nobody awaits go. The crash reporter installs itself here; until
// then they are printed as "[error] <context>: <error>", secrets masked.
using ErrorReporter = std::function<void(const QString& context, std::exception_ptr error)>;

// Returns the previous reporter. An empty function restores the default.
ErrorReporter setErrorReporter(ErrorReporter reporter);
void reportError(const QString& context, std::exception_ptr error);

// The text of an exception: what() for std::exception, a fixed text otherwise.
QString describeException(std::exception_ptr error);

}  // namespace brevola::async
