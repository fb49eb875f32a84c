#pragma once

#include "base/date_time.h"
#include "base/uuid.h"

#include <QList>
#include <QString>

#include <optional>

namespace brevola {

// One row per repeating task and day (table "tasksStats"). `date` is the local moment the row
// was made; its calendar day is the day the row stands for. Its cloud key is the task's key,
// "_" and that day.
struct TaskStatsModel {
    std::optional<qint64> id{};
    QString firestoreID = Uuid::v1();
    DateTime date{};
    QString isdoneToday = QStringLiteral("false");  // "true" / "false"
    qint64 taskId = 0;
    std::optional<QList<qint64>> stepsDoneToday{};  // local step ids ticked that day
    qint64 pendingUpdate = 0;

    struct Changes {
        std::optional<QString> isdoneToday{};
        std::optional<std::optional<QList<qint64>>> stepsDoneToday{};
    };
    TaskStatsModel copyWith(const Changes& changes) const;
    TaskStatsModel copyWith() const;

    // The row's key in the cloud: the task's key, "_" and the row's day as "yyyy-MM-dd" (the
    // first ten characters of the stored date, as the change triggers form it).
    QString cloudKey(const QString& taskKey) const;

    // The stored form of the steps: comma-joined ids, the empty text for none.
    static QString joinSteps(const std::optional<QList<qint64>>& steps);
    // Null stays none, the empty text is the empty list, a piece that is no number reads 0.
    static std::optional<QList<qint64>> splitSteps(const std::optional<QString>& text);

    friend bool operator==(const TaskStatsModel&, const TaskStatsModel&) = default;
};

}  // namespace brevola
