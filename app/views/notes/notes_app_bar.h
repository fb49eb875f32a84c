#pragma once
// The app bar of the notes section: the two-tab section app bar with the tabs "All Notes" and
// "Favorites" and the search over the note titles.

#include "views/home_pages/section_tabs_app_bar.h"

namespace brevola {

class NotesAppBar : public SectionTabsAppBar {
    Q_OBJECT
public:
    explicit NotesAppBar(Options options, QWidget* parent = nullptr);
};

}  // namespace brevola
