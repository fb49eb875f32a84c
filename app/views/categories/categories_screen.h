#pragma once
// The categories section (bottom-bar index 2): the app bar (the drawer's menu button, today's
// date as "yMd" in the display locale, the settings button; the alternative app-bar style
// swaps its colours), the list of categories under "Categories" at most 550 wide and
// centred at the top over the user's background image, the add button (a new category), the
// bottom bar (index 2 again scrolls the list to its top over a second, decelerating; any
// other replaces this route by that section) and the drawer (its button, or a drag from the
// left edge within 100).

#include "shell/page.h"
#include "themes/background_image.h"

#include <optional>

class QLabel;
class QToolButton;

namespace brevola {

class AppScope;
class Categories;
class DrawerHost;
class MyBottomNavigationBar;

class CategoriesAppBar : public QWidget {
    Q_OBJECT
public:
    CategoriesAppBar(std::function<void()> onMenu, std::function<void()> onSettings,
                     QWidget* parent = nullptr);

    QToolButton* menuButton() const { return _menu; }
    QToolButton* settingsButton() const { return _settings; }
    QLabel* dateLabel() const { return _date; }
    void applyTheme(const ThemeTokens& t);
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* _menu;
    QLabel* _date;
    QToolButton* _settings;
};

class CategoriesScreen : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 550;

    explicit CategoriesScreen(AppScope* scope, QWidget* parent = nullptr);

    CategoriesAppBar* appBar() const { return _appBar; }
    Categories* categories() const { return _list; }
    QToolButton* addButton() const { return _add; }
    MyBottomNavigationBar* bottomBar() const { return _bottomBar; }
    DrawerHost* drawer() const { return _drawer; }

    void tappedItem(int index);
    void openDrawer();

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeAddButton();

    AppScope* _scope;
    std::optional<BackgroundImage> _background;
    CategoriesAppBar* _appBar;
    QWidget* _body;
    Categories* _list;
    QToolButton* _add;
    MyBottomNavigationBar* _bottomBar;
    DrawerHost* _drawer;
};

}  // namespace brevola
