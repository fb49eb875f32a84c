#pragma once
// The four tabs of the tasks section, in order: list title, order field, chip icon and label.

#include "generated/l10n.h"

#include <array>

namespace brevola {

struct HomeTab {
    QString (S::*title)() const;
    const char* orderKey;
    const char16_t* chipIcon;
    QString (S::*chipLabel)() const;
};

inline const std::array<HomeTab, 4>& homeTabs() {
    static const std::array<HomeTab, 4> tabs = {{
        {&S::allTasks, "allTasksOrder", u"list", &S::allTasks},
        {&S::favorites, "favoriteOrder", u"favorite", &S::favorites},
        {&S::completed, "completedOrder", u"task_alt", &S::completed},
        {&S::seeYourScedule, "calendarOrder", u"calendar_month", &S::calendar},
    }};
    return tabs;
}

}  // namespace brevola
