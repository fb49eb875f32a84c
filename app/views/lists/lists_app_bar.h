#pragma once
// The app bar of the lists section: the two-tab section app bar with the tabs "All Lists" and
// "Favorites" and the search over the list titles.

#include "views/home_pages/section_tabs_app_bar.h"

namespace brevola {

class ListsAppBar : public SectionTabsAppBar {
    Q_OBJECT
public:
    explicit ListsAppBar(Options options, QWidget* parent = nullptr);
};

}  // namespace brevola
