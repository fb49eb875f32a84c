/*
 * Builds the events page: a collapsing bar with the date and the tab chips, a stack of three
 * calendar tabs, a floating add button and the bottom navigation. A calendar is made the first
 * time its tab is selected and then kept, and making it also starts a load of the events. Every
 * tab change goes through setCurrentTab, which fills the slot, switches the stack, hands the new
 * scroll bar to the collapsing bar and updates the chips. The stack's index is the one record of
 * the current tab. Theme and language changes restyle the bar and build the chips anew.
 */
#include "views/events/events_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "services/notifications_service.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "view_models/notifiers/events_notifier.h"
#include "views/common/frame_names.h"
#include "views/common/later_pages.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/events/day_view.h"
#include "views/events/event_icons.h"
#include "views/events/event_names.h"
#include "views/events/event_rules.h"
#include "views/events/events_bottomsheet.h"
#include "views/events/manage_events_page.h"
#include "views/events/month_view.h"
#include "views/events/week_view.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/home_pages/section_chrome.h"
#include "views/home_pages/sections.h"
#include "widgets/collapsing_app_bar.h"
#include "widgets/scheduled_animation.h"
#include "widgets/selectable_chip.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {
namespace {

// The first limit applies to the page around a calendar, the second to the calendar inside it. The
// page has no margins, so the smaller one decides: in a slot 1200 wide the page and its calendar
// both get 550.
constexpr int kMaxTabWidth = 550;
constexpr int kMaxCalendarWidth = 1000;

// barColour and inkColour swap the same two theme colours, so the bar and what is drawn on it keep
// their contrast in both modes. An unset preference counts as false.
QColor barColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.primary : t.background;
}
QColor inkColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.background : t.primary;
}

// The stored language preference as the locale of shown dates.
QString storedLocale(AppScope*) {
    return displayDateLocale();
}

// The guarded pointer is taken by value, so the coroutine keeps its own copy. With the scope
// already gone it ends without loading.
QCoro::Task<void> loadEventsOnce(QPointer<AppScope> scope) {
    if (!scope)
        co_return;
    auto loading = scope->events().loadEvents();
    co_await std::move(loading);
}

// One calendar tab: the calendar centred, at most 1000 wide, on the background colour at
// 80 % opacity.
class CalendarPage : public QWidget {
public:
    explicit CalendarPage(QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
    }
    // The cast relies on the constructor having installed a QHBoxLayout. Adding the calendar to
    // that layout also makes this page its parent and owner.
    void setCalendar(QWidget* calendar) {
        calendar->setMaximumWidth(kMaxCalendarWidth);
        static_cast<QHBoxLayout*>(layout())->addWidget(calendar);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The remaining 20 % lets through the section background that EventsScreen::paintEvent
        // draws under the stack. The colour is read at each paint, so a repaint is enough after a
        // theme change.
        p.fillRect(rect(), ThemeTokens::withAlpha(Themes::tokens().background, 0.8));
    }
};

}  // namespace

// The buttons, the label and the chip row take _bar as parent in the initialiser list, so _bar
// must be declared before them in the class: members are initialised in declaration order, not in
// the order written here.
EventsScreen::EventsScreen(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _bar(new QWidget(this)),
      _menu(new QToolButton(_bar)),
      _date(new QLabel(_bar)),
      _manage(new QToolButton(_bar)),
      _settings(new QToolButton(_bar)),
      _chipRow(new QWidget(_bar)),
      _stack(new QStackedWidget(this)),
      _add(new QToolButton(this)),
      _bottomBar(nullptr),
      _drawer(nullptr) {
    setObjectName(QStringLiteral("eventsScreen"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    auto* bar = new QVBoxLayout(_bar);
    bar->setContentsMargins(4, 0, 4, 0);
    bar->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(_menu);
    top->addStretch();
    top->addWidget(_date);
    top->addStretch();
    top->addWidget(_manage);
    top->addWidget(_settings);
    bar->addLayout(top);
    bar->addWidget(_chipRow);
    // The row stays empty here; rebuildChips fills it and casts this layout back to QHBoxLayout,
    // so the type must stay the same.
    new QHBoxLayout(_chipRow);
    _bar->setAutoFillBackground(true);
    for (QToolButton* b : {_menu, _manage, _settings}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    _menu->setObjectName(QStringLiteral("eventsMenu"));
    _manage->setObjectName(QStringLiteral("manageEvents"));
    _settings->setObjectName(QStringLiteral("eventsSettings"));
    _menu->setText(glyph(u"menu"));
    _manage->setText(glyph(u"edit_calendar"));
    _settings->setText(glyph(u"settings"));
    // The drawer is created further down; the lambda reads _drawer only at the click, when it is
    // set.
    connect(_menu, &QToolButton::clicked, this, [this] { _drawer->open(); });
    connect(_manage, &QToolButton::clicked, this, [this] { openManageEvents(); });
    connect(_settings, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = navigator())
            nav->open(makeSettingsPage());
    });

    // The 4 is this section's own index in the navigation bar, and tappedItem compares with the
    // same number. Change both together.
    _bottomBar = new MyBottomNavigationBar(
        Themes::tokens().primary, 4, [this](int i) { tappedItem(i); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _collapsing = new CollapsingAppBar(_bar, this);
    column->addWidget(_collapsing);
    column->addWidget(_stack, 1);
    column->addWidget(_bottomBar);
    // One empty slot per tab, so a tab number equals its stack index before any calendar exists.
    // calendar() fills a slot later.
    for (int i = 0; i < 3; ++i) {
        auto* slot = new QWidget(_stack);
        auto* row = new QHBoxLayout(slot);
        row->setContentsMargins(0, 0, 0, 0);
        _slots[i] = slot;
        _stack->addWidget(slot);
    }
    _add->setObjectName(QStringLiteral("addEvent"));
    _add->setText(glyph(u"add"));
    _add->setFocusPolicy(Qt::StrongFocus);
    connect(_add, &QToolButton::clicked, this, [this] { openNewEvent(); });
    _drawer = new DrawerHost([this] { return new HomeDrawer(_scope); }, this);
    // This runs before the chips exist, which is why setCurrentTab checks each one for null. The
    // two calls after it build the chips and mark the selected one from the stack's index.
    setCurrentTab(0);
    applyTheme(Themes::tokens());
    retranslate();
}

EventsScreen::~EventsScreen() = default;

int EventsScreen::currentTab() const {
    return _stack->currentIndex();
}

// Tabs are 0 day, 1 week and 2 month, as in the chip labels; any other number is ignored and the
// current tab stays.
void EventsScreen::setCurrentTab(int tab) {
    if (tab < 0 || tab > 2)
        return;
    // Called for its side effect: the slot must be filled before it is shown and before scrollOf
    // looks for its scroll area.
    calendar(tab);
    _stack->setCurrentIndex(tab);
    QScrollArea* area = scrollOf(tab);
    // A null bar is passed when the calendar is not a scroll area, so the app bar does not go on
    // following the previous tab.
    _collapsing->follow(area ? area->verticalScrollBar() : nullptr);
    for (int i = 0; i < 3; ++i) {
        if (_chips[i])
            _chips[i]->setSelected(i == tab);
    }
}

// Returns the calendar of a tab, making it on first use. The tab must be 0 to 2, since it indexes
// the arrays unchecked; setCurrentTab ensures that. Colours, locale and labels are read once, when
// the view is made.
QWidget* EventsScreen::calendar(int tab) {
    if (_calendars[tab])
        return _calendars[tab];
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    const QString locale = storedLocale(_scope);
    QWidget* made = nullptr;
    // The values of CalendarView must keep the order of the chip labels, or a chip would open
    // another view than it names.
    switch (static_cast<CalendarView>(tab)) {
        case CalendarView::week: {
            WeekView::Options options;
            options.scope = _scope;
            options.color = t.primary;
            options.background = t.background;
            options.locale = locale;
            options.daysRemainingLabel = s.daysRemaining();
            // The view may call back late, so the screen is held by a guarded pointer and a call
            // after its destruction does nothing.
            options.onDoubleTap = [self = QPointer(this)](EventsModel e) {
                if (self)
                    async::fireAndForget(self->deleteNow(std::move(e)),
                                         QStringLiteral("event delete"));
            };
            // A move needs only the notifier, so this captures the scope and not the screen.
            options.onMove = [scope = QPointer(_scope)](EventsModel e, DateTime day) {
                if (scope)
                    async::fireAndForget(scope->events().updateEvent(movedTo(e, day)),
                                         QStringLiteral("event move"));
            };
            made = new WeekView(std::move(options));
            break;
        }
        case CalendarView::month: {
            MonthView::Options options;
            options.scope = _scope;
            options.color = t.primary;
            options.background = t.background;
            options.locale = locale;
            options.daysRemainingLabel = s.daysRemaining();
            options.allDayLabel = s.allDay();
            made = new MonthView(std::move(options));
            break;
        }
        case CalendarView::day:
        default: {
            DayView::Options options;
            options.scope = _scope;
            options.color = t.primary;
            options.locale = locale;
            options.daysRemainingLabel = s.daysRemaining();
            options.allDayLabel = s.allDay();
            made = new DayView(std::move(options));
            break;
        }
    }
    auto* page = new CalendarPage(_slots[tab]);
    page->setMaximumWidth(kMaxTabWidth);
    page->setCalendar(made);
    static_cast<QHBoxLayout*>(_slots[tab]->layout())->addWidget(page);
    // Stored before the load starts, so a later call finds this view and makes no second one. The
    // load is not awaited: the view is returned at once and the events arrive afterwards. Visiting
    // all three tabs starts three loads.
    _calendars[tab] = made;
    // Each calendar tab loads the events once when it is made.
    async::fireAndForget(loadEventsOnce(_scope), QStringLiteral("events load"));
    return made;
}

// Gives null both for a tab whose calendar is not made yet and for a calendar that is not a scroll
// area, so callers must test the result.
QScrollArea* EventsScreen::scrollOf(int tab) const {
    QWidget* shown = _calendars[tab];
    if (auto* area = qobject_cast<QScrollArea*>(shown))
        return area;
    return nullptr;
}

// Deletes the event, then cancels its notifications by the same id; if the deletion throws, the
// cancelling is not reached. The event is taken by value because it must outlive the suspension.
// No member is used after the first co_await, so the screen may be gone by then.
QCoro::Task<void> EventsScreen::deleteNow(EventsModel event) {
    QPointer<AppScope> scope = _scope;
    if (!scope)
        co_return;
    auto deleting = scope->events().deleteEvent(event);
    co_await std::move(deleting);
    auto cancelling = NotificationsService::instance().cancelFor(event.firestoreID);
    co_await std::move(cancelling);
}

void EventsScreen::openNewEvent() {
    EventsBottomsheet::open(this);
}

void EventsScreen::openManageEvents() {
    if (Navigator* nav = navigator())
        nav->open(new ManageEventsPage(_scope));
}

void EventsScreen::tappedItem(int index) {
    if (index != 4) {
        replaceWithSection(this, index, _scope);
        return;
    }
    // This section again: the calendar back to the top over a second, decelerating.
    QScrollArea* area = scrollOf(currentTab());
    if (!area)
        return;
    scrollToTopOverASecond(area->verticalScrollBar(), this);
}

// Deletes the old chips and makes new ones, because a chip gets its label and colours when it is
// constructed. Every _chips entry is overwritten before the method returns, so no pointer to a
// deleted chip remains.
void EventsScreen::rebuildChips() {
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    auto* row = static_cast<QHBoxLayout*>(_chipRow->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        // The stretches have no widget; deleting the null pointer does nothing. takeAt hands over
        // the item, so it is deleted as well.
        delete item->widget();
        delete item;
    }
    row->setContentsMargins(t.space.s, t.space.xs, t.space.s, t.space.xs);
    row->addStretch();
    const QString labels[3] = {s.day(), s.week(), s.month()};
    const char16_t* icons[3] = {u"today", u"view_week", u"calendar_month"};
    for (int i = 0; i < 3; ++i) {
        SelectableChip::Options chip;
        chip.selected = i == currentTab();
        chip.label = labels[i];
        chip.icon = glyphCode(icons[i]);
        chip.strong = inkColour(t);
        chip.light = barColour(t);
        // A tap only changes the selected flags through setCurrentTab. Rebuilding the chips from
        // there would delete the chip whose handler is still running.
        chip.onTap = [this, i] {
            setCurrentTab(i);
        };
        _chips[i] = new SelectableChip(std::move(chip), _chipRow);
        _chips[i]->setAccessibleName(labels[i]);
        row->addWidget(_chips[i]);
    }
    row->addStretch();
}

// The add button is in no layout, so it has to be placed again whenever the stack's area may have
// changed. Both are children of this screen and share its coordinates.
void EventsScreen::placeAddButton() {
    placeFloatingButton(_add, _stack->geometry(), _drawer);
}

void EventsScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    paintSectionBackground(this, _stack->geometry(), _background);
}

void EventsScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

void EventsScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    takeKeyboard(this);
}

void EventsScreen::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    // The image is read here and kept, so that painting does not go to the preferences each time.
    _background = readBackgroundImage(_scope->prefs());
    const QColor ink = inkColour(t);
    QPalette bp = _bar->palette();
    bp.setColor(QPalette::Window, barColour(t));
    _bar->setPalette(bp);
    for (QToolButton* b : {_menu, _manage, _settings}) {
        b->setFont(t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.button, t.tap.button);
        // A radius of half the square's side makes the hover and focus shapes round: a side of 48
        // gives 24.
        b->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;color:%1;"
                                        "border-radius:%2px;}"
                                        "QToolButton:hover{background:%3;}"
                                        "QToolButton:focus{border:2px solid %1;}")
                             .arg(cssColour(ink))
                             .arg(t.tap.button / 2)
                             .arg(cssColour(ThemeTokens::withAlpha(ink, 0.12))));
    }
    QPalette dp = _date->palette();
    dp.setColor(QPalette::WindowText, ink);
    _date->setPalette(dp);
    _date->setFont(t.text(13));
    rebuildChips();
    _add->setFont(t.iconFont(t.icon.standard));
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:16px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    placeAddButton();
    update();
}

void EventsScreen::retranslate() {
    const S s = currentTexts();
    // The date is the day on which this runs, formatted for the display locale, and its accessible
    // name is copied from the finished text.
    _date->setText(
        SkeletonDateFormat(QStringLiteral("yMd"), storedLocale(_scope)).format(DateTime::now()));
    _date->setAccessibleName(_date->text());
    _menu->setAccessibleName(frameNames::openDrawer());
    _menu->setToolTip(frameNames::openDrawer());
    _manage->setAccessibleName(s.manageEvents());
    _manage->setToolTip(s.manageEvents());
    _settings->setAccessibleName(s.settings());
    _settings->setToolTip(s.settings());
    _add->setAccessibleName(eventNames::newEvent());
    _add->setToolTip(eventNames::newEvent());
    rebuildChips();
}

}  // namespace brevola
