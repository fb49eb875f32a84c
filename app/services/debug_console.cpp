#include "services/debug_console.h"

#include <QDebug>

namespace brevola {

void debugPrint(const QString& line) {
    qDebug().noquote() << line;
}

}  // namespace brevola
