#pragma once

#include <QString>

namespace brevola {

// Record keys: lower-case "8-4-4-4-12" texts.
class Uuid {
public:
    // Time-based (version 1) with a random node id (multicast bit set) and a random clock
    // sequence chosen once per process; timestamps never repeat or go back within the process.
    static QString v1();
    // Random (version 4).
    static QString v4();

    static bool isValid(const QString& text);
    static int version(const QString& text);  // 0 for an invalid text
};

}  // namespace brevola
