#include "view_models/task_search.h"

namespace brevola {

namespace {
bool isAscii(const QString& s) {
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// text.toLower().contains(needle) for a lower-cased needle, without building the lower-cased
// text when both are ASCII (where ignoring case is the same as lower-casing).
bool containsLowered(const QString& text, const QString& needle, bool needleAscii) {
    if (needleAscii && isAscii(text))
        return text.contains(needle, Qt::CaseInsensitive);
    return text.toLower().contains(needle);
}
}  // namespace

QList<TaskModel> tasksMatching(const QList<TaskModel>& tasks, const QString& search) {
    if (search.trimmed().isEmpty())
        return tasks;
    const QString needle = search.toLower();
    const bool needleAscii = isAscii(needle);
    QList<TaskModel> kept;
    for (const TaskModel& t : tasks) {
        if (containsLowered(t.title, needle, needleAscii) ||
            containsLowered(t.text, needle, needleAscii))
            kept.append(t);
    }
    return kept;
}

}  // namespace brevola
