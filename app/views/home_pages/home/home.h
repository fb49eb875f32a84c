#pragma once
// The tasks section and the frame of the first screen: the app bar with the date, search,
// settings and the four tab chips; the four task lists (made when first shown); the new-task
// button; the quick add bar while it is on; the bottom bar of the five sections; the drawer;
// Ctrl+N for a new task while this page is the current route. The root makes it with
// `start` set; a task id marks a task whose row starts open (a notification's task).

#include "base/date_time.h"
#include "shell/page.h"
#include "themes/background_image.h"

#include <QPointer>

#include <array>
#include <chrono>
#include <optional>

class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class CollapsingAppBar;
class DrawerHost;
class HomeAppBar;
class MyBottomNavigationBar;
class QuickAddBar;
class TasksStreamBuilder;
class TextController;

class Home : public Page {
    Q_OBJECT
public:
    // After a change of the tasks, the hidden tabs follow once the user has had this long.
    static constexpr std::chrono::milliseconds kTabWarmUpDelay{300};

    Home(AppScope* scope, std::optional<qint64> taskID = std::nullopt, bool start = false,
         QWidget* parent = nullptr);
    ~Home() override;

    int currentTab() const;
    void setCurrentTab(int tab);
    bool hasBackgroundImage() const { return _background.has_value(); }
    // The tab's list, made when first asked for.
    TasksStreamBuilder* tab(int index);
    TasksStreamBuilder* existingTab(int index) const { return _tabs[index]; }
    HomeAppBar* appBar() const { return _appBar; }
    CollapsingAppBar* collapsingAppBar() const { return _collapsing; }
    DrawerHost* drawer() const { return _drawer; }
    QuickAddBar* quickAdd() const { return _quickAdd; }
    MyBottomNavigationBar* bottomBar() const { return _bottomBar; }
    QToolButton* newTaskButton() const { return _newTask; }
    TextController* searchText() const { return _search; }

    void openDrawer();
    void openNewTask();
    void tappedItem(int index);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool isCurrentRoute() const;
    void placeNewTaskButton();
    void updateQuickAdd();
    void scheduleTabWarmUp();

    AppScope* _scope;
    std::optional<qint64> _taskID;
    bool _start;
    bool _showAddButton = true;
    bool _warmUpQueued = false;
    std::optional<DateTime> _selectedDay;
    std::optional<BackgroundImage> _background;
    TextController* _search;
    HomeAppBar* _appBar;
    CollapsingAppBar* _collapsing = nullptr;  // holds the app bar
    QStackedWidget* _stack;
    std::array<TasksStreamBuilder*, 4> _tabs{};
    std::array<QWidget*, 4> _tabSlots{};
    QToolButton* _newTask;
    QuickAddBar* _quickAdd;
    MyBottomNavigationBar* _bottomBar;
    DrawerHost* _drawer;
};

}  // namespace brevola
