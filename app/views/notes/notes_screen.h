#pragma once
// The notes section (index 1 of the bottom bar): the app bar with the date, the title
// search, settings and the two tabs "All Notes" and "Favorites"; the two grids (both kept,
// the current one shown); the add button that opens the note sheet; the bottom bar; the
// drawer.

#include "shell/page.h"
#include "themes/background_image.h"

#include <array>
#include <optional>

class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class DrawerHost;
class MyBottomNavigationBar;
class Notes;
class NotesAppBar;
class TextController;

class NotesScreen : public Page {
    Q_OBJECT
public:
    explicit NotesScreen(AppScope* scope, QWidget* parent = nullptr);
    ~NotesScreen() override;

    int currentTab() const;
    void setCurrentTab(int tab);
    Notes* grid(int tab) const { return _grids[tab]; }
    NotesAppBar* appBar() const { return _appBar; }
    QToolButton* addButton() const { return _add; }
    MyBottomNavigationBar* bottomBar() const { return _bottomBar; }
    DrawerHost* drawer() const { return _drawer; }
    TextController* searchText() const { return _search; }

    void tappedItem(int index);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeAddButton();

    AppScope* _scope;
    TextController* _search;
    NotesAppBar* _appBar = nullptr;
    QStackedWidget* _stack;
    std::array<Notes*, 2> _grids{};
    QToolButton* _add;
    MyBottomNavigationBar* _bottomBar = nullptr;
    DrawerHost* _drawer = nullptr;
    std::optional<BackgroundImage> _background;
};

}  // namespace brevola
