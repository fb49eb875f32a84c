#pragma once

#include "base/date_time.h"
#include "base/uuid.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// A step of a task (table "steps"); taskID is the parent task's row id.
struct TaskStepModel {
    std::optional<qint64> id{};
    QString firestoreID = Uuid::v1();
    std::optional<qint64> taskID{};
    QString text{};
    DateTime time{};
    bool isdone = false;
    qint64 stepsOrder = 0;

    struct Changes {
        std::optional<qint64> id{};
        std::optional<bool> isdone{};
        std::optional<qint64> order{};
        std::optional<qint64> taskID{};
        std::optional<QString> text{};
    };
    TaskStepModel copyWith(const Changes& changes) const;
    TaskStepModel copyWith() const;

    // A step document of the older backup layout; the caller sets taskID.
    static TaskStepModel fromFirestore(const QVariantMap& map);

    friend bool operator==(const TaskStepModel&, const TaskStepModel&) = default;
};

}  // namespace brevola

// Its members (texts, numbers, a shared pointer) may be moved in memory as they are: lists of
// records then grow without moving each record one by one.
Q_DECLARE_TYPEINFO(brevola::TaskStepModel, Q_RELOCATABLE_TYPE);
