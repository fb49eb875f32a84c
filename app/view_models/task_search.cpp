#include "view_models/task_search.h"

#include <vector>

namespace brevola {

namespace {
bool isAscii(const QString& s) {
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

inline char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

enum class Found { yes, no, notAscii };

// Whether the lower-cased ASCII needle occurs in text, ignoring the case of its ASCII letters,
// as long as the text is ASCII up to a match; a character past ASCII before any match gives
// notAscii (its lower case may differ in length or even be ASCII, as with the Kelvin sign).
// Qt's case-insensitive search folds every character it compares, which is most of the cost
// of a keystroke over thousands of tasks.
Found findAsciiFolded(const QString& text, const QString& needle) {
    const qsizetype n = needle.size();
    const qsizetype size = text.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* p = reinterpret_cast<const char16_t*>(needle.utf16());
    const char16_t first = p[0];
    const char16_t firstUpper =
        (first >= u'a' && first <= u'z') ? char16_t(first - (u'a' - u'A')) : first;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = t[i];
        if (c >= 0x80)
            return Found::notAscii;
        if (c != first && c != firstUpper)
            continue;
        if (size - i < n)
            continue;  // too little left for a match, but the rest must still be ASCII
        qsizetype j = 1;
        while (j < n && t[i + j] < 0x80 && asciiLower(t[i + j]) == p[j]) ++j;
        if (j == n)
            return Found::yes;
    }
    return Found::no;
}

// text.toLower().contains(needle) for a lower-cased, non-empty needle, without building the
// lower-cased text when both are ASCII (where ignoring case is the same as lower-casing).
bool containsLowered(const QString& text, const QString& needle, bool needleAscii) {
    if (needleAscii) {
        const Found found = findAsciiFolded(text, needle);
        if (found != Found::notAscii)
            return found == Found::yes;
    }
    return text.toLower().contains(needle);
}
}  // namespace

TaskSearch::TaskSearch(const QString& search)
    : _needle(search.toLower()), _ascii(isAscii(_needle)), _blank(search.trimmed().isEmpty()) {}

bool TaskSearch::matches(const TaskModel& task) const {
    return _blank || containsLowered(task.title, _needle, _ascii) ||
           containsLowered(task.text, _needle, _ascii);
}

QList<TaskModel> tasksMatching(const QList<TaskModel>& tasks, const QString& search) {
    const TaskSearch matcher(search);
    if (matcher.isBlank())
        return tasks;
    std::vector<qsizetype> kept;
    kept.reserve(static_cast<size_t>(tasks.size()));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (matcher.matches(tasks.at(i)))
            kept.push_back(i);
    }
    // Every task kept (a first letter typed): the same list, shared rather than copied.
    if (static_cast<qsizetype>(kept.size()) == tasks.size())
        return tasks;
    QList<TaskModel> matching;
    matching.reserve(static_cast<qsizetype>(kept.size()));
    for (const qsizetype i : kept) matching.append(tasks.at(i));
    return matching;
}

}  // namespace brevola
