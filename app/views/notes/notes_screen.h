#pragma once
// The notes section (index 1 of the bottom bar): the app bar with the date, the title
// search, settings and the two tabs "All Notes" and "Favorites"; the two grids (both kept,
// the current one shown); the add button that opens the note sheet; the bottom bar; the
// drawer.

#include "views/home_pages/two_tab_section_screen.h"

#include <array>

namespace brevola {

class Notes;
class NotesAppBar;

class NotesScreen : public TwoTabSectionScreen {
    Q_OBJECT
public:
    explicit NotesScreen(AppScope* scope, QWidget* parent = nullptr);
    ~NotesScreen() override;

    Notes* grid(int tab) const { return _grids[tab]; }
    NotesAppBar* appBar() const { return _appBar; }

protected:
    void addTapped() override;
    QAbstractScrollArea* tabView(int tab) const override;

private:
    NotesAppBar* _appBar = nullptr;
    std::array<Notes*, 2> _grids{};
};

}  // namespace brevola
