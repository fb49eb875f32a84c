#pragma once
// The lists section (`ListsScreen`, index 3 of the bottom bar): the app bar with the date,
// the title search, settings and the two tabs "All Lists" and "Favorites"; under each tab the
// list cards (both kept, the current one shown, at most 550 wide); the add button that opens
// the list sheet (hidden while a card's inline row holds text); the bottom bar; the drawer.
// `listID` names a list whose card starts expanded (a list reminder's tap).

#include "views/home_pages/two_tab_section_screen.h"

#include <QtGlobal>

#include <array>
#include <optional>

namespace brevola {

class ListsAppBar;
class ListsStreamBuilder;

class ListsScreen : public TwoTabSectionScreen {
    Q_OBJECT
public:
    explicit ListsScreen(AppScope* scope, std::optional<qint64> listID = std::nullopt,
                         QWidget* parent = nullptr);
    ~ListsScreen() override;

    ListsStreamBuilder* builder(int tab) const { return _builders[tab]; }
    ListsAppBar* appBar() const { return _appBar; }
    bool fabVisible() const { return _fabVisible; }
    bool searchOpen() const { return _searchOpen; }

protected:
    void addTapped() override;
    QAbstractScrollArea* tabView(int tab) const override;

private:
    void setFabVisible(bool visible);

    ListsAppBar* _appBar = nullptr;
    std::array<ListsStreamBuilder*, 2> _builders{};
    bool _fabVisible = true;
    bool _searchOpen = false;
};

}  // namespace brevola
