/*
 * Masks each line with redactSecrets before qDebug prints it unquoted.
 */
#include "services/debug_console.h"

#include "services/secret_redactor.h"

#include <QDebug>

namespace brevola {

void debugPrint(const QString& line) {
    qDebug().noquote() << redactSecrets(line);
}

}  // namespace brevola
