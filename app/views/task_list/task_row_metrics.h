#pragma once
// The sizes and texts that the task row's geometry and painting share.

#include "models/task_model.h"
#include "themes/themes.h"

#include <QFont>
#include <QString>

namespace brevola::taskRow {

inline constexpr int kDescriptionMax = 100;
inline constexpr int kStepsMax = 150;
inline constexpr int kSlot = 40;
inline constexpr int kPictureWidth = 300;
inline constexpr int kPictureHeight = 200;
inline constexpr int kBar = 3;  // the blocks' scroll bars

struct Metrics {
    QFont title;
    QFont body;
    QFont small;
    QFont icon;
    QFont slotIcon;
    int pad;
    int gap;
    int box;
};

Metrics metricsOf(const ThemeTokens& t);
int stepCircleSide(const ThemeTokens& t);
// The length of a block's scroll-bar thumb when `shown` of `content` shows.
int barThumb(int shown, int content);
// The width the description wraps at: the block less its scroll bar.
int descriptionWrap(const ThemeTokens& t, int blockWidth);
QString createdText(const TaskModel& task);
QString daysText(int days);

}  // namespace brevola::taskRow
