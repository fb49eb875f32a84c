#pragma once
// The tasks section and the frame of the first screen: the app bar with the date, search,
// settings and the four tab chips; the four task lists (made when first shown); the new-task
// button; the quick add bar while it is on; the bottom bar of the five sections; the drawer;
// Ctrl+N for a new task while this page is the current route. The root makes it with
// `start` set; a task id marks a task whose row starts open (a notification's task).

#include "base/date_time.h"
#include "shell/page.h"

#include <QPointer>

#include <array>
#include <optional>

class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class DrawerHost;
class HomeAppBar;
class MyBottomNavigationBar;
class QuickAddBar;
class TasksStreamBuilder;
class TextController;

class Home : public Page {
    Q_OBJECT
public:
    Home(AppScope* scope, std::optional<qint64> taskID = std::nullopt, bool start = false,
         QWidget* parent = nullptr);
    ~Home() override;

    int currentTab() const;
    void setCurrentTab(int tab);
    // The tab's list, made when first asked for.
    TasksStreamBuilder* tab(int index);
    TasksStreamBuilder* existingTab(int index) const { return _tabs[index]; }
    HomeAppBar* appBar() const { return _appBar; }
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
    bool event(QEvent* event) override;

private:
    bool isCurrentRoute() const;
    void placeNewTaskButton();
    void updateQuickAdd();

    AppScope* _scope;
    std::optional<qint64> _taskID;
    bool _start;
    bool _showAddButton = true;
    std::optional<DateTime> _selectedDay;
    TextController* _search;
    HomeAppBar* _appBar;
    QStackedWidget* _stack;
    std::array<TasksStreamBuilder*, 4> _tabs{};
    std::array<QWidget*, 4> _tabSlots{};
    QToolButton* _newTask;
    QuickAddBar* _quickAdd;
    MyBottomNavigationBar* _bottomBar;
    DrawerHost* _drawer;
};

}  // namespace brevola
