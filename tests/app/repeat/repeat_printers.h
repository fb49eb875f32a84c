/*
 * Makes GoogleTest failure messages show the repeat types through their own toString. The
 * overloads live in the types' namespace because argument-dependent lookup finds PrintTo there.
 */
#pragma once

#include "helpers/repeat_progress.h"
#include "helpers/repeat_reminder_planner.h"
#include "models/repeat_rule.h"
#include "support/printers.h"

#include <ostream>

namespace brevola {
inline void PrintTo(const RepeatRule& v, std::ostream* os) {
    *os << v.toString().toStdString();
}
inline void PrintTo(const DayRange& v, std::ostream* os) {
    *os << v.toString().toStdString();
}
inline void PrintTo(const ReminderPlan& v, std::ostream* os) {
    *os << v.toString().toStdString();
}
inline void PrintTo(const StreakResult& v, std::ostream* os) {
    *os << v.toString().toStdString();
}
inline void PrintTo(const CompletionSummary& v, std::ostream* os) {
    *os << v.toString().toStdString();
}
}  // namespace brevola
