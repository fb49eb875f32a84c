#pragma once
// The app bar of the lists section: 56 high, the menu button, today's date ("yMd" in the
// display locale, hidden while searching), the expandable search over the list titles and
// the settings button; below it, 50 high, the centred tabs "All Lists" and "Favorites". With
// the alternative app-bar style the bar is the primary colour, otherwise the background.

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace brevola {

class ExpandableSearchbar;
class SelectableChip;
class TextController;

class ListsAppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextController* search = nullptr;
        std::function<void()> onMenu;
        std::function<void()> onSettings;
        std::function<void(bool searching)> onSearching;
        std::function<void(int tab)> onTab;
        int currentTab = 0;
    };

    explicit ListsAppBar(Options options, QWidget* parent = nullptr);

    void setCurrentTab(int tab);
    bool searching() const { return _searching; }

    QToolButton* menuButton() const { return _menu; }
    QToolButton* settingsButton() const { return _settings; }
    ExpandableSearchbar* searchBar() const { return _searchBar; }
    SelectableChip* chip(int tab) const { return _chips[tab]; }
    QLabel* dateLabel() const { return _date; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void applyTheme();
    void rebuildSearch();
    void rebuildChips();
    void setSearching(bool searching);

    Options _options;
    bool _searching = false;
    QToolButton* _menu;
    QLabel* _date;
    QWidget* _searchSlot;
    ExpandableSearchbar* _searchBar = nullptr;
    QToolButton* _settings;
    QScrollArea* _chipScroll;
    SelectableChip* _chips[2] = {};
};

}  // namespace brevola
