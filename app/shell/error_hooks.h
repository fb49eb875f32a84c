#pragma once
// The two error hooks of the running app: errors of the UI toolkit (its critical messages,
// and exceptions caught while the root builds) and errors of work nobody awaits. Both go to
// the crash reporter.

#include <QString>

#include <exception>

namespace brevola {

inline constexpr const char* kUiErrorContext = "UI toolkit error hook";

void installErrorHooks();
// The toolkit hook: the error is printed as usual, then reported.
void reportUiError(const QString& error);
// The hook for uncaught asynchronous errors: printed, reported, and counted as handled.
bool reportUncaughtAsync(std::exception_ptr error,
                         const QString& context = QStringLiteral("uncaught async"));

}  // namespace brevola
