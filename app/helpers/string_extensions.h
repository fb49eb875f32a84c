#pragma once

#include <QString>

namespace brevola {

class StringExtensions {
public:
    // Whole days from today's local midnight to that of a "dd/MM/yyyy" day; 0 for the empty
    // text, a text that does not read, today or a past day.
    static int daysRemaining(const QString& text);
};

}  // namespace brevola
