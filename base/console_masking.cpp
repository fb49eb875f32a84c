#include "base/console_masking.h"

#include "base/secret_redactor.h"

#include <QString>
#include <QtGlobal>

namespace brevola {
namespace {

QtMessageHandler below = nullptr;
thread_local bool masking = false;

void maskingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QtMessageHandler next = below;
    if (!next)
        return;
    if (masking) {  // a line written while masking one: passed on as it is
        next(type, context, message);
        return;
    }
    masking = true;
    const QString masked = redactSecrets(message);
    masking = false;
    next(type, context, masked);
}

}  // namespace

void installConsoleMasking() {
    const QtMessageHandler current = qInstallMessageHandler(maskingHandler);
    if (current != maskingHandler)
        below = current;  // Qt hands back its default handler when none was installed
}

}  // namespace brevola
