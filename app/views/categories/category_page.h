#pragma once
// The page of one category: its tasks, lists or notes, one kind at a time (0 tasks, 1 lists,
// 2 notes; all three made at once and keeping their state), at most 550 wide and centred
// over the user's background image. The app bar: back (closes the search, then leaves), the
// kind's name between the arrows to the previous and next kind (both wrap around), the
// expandable search (its text filters all three views) and the settings button. A
// horizontal drag over the body goes to the previous kind (right) or the next (left). The
// add button, hidden while the search is open, opens the shown kind's editor sheet for a new
// item in this category. Escape closes the search first, then leaves.

#include "models/categories_model.h"
#include "shell/page.h"
#include "themes/background_image.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class ExpandableSearchbar;
class TasksStreamBuilder;
class TextController;

class CategoryPageAppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextController* search = nullptr;
        int kind = 0;
        std::function<QStringList()> kindNames;
        std::function<void(int kind)> onKind;
        std::function<void(bool open)> onSearching;
        std::function<void()> onBack;
        std::function<void()> onSettings;
    };

    explicit CategoryPageAppBar(Options options, QWidget* parent = nullptr);

    void setKind(int kind);
    bool searching() const { return _searching; }
    void closeSearch();

    QToolButton* backButton() const { return _back; }
    QToolButton* previousButton() const { return _previous; }
    QToolButton* nextButton() const { return _next; }
    QLabel* titleLabel() const { return _title; }
    ExpandableSearchbar* searchBar() const { return _searchBar; }
    QToolButton* settingsButton() const { return _settings; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void retranslate();
    void rebuildSearch();
    void setSearching(bool open);

    Options _options;
    bool _searching = false;
    QToolButton* _back;
    QToolButton* _previous;
    QLabel* _title;
    QToolButton* _next;
    QWidget* _searchSlot;
    ExpandableSearchbar* _searchBar = nullptr;
    QToolButton* _settings;
};

class CategoryPage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 550;
    static constexpr std::chrono::milliseconds kHeroDelay{300};
    static constexpr std::chrono::milliseconds kClearDelay{300};

    explicit CategoryPage(CategoriesModel category, AppScope* scope = nullptr,
                          QWidget* parent = nullptr);

    const CategoriesModel& category() const { return _category; }
    int kind() const { return _kind; }
    void setKind(int kind);
    void previousKind();
    void nextKind();
    bool heroEnabled() const { return _heroEnabled; }
    bool addButtonVisible() const { return _addVisible; }
    bool searchOpen() const { return _appBar->searching(); }

    CategoryPageAppBar* appBar() const { return _appBar; }
    TextController* searchText() const { return _search; }
    QToolButton* addButton() const { return _add; }
    TasksStreamBuilder* tasksView() const { return _tasks; }
    QWidget* view(int kind) const { return _views[kind]; }

    void add();
    // Back: an open search is closed first; then the page leaves.
    void leave();

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeAddButton();
    void watchDrags(QWidget* root);

    AppScope* _scope;
    CategoriesModel _category;
    int _kind = 0;
    bool _addVisible = true;
    bool _heroEnabled = false;
    std::optional<BackgroundImage> _background;
    TextController* _search;
    CategoryPageAppBar* _appBar;
    QStackedWidget* _stack;
    TasksStreamBuilder* _tasks = nullptr;
    std::array<QWidget*, 3> _views{};
    QToolButton* _add;
    std::optional<QPoint> _dragFrom;
    QPoint _dragStart;
    bool _dragSwitched = false;
};

}  // namespace brevola
