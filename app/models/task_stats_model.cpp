/*
 * Copies a day's row with a few fields changed, forms its cloud key, and turns the ticked step ids
 * into one text and back.
 */
#include "models/task_stats_model.h"

#include <QStringList>

namespace brevola {

TaskStatsModel TaskStatsModel::copyWith() const {
    return copyWith(Changes{});
}

TaskStatsModel TaskStatsModel::copyWith(const Changes& c) const {
    TaskStatsModel s = *this;
    if (c.isdoneToday)
        s.isdoneToday = *c.isdoneToday;
    if (c.stepsDoneToday)
        s.stepsDoneToday = *c.stepsDoneToday;
    return s;
}

QString TaskStatsModel::cloudKey(const QString& taskKey) const {
    return taskKey + QLatin1Char('_') + date.toIso8601String().left(10);
}

// None and an empty list both give the empty text, so once joined the two cannot be told apart:
// splitSteps reads that text as an empty list.
QString TaskStatsModel::joinSteps(const std::optional<QList<qint64>>& steps) {
    if (!steps)
        return QString();
    QStringList parts;
    for (qint64 id : *steps) parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

std::optional<QList<qint64>> TaskStatsModel::splitSteps(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QList<qint64> ids;
    if (text->isEmpty())
        return ids;
    for (const QString& piece : text->split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = piece.trimmed().toLongLong(&ok);
        // "4, x,7" gives 4, 0 and 7: a bad piece keeps its place.
        ids.append(ok ? id : 0);
    }
    return ids;
}

}  // namespace brevola
