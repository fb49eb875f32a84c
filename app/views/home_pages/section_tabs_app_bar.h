#pragma once
// The app bar of a section with tabs (tasks, notes, lists): 56 high, the menu button, today's
// date ("yMd" in the display locale, hidden while searching), the expandable search and the
// settings button; below it, 50 high, the centred row of the tab chips. With the alternative
// app-bar style the bar is the primary colour, otherwise the background. The section gives its
// object name, its tabs' icons and labels, the search hint and how long after the search bar
// closes the date comes back.

#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace brevola {

class ExpandableSearchbar;
class S;
class SelectableChip;
class TextController;

class SectionTabsAppBar : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        const char16_t* icon;
        QString (S::*label)() const;
    };
    static constexpr int kMaxTabs = 4;
    struct Kind {
        const char* objectName;
        Tab tabs[kMaxTabs];  // the first ones given; the rest stay empty
        QString (S::*searchHint)() const;
        std::chrono::milliseconds closeDelay{300};

        int tabCount() const;
    };
    struct Options {
        TextController* search = nullptr;
        std::function<void()> onMenu;
        std::function<void()> onSettings;
        std::function<void(bool searching)> onSearching;
        std::function<void(int tab)> onTab;
        int currentTab = 0;
    };

    SectionTabsAppBar(const Kind& kind, Options options, QWidget* parent = nullptr);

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

    const Kind& _kind;
    Options _options;
    bool _searching = false;
    QToolButton* _menu;
    QLabel* _date;
    QWidget* _searchSlot;
    ExpandableSearchbar* _searchBar = nullptr;
    QToolButton* _settings;
    QScrollArea* _chipScroll;
    SelectableChip* _chips[kMaxTabs] = {};
};

}  // namespace brevola
