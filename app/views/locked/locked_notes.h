#pragma once
// The "Locked Tasks" page: the private tasks of the locked-tasks store in three tabs (0 the
// open rows under "All Tasks", 1 the favourites, 2 the done rows), each a heading over the
// rows as expandable task cards, at most 550 wide and centred over the user's background
// image, with a 300 ms cross-fade between the tabs. The app bar's back arrow pushes a new
// tasks home page (it does not pop this one); its settings button pushes the settings page.
// The add button opens the editor sheet for a new task. Two seconds after the page opens,
// while it is still the page shown, an info snackbar says that the locked tasks stay on this
// device only.
//
// The drawer pushes this page only after the device's own authentication succeeded; the page
// asks for nothing itself.

#include "shell/page.h"
#include "themes/background_image.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace brevola {

class AppScope;
class LockedBottomBar;
class LockedListView;
class LockedNotesState;
class LockedToDoSheet;
class MainBodyTitle;
class ScheduledAnimation;
class TextController;
struct LockedToDo;

class LockedTasksAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    LockedTasksAppBar(std::function<void()> onBack, std::function<void()> onSettings,
                      QWidget* parent = nullptr);

    QToolButton* backButton() const { return _back; }
    QToolButton* settingsButton() const { return _settings; }
    QLabel* titleLabel() const { return _title; }
    void applyTheme(const ThemeTokens& t);
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* _back;
    QLabel* _title;
    QToolButton* _settings;
};

class LockedNotes : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 550;
    static constexpr std::chrono::milliseconds kFade{300};
    static constexpr std::chrono::milliseconds kPrivacyInfoDelay{2000};

    explicit LockedNotes(AppScope* scope = nullptr, QWidget* parent = nullptr);
    ~LockedNotes() override;

    LockedNotesState* state() const { return _state; }
    LockedTasksAppBar* appBar() const { return _appBar; }
    LockedBottomBar* bottomBar() const { return _bottomBar; }
    QToolButton* addButton() const { return _add; }
    LockedListView* list(int tab) const { return _lists[tab]; }
    MainBodyTitle* heading(int tab) const { return _headings[tab]; }
    QStackedWidget* tabs() const { return _stack; }
    TextController* titleController() const { return _titleText; }
    TextController* textController() const { return _textText; }
    // The editor sheet while it is open.
    LockedToDoSheet* sheet() const;
    bool fading() const { return _fadeOverlay != nullptr; }

    void _tapedItem(int index);
    // The editor sheet: for the row with this id, or for a new task.
    void _showToDos(std::optional<qint64> id = std::nullopt);
    void _deleteDialog(qint64 id);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<void> showToDos(QPointer<LockedNotes> page, std::optional<qint64> id);
    static QCoro::Task<void> deleteDialog(QPointer<LockedNotes> page, qint64 id);
    void sheetPressed(std::optional<qint64> id);
    void rowAction(const LockedToDo& row, int part);
    void refreshToDos();
    void privicyInfo();
    void showRows();
    void crossFadeTo(int index);
    void finishFade();
    void placeAddButton();
    void goHome();

    AppScope* _scope;
    LockedNotesState* _state;
    TextController* _titleText;
    TextController* _textText;
    std::optional<BackgroundImage> _background;
    LockedTasksAppBar* _appBar;
    QWidget* _body;
    QStackedWidget* _stack;
    std::array<QWidget*, 3> _tabBodies{};
    std::array<MainBodyTitle*, 3> _headings{};
    std::array<LockedListView*, 3> _lists{};
    LockedBottomBar* _bottomBar;
    QToolButton* _add;
    QPointer<LockedToDoSheet> _sheet;
    QWidget* _fadeOverlay = nullptr;
    ScheduledAnimation* _fade = nullptr;
};

}  // namespace brevola
