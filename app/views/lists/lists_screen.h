#pragma once
// The lists section (`ListsScreen`, index 3 of the bottom bar): the app bar with the date,
// the title search, settings and the two tabs "All Lists" and "Favorites"; under each tab the
// list cards (both kept, the current one shown, at most 550 wide); the add button that opens
// the list sheet (hidden while a card's inline row holds text); the bottom bar; the drawer.
// `listID` names a list whose card starts expanded (a list reminder's tap).

#include "shell/page.h"
#include "themes/background_image.h"

#include <QtGlobal>

#include <array>
#include <optional>

class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class DrawerHost;
class ListsAppBar;
class ListsStreamBuilder;
class MyBottomNavigationBar;
class TextController;

class ListsScreen : public Page {
    Q_OBJECT
public:
    explicit ListsScreen(AppScope* scope, std::optional<qint64> listID = std::nullopt,
                         QWidget* parent = nullptr);
    ~ListsScreen() override;

    int currentTab() const;
    void setCurrentTab(int tab);
    ListsStreamBuilder* builder(int tab) const { return _builders[tab]; }
    ListsAppBar* appBar() const { return _appBar; }
    QToolButton* addButton() const { return _add; }
    MyBottomNavigationBar* bottomBar() const { return _bottomBar; }
    DrawerHost* drawer() const { return _drawer; }
    TextController* searchText() const { return _search; }
    bool fabVisible() const { return _fabVisible; }
    bool searchOpen() const { return _searchOpen; }

    void tappedItem(int index);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeAddButton();
    void setFabVisible(bool visible);

    AppScope* _scope;
    std::optional<qint64> _listID;
    TextController* _search;
    ListsAppBar* _appBar = nullptr;
    QStackedWidget* _stack;
    std::array<ListsStreamBuilder*, 2> _builders{};
    QToolButton* _add;
    MyBottomNavigationBar* _bottomBar = nullptr;
    DrawerHost* _drawer = nullptr;
    std::optional<BackgroundImage> _background;
    bool _fabVisible = true;
    bool _searchOpen = false;
};

}  // namespace brevola
