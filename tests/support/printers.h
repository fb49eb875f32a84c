#pragma once

// Readable GoogleTest output for Qt strings and our date-times (instead of raw bytes).
#include "base/date_time.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

namespace brevola {
inline void PrintTo(const DateTime& value, std::ostream* os) {
    *os << value.toIso8601String().toStdString();
}
}  // namespace brevola
