#pragma once

#include "base/date_time.h"
#include "base/uuid.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace brevola {

class RepeatRule;

// A task (table "tasks"). A value: copies are independent; only `id` is filled in after the
// first insert. Fields follow the columns (order → allTasksOrder, repeatPattern →
// repeatPatern).
struct TaskModel {
    std::optional<qint64> id{};
    QString firestoreID = Uuid::v1();
    QString title{};
    QString text{};
    DateTime date{};
    QString isdone = QStringLiteral("false");  // "true" / "false"
    qint64 favorite = 0;                       // 0 / 1
    QString tobedone{};                        // due day "dd/MM/yyyy", may be empty
    QString category{};                        // category key, empty for none
    qint64 order = 0;
    qint64 favoriteOrder = 0;
    qint64 completedOrder = 0;
    qint64 calendarOrder = 0;
    qint64 categoryOrder = 0;
    std::optional<QString> imagePath{};
    std::optional<qint64> underlineIndex{};
    std::optional<qint64> boldIndex{};
    std::optional<qint64> alignIndex{};
    std::optional<QString> repeatPattern{};
    std::optional<DateTime> repeatFrom{};
    std::optional<DateTime> repeatUntil{};
    qint64 pendingUpdate = 0;
    std::optional<QString> howToAchieve{};
    std::optional<QString> calendarEventId{};

    // The fields copyWith may change; a member left unset keeps the field. For howToAchieve
    // and calendarEventId, an engaged empty optional clears the value.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> title{};
        std::optional<QString> text{};
        std::optional<QString> isdone{};
        std::optional<qint64> favorite{};
        std::optional<qint64> order{};
        std::optional<qint64> favoriteOrder{};
        std::optional<qint64> completedOrder{};
        std::optional<qint64> calendarOrder{};
        std::optional<qint64> categoryOrder{};
        std::optional<QString> imagePath{};
        std::optional<qint64> underlineIndex{};
        std::optional<qint64> boldIndex{};
        std::optional<qint64> alignIndex{};
        std::optional<std::optional<QString>> howToAchieve{};
        std::optional<std::optional<QString>> calendarEventId{};
    };
    TaskModel copyWith(const Changes& changes) const;
    TaskModel copyWith() const;

    bool isRepeating() const { return isRepeatingPattern(repeatPattern); }
    static bool isRepeatingPattern(const std::optional<QString>& pattern);

    // The parsed rule, worked out at first use and kept while the pattern stays the same;
    // none when the task does not repeat.
    std::optional<RepeatRule> repeatRule() const;
    // False without a rule; else the rule on that day, from repeatFrom (or date) to
    // repeatUntil.
    bool occursOn(const DateTime& day) const;

    // A document of the older cloud backup layout whose id is under "id".
    static TaskModel fromFirestore(const QVariantMap& map);

    // Field by field (the kept rule is not compared).
    friend bool operator==(const TaskModel& a, const TaskModel& b);

    // Internal: the kept rule (public only so that the record stays an aggregate and can be
    // built with designated initializers).
    struct RuleCache;
    mutable std::shared_ptr<RuleCache> _rule{};
};

}  // namespace brevola

// Its members (texts, numbers, a shared pointer) may be moved in memory as they are: lists of
// records then grow without moving each record one by one.
Q_DECLARE_TYPEINFO(brevola::TaskModel, Q_RELOCATABLE_TYPE);
