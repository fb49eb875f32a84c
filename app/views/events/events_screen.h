#pragma once
// The events section (index 4 of the bottom bar): the app bar with the menu, today's date,
// the manage-events and settings buttons and the three chips (day, week, month); below it one
// calendar per tab, made when first shown (each loads the events once), at most 550 wide;
// the add button (a new event in the sheet), the bottom bar and the drawer.

#include "models/events_model.h"
#include "shell/page.h"
#include "themes/background_image.h"

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class CollapsingAppBar;
class DrawerHost;
class MyBottomNavigationBar;
class SelectableChip;

// The kinds of calendar, in tab order.
enum class CalendarView { day, week, month };

class EventsScreen : public Page {
    Q_OBJECT
public:
    explicit EventsScreen(AppScope* scope, QWidget* parent = nullptr);
    ~EventsScreen() override;

    int currentTab() const;
    void setCurrentTab(int tab);
    // The tab's calendar, made when first asked for.
    QWidget* calendar(int tab);
    QToolButton* addButton() const { return _add; }
    QToolButton* menuButton() const { return _menu; }
    QToolButton* manageButton() const { return _manage; }
    QToolButton* settingsButton() const { return _settings; }
    SelectableChip* chip(int tab) const { return _chips[tab]; }
    MyBottomNavigationBar* bottomBar() const { return _bottomBar; }
    DrawerHost* drawer() const { return _drawer; }

    void openNewEvent();
    void openManageEvents();
    void tappedItem(int index);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeAddButton();
    void rebuildChips();
    QScrollArea* scrollOf(int tab) const;
    QCoro::Task<void> deleteNow(EventsModel event);

    AppScope* _scope;
    std::optional<BackgroundImage> _background;
    QWidget* _bar;
    CollapsingAppBar* _collapsing = nullptr;  // holds the app bar
    QToolButton* _menu;
    QLabel* _date;
    QToolButton* _manage;
    QToolButton* _settings;
    QWidget* _chipRow;
    std::array<SelectableChip*, 3> _chips{};
    QStackedWidget* _stack;
    std::array<QWidget*, 3> _slots{};
    std::array<QWidget*, 3> _calendars{};
    QToolButton* _add;
    MyBottomNavigationBar* _bottomBar;
    DrawerHost* _drawer;
};

}  // namespace brevola
