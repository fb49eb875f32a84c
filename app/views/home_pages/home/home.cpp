/*
 * Builds the tasks page as one column: the collapsing app bar, a stack with one slot per tab, the
 * quick add bar and the bottom bar, with the new-task button placed by hand over the stack. One
 * search controller serves the app bar and the lists, which read its text through a callback when
 * they need it. A list reaches the screen through setCurrentTab(), which has tab() make it on
 * first use, then switches the stack and the app bar and ties the collapsing bar to the list's
 * scroll bar. Tabs not yet visited are made by the warm-up that follows a change of the tasks.
 */
#include "views/home_pages/home/home.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/quick_add_enabled_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/common/frame_names.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/home_pages/home/home_app_bar.h"
#include "views/home_pages/home/home_notification_routes.h"
#include "views/home_pages/home/home_probe.h"
#include "views/home_pages/home/home_tabs.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/home_pages/section_chrome.h"
#include "views/home_pages/sections.h"
#include "views/quick_add/quick_add_bar.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/tasks_stream_builder.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/collapsing_app_bar.h"
#include "widgets/scheduled_animation.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kMaxListWidth = 550;

// The stored number is checked before it is narrowed to int, so a value outside the four tabs
// cannot become an index: 2 gives tab 2, while 7 or -1 gives tab 0.
int startTab(AppScope* scope) {
    try {
        const qint64 stored = scope->prefs().homeStartScreen();
        return stored >= 0 && stored <= 3 ? static_cast<int>(stored) : 0;
    } catch (const std::exception&) {
        return 0;  // no preferences: the first tab
    }
}

// Runs detached from the page, so it takes a QPointer by value: the coroutine keeps its own copy
// and ends at once if the scope is already gone.
QCoro::Task<void> loadCategories(QPointer<AppScope> scope) {
    if (!scope)
        co_return;
    auto loading = scope->categories().loadCategories();
    co_await std::move(loading);
}

}  // namespace

Home::Home(AppScope* scope, std::optional<qint64> taskID, bool start, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _taskID(taskID),
      _start(start),
      _search(new TextController(QString(), this)),
      _appBar(nullptr),
      _stack(new QStackedWidget(this)),
      _newTask(new QToolButton(this)),
      _quickAdd(new QuickAddBar(scope, this)),
      _bottomBar(nullptr),
      _drawer(nullptr) {
    setObjectName(start ? QStringLiteral("home-start") : QStringLiteral("home"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Read once and used twice, for the chip marked in the app bar and for the tab opened at the
    // end of the constructor, so that both start out the same.
    const int first = startTab(scope);
    HomeAppBar::Options bar;
    bar.search = _search;
    bar.currentTab = first;
    bar.onMenu = [this] {
        openDrawer();
    };
    bar.onSettings = [this] {
        if (Navigator* nav = navigator())
            nav->open(makeSettingsPage());
    };
    bar.onTab = [this](int i) {
        setCurrentTab(i);
    };
    _appBar = new HomeAppBar(std::move(bar), this);
    // The 0 is this page's place among the five sections, not a tab: it stays 0 whichever tab the
    // page starts on.
    _bottomBar = new MyBottomNavigationBar(
        Themes::tokens().primary, 0, [this](int i) { tappedItem(i); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _collapsing = new CollapsingAppBar(_appBar, this);
    column->addWidget(_collapsing);
    column->addWidget(_stack, 1);
    column->addWidget(_quickAdd);
    column->addWidget(_bottomBar);
    for (int i = 0; i < 4; ++i) {
        // Each list is centred, at most 550 wide; it is made when its tab is first shown.
        auto* slot = new QWidget(_stack);
        auto* row = new QHBoxLayout(slot);
        row->setContentsMargins(0, 8, 0, 0);
        _tabSlots[i] = slot;
        _stack->addWidget(slot);
    }
    connect(_search, &TextController::textChanged, this, [this] {
        // The shown list follows each keystroke; the others when they are shown next.
        for (TasksStreamBuilder* list : _tabs) {
            // A tab that has not been made yet has a null entry and nothing to mark.
            if (list)
                list->markDirty();
        }
        if (TasksStreamBuilder* shown = _tabs[currentTab()])
            shown->refresh();
    });
    _newTask->setText(glyph(u"add"));
    _newTask->setObjectName(QStringLiteral("newTaskButton"));
    _newTask->setFocusPolicy(Qt::StrongFocus);
    connect(_newTask, &QToolButton::clicked, this, [this] { openNewTask(); });
    // The scope's notifiers can outlive this page; with `this` as the context, Qt drops the
    // connection when the page is destroyed.
    connect(&_scope->quickAddEnabled(), &Notifier::changed, this, [this] { updateQuickAdd(); });
    // The signal reports changes only, so the present state is applied once by hand.
    updateQuickAdd();
    _drawer = new DrawerHost([this] { return new HomeDrawer(_scope); }, this);
    // Needs the slots in the stack and the collapsing bar in place: tab() adds the list to its
    // slot's layout, and the bar is then told which scroll bar to follow.
    setCurrentTab(first);
    async::fireAndForget(loadCategories(_scope));
    HomeNotificationRoutes::routeLaunch(this, _scope, start);
    // Once the tasks are there, the other tabs are made and derived while the user looks at
    // the first one, so that a tab switch only draws.
    connect(&_scope->tasks(), &Notifier::changed, this, [this] { scheduleTabWarmUp(); });
    if (start && HomeProbe::enabled())
        HomeProbe::watch(this);
    // Page's constructor cannot reach these overrides, so the first theme and texts are applied
    // here. It comes after the drawer is made, because applyTheme() ends by placing the new-task
    // button, which uses _drawer.
    applyTheme(Themes::tokens());
    retranslate();
}

Home::~Home() = default;

// Makes the list on the first call and returns the same one afterwards. The index must be 0 to 3:
// it goes into the arrays unchecked, and setCurrentTab() and the warm-up loop keep to that range.
TasksStreamBuilder* Home::tab(int index) {
    if (_tabs[index])
        return _tabs[index];
    const HomeTab& spec = homeTabs()[index];
    TasksStreamBuilder::Options options;
    // Keeps the pointer to the text's getter, not the text, so each call gives the title in the
    // language current at that moment.
    options.title = [title = spec.title] {
        return (currentTexts().*title)();
    };
    options.orderKey = QString::fromLatin1(spec.orderKey);
    // The index doubles as the enum value, so homeTabs() and TaskTab must keep the same order,
    // with the calendar at 3.
    options.tab = static_cast<TaskTab>(index);
    options.searchText = [this] {
        return _search->text().trimmed();
    };
    options.highlightedTaskId = _taskID;
    options.hideAddButton = [this] {
        _showAddButton = false;
        _newTask->hide();
    };
    options.showAddButton = [this] {
        _showAddButton = true;
        _newTask->show();
    };
    if (index == 3)
        options.onDayChanged = [this](const DateTime& day) {
            _selectedDay = day;
        };
    auto* builder = new TasksStreamBuilder(_scope, std::move(options), _tabSlots[index]);
    builder->setMaximumWidth(kMaxListWidth);
    // The cast holds because the constructor gives every slot a QHBoxLayout.
    static_cast<QHBoxLayout*>(_tabSlots[index]->layout())->addWidget(builder);
    _tabs[index] = builder;
    // Takes the calendar's starting day now, so that a new task can use it before the first
    // onDayChanged arrives.
    if (index == 3)
        _selectedDay = builder->selectedDay();
    return builder;
}

int Home::currentTab() const {
    return static_cast<int>(_tabSlots.size()) > 0 ? _stack->currentIndex() : 0;
}

// An index outside 0 to 3 is ignored and the shown tab stays. Slots were added in tab order, so a
// tab's index is also its index in the stack.
void Home::setCurrentTab(int index) {
    if (index < 0 || index > 3)
        return;
    TasksStreamBuilder* shown = tab(index);
    _stack->setCurrentIndex(index);
    _appBar->setCurrentTab(index);
    // Repeated at each switch; otherwise the app bar would go on following the scroll bar of the
    // list just hidden.
    _collapsing->follow(shown->listView()->verticalScrollBar());
}

// Gathers a burst of changes into one pass. The first change starts the timer and later ones do
// not restart it: changes at 0, 100 and 250 ms give one pass at about 300 ms, and one at 400 ms
// queues another for about 700 ms. An empty task list queues nothing.
void Home::scheduleTabWarmUp() {
    if (_warmUpQueued || _scope->tasks().state().isEmpty())
        return;
    _warmUpQueued = true;
    Timer::singleShot(kTabWarmUpDelay, this, [this] {
        // Cleared before the loop, so that a change arriving during the work can queue a new pass.
        // The current tab is read now, not when the timer was set, so the one the user has moved
        // to meanwhile is skipped.
        _warmUpQueued = false;
        for (int i = 0; i < 4; ++i) {
            if (i != currentTab())
                tab(i)->prepare();
        }
    });
}

void Home::openDrawer() {
    _drawer->open();
}

// False when the page stands in no navigator and when another route lies on top of it.
bool Home::isCurrentRoute() const {
    const Navigator* nav = Navigator::of(this);
    const Route* top = nav ? nav->topRoute() : nullptr;
    return top && top->content() == this;
}

// Only the calendar hands its day to the sheet. _selectedDay keeps its value on the other tabs, so
// the tab is checked here to keep that day out of a task started from, say, the favourites.
void Home::openNewTask() {
    const std::optional<DateTime> day = currentTab() == 3 ? _selectedDay : std::nullopt;
    TaskBottomsheet::show(this, std::nullopt, std::nullopt, day);
}

void Home::tappedItem(int index) {
    if (index != 0) {
        replaceWithSection(this, index, _scope);
        return;
    }
    // The tasks section again: its list back to the top over a second, decelerating.
    TasksStreamBuilder* shown = _tabs[currentTab()];
    if (!shown)
        return;
    scrollToTopOverASecond(shown->listView()->verticalScrollBar(), this);
}

// Ctrl+N comes in two steps. Accepting the ShortcutOverride tells Qt not to treat the keys as a
// shortcut, so they arrive again as a KeyPress, and that one opens the sheet. The modifiers must
// match exactly: Ctrl+Shift+N goes on to Page.
bool Home::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool ctrlN = key->key() == Qt::Key_N && key->modifiers() == Qt::ControlModifier;
        if (ctrlN && e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (ctrlN) {
            // With the drawer open or another route on top no sheet opens, yet the key still
            // counts as handled and travels no further.
            if (isCurrentRoute() && !_drawer->isOpen())
                openNewTask();
            return true;
        }
    }
    return Page::event(e);
}

void Home::updateQuickAdd() {
    _quickAdd->setVisible(_scope->quickAddEnabled().state());
}

// The button is in no layout, so nothing moves it by itself: resizing, showing and a theme change
// each call this.
void Home::placeNewTaskButton() {
    placeFloatingButton(_newTask, _stack->geometry(), _drawer);
}

void Home::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    // Painted by the page itself, within the stack's rectangle; Qt draws child widgets after their
    // parent, so the lists come out on top.
    paintSectionBackground(this, _stack->geometry(), _background);
}

void Home::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeNewTaskButton();
}

void Home::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeNewTaskButton();
    // The frame takes the keyboard when it is shown.
    takeKeyboard(this);
}

void Home::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    // The user's background image behind the lists (read again at every rebuild: the
    // settings bump the theme when they change it).
    _background = readBackgroundImage(_scope->prefs());
    update();
    _newTask->setFont(t.iconFont(t.icon.standard));
    // %2 stands twice and both are filled with the font colour, so the focus border matches the
    // glyph.
    _newTask->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:16px;}"
                                           "QToolButton:focus{border:2px solid %2;}")
                                .arg(cssColour(t.primary), cssColour(t.fontColor)));
    placeNewTaskButton();
}

void Home::retranslate() {
    // The button's text is only an icon glyph, so the readable name has to be set separately for
    // screen readers and the tooltip.
    _newTask->setAccessibleName(frameNames::newTask());
    _newTask->setToolTip(frameNames::newTask());
}

}  // namespace brevola
