#pragma once
// The app bar of the tasks section: the section app bar with the four tabs of the section
// (all tasks, favourites, completed, calendar) and the search in the tasks' content, which
// brings the date back as soon as the search bar closes.

#include "views/home_pages/section_tabs_app_bar.h"

namespace brevola {

class HomeAppBar : public SectionTabsAppBar {
    Q_OBJECT
public:
    explicit HomeAppBar(Options options, QWidget* parent = nullptr);
};

}  // namespace brevola
