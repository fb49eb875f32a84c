#pragma once

#include <QString>

#include <stdexcept>

namespace brevola {

// A stored or received document whose field has the wrong type (or a value out of range).
class RecordFormatError : public std::runtime_error {
public:
    explicit RecordFormatError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

}  // namespace brevola
