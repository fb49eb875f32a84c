// The task search filter gives what its definition gives (title or description, lower-cased,
// contains the lower-cased search text) on the texts where a fast path could go wrong.

#include "view_models/task_search.h"

#include <gtest/gtest.h>

using namespace brevola;

namespace {

QStringList titlesOf(const QList<TaskModel>& tasks) {
    QStringList out;
    for (const TaskModel& t : tasks) out << t.title;
    return out;
}

// The plain, slow form that the real filter is measured against. Trimming only decides whether the
// search is blank, in which case all tasks come back; the needle keeps its spaces, so " an" finds
// "Call Ana" but not a title that merely starts with "an".
QList<TaskModel> byDefinition(const QList<TaskModel>& tasks, const QString& search) {
    if (search.trimmed().isEmpty())
        return tasks;
    const QString needle = search.toLower();
    QList<TaskModel> out;
    for (const TaskModel& t : tasks) {
        if (t.title.toLower().contains(needle) || t.text.toLower().contains(needle))
            out << t;
    }
    return out;
}

TEST(TaskSearchTest, MatchesWhatLowerCasingBothTextsGives) {
    QList<TaskModel> tasks;
    // The Kelvin sign lower-cases to a plain k, so "kilo" must find that title. "ends with Mil"
    // breaks off inside "milk", and "mmilk" has a false start before the real match.
    const QStringList titles = {
        QStringLiteral("Buy MILK"),
        QStringLiteral("milk"),
        QStringLiteral("Call Ana"),
        QStringLiteral("ends with Mil"),
        QStringLiteral("Grüße an MILKa"),
        QStringLiteral("\u212Ailo of flour"),  // Kelvin sign
        QStringLiteral("mmilk"),
        QStringLiteral(""),
        QStringLiteral("ÄRGER mit Straße"),
        QStringLiteral("a[b]c*d"),
    };
    // Upper-casing turns ß into SS, so "straße" can match the title but not the description made
    // from it here.
    for (const QString& title : titles)
        tasks << TaskModel{.title = title, .text = QStringLiteral("note: ") + title.toUpper()};
    // Only the description holds "milk", so a filter that looked at titles alone would lose this
    // task.
    tasks << TaskModel{.title = QStringLiteral("hidden"), .text = QStringLiteral("plan: MILK run")};
    const QStringList searches = {
        QStringLiteral("milk"), QStringLiteral("MiLk"),    QStringLiteral("kilo"),
        QStringLiteral("mil"),  QStringLiteral("ärger"),   QStringLiteral("straße"),
        QStringLiteral("]c*"),  QStringLiteral("a"),       QStringLiteral("nothing at all"),
        QStringLiteral(" an"),  QStringLiteral("note: b"), QStringLiteral("   "),
    };
    for (const QString& search : searches) {
        EXPECT_EQ(titlesOf(tasksMatching(tasks, search)), titlesOf(byDefinition(tasks, search)))
            << search.toStdString();
    }
}

TEST(TaskSearchTest, AListThatMatchesWholeIsTheSameList) {
    QList<TaskModel> tasks = {TaskModel{.title = QStringLiteral("Task one")},
                              TaskModel{.title = QStringLiteral("task two")}};
    // Lower-cased, both titles contain "t", so nothing is dropped; "two" below keeps just the
    // second.
    const QList<TaskModel> all = tasksMatching(tasks, QStringLiteral("t"));
    EXPECT_EQ(all, tasks);
    EXPECT_EQ(titlesOf(tasksMatching(tasks, QStringLiteral("two"))),
              QStringList{QStringLiteral("task two")});
}

}  // namespace
