#pragma once
// The frame of a section with two tabs (notes, lists): the section app bar, a stack of the two
// tabs' views (both kept, the current one shown, each at most 550 wide), the floating add
// button, the bottom bar with the section selected and the drawer. The section makes its app
// bar and its two views and hands them over with finish(); it says what the add button does and
// which list scrolls back to the top when its bottom-bar item is tapped again.

#include "shell/page.h"
#include "themes/background_image.h"
#include "views/home_pages/section_tabs_app_bar.h"

#include <array>
#include <optional>

class QAbstractScrollArea;
class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class CollapsingAppBar;
class DrawerHost;
class MyBottomNavigationBar;
class TextController;

class TwoTabSectionScreen : public Page {
    Q_OBJECT
public:
    struct Section {
        const char* objectName;
        int index;  // in the bottom bar
        const char* addButtonName;
        const char* addButtonLabel;
    };
    static constexpr int kMaxTabWidth = 550;

    int currentTab() const;
    void setCurrentTab(int tab);
    QToolButton* addButton() const { return _add; }
    MyBottomNavigationBar* bottomBar() const { return _bottomBar; }
    DrawerHost* drawer() const { return _drawer; }
    TextController* searchText() const { return _search; }
    CollapsingAppBar* collapsingAppBar() const { return _collapsing; }

    void tappedItem(int index);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    TwoTabSectionScreen(AppScope* scope, const Section& section, QWidget* parent);

    // The app bar's menu, settings, tab and search wiring; the section adds its own.
    SectionTabsAppBar::Options appBarOptions();
    // Lays the page out around the section's app bar and its two tab views.
    void finish(SectionTabsAppBar* appBar, std::array<QWidget*, 2> tabs);
    void setAddButtonShown(bool shown);

    virtual void addTapped() = 0;
    virtual QAbstractScrollArea* tabView(int tab) const = 0;

    AppScope* scope() const { return _scope; }

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeAddButton();

    AppScope* _scope;
    const Section& _section;
    TextController* _search;
    SectionTabsAppBar* _sectionAppBar = nullptr;
    CollapsingAppBar* _collapsing = nullptr;  // holds the section's app bar
    QStackedWidget* _stack;
    QToolButton* _add;
    MyBottomNavigationBar* _bottomBar = nullptr;
    DrawerHost* _drawer = nullptr;
    std::optional<BackgroundImage> _background;
};

}  // namespace brevola
