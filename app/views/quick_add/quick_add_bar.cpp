/*
 * Runs the add-task bar: the text field, the row of option chips and the coroutines behind them.
 * Chips and pickers change the chosen day or category through setDate() and pickCategory(), which
 * redraw the chips and hand the focus back to the field. addTask() builds the task from that
 * state, clears the field and leaves storing, reminder and logging to the coroutine add(). Focus
 * changes are checked in onFocusChanged(), which shows or hides the chips and resets the choices;
 * _pickerOpen tells it that the focus has only gone to a picker.
 */
#include "views/quick_add/quick_add_bar.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "models/activity_icons.h"
#include "services/analytics/analytics_service.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/common/view_icons.h"
#include "views/quick_add/option_chip.h"
#include "views/quick_add/quick_add_category_sheet.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include <algorithm>

namespace brevola {
namespace {

QDate today() {
    const DateTime now = DateTime::now();
    return QDate(now.year(), now.month(), now.day());
}

// Lets currentCategoryId() drop a remembered key whose category is no longer in the list.
bool categoryExists(const QList<CategoriesModel>& categories, const QString& key) {
    return std::any_of(categories.cbegin(), categories.cend(),
                       [&](const CategoriesModel& c) { return c.categoryID == key; });
}

// The bar can be destroyed while the dialog is open, so it is held by a QPointer and tested again
// after the co_await before anything touches it.
QCoro::Task<void> pickDate(QPointer<QuickAddBar> bar, QDate initial,
                           std::function<void(bool)> pickerOpen) {
    Navigator* nav = bar ? Navigator::of(bar) : nullptr;
    if (!nav)
        co_return;
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("quickAddDatePicker"));
    calendar->setMinimumDate(QDate(2022, 1, 1));
    calendar->setMaximumDate(QDate(2100, 1, 1));
    calendar->setSelectedDate(initial);
    calendar->setFixedSize(320, 260);
    // Return or Enter on a day emits activated and a single mouse click emits clicked; both are
    // connected so that either one closes the dialog with the day.
    QObject::connect(calendar, &QCalendarWidget::activated, calendar, [calendar](QDate d) {
        if (Navigator* n = Navigator::of(calendar))
            n->pop(QVariant(d));
    });
    QObject::connect(calendar, &QCalendarWidget::clicked, calendar, [calendar](QDate d) {
        if (Navigator* n = Navigator::of(calendar))
            n->pop(QVariant(d));
    });
    // Set before the dialog takes the focus: otherwise the check queued by the field's FocusOut
    // would find the focus gone, hide the chips and, with an empty field, reset the chosen day and
    // category.
    pickerOpen(true);
    auto showing = nav->showDialog(calendar);
    const std::optional<QVariant> picked = co_await std::move(showing);
    if (!bar)
        co_return;
    // Cleared just before setDate() focuses the field. Nothing suspends in between, so a queued
    // focus check runs after both steps.
    pickerOpen(false);
    // A dismissed dialog gives no value; setting the current date again changes no choice but
    // returns the focus to the field.
    if (picked && picked->canConvert<QDate>())
        bar->setDate(picked->toDate());
    else
        bar->setDate(bar->chosenDate());
}

// Works like pickDate(), with the sheet in place of the calendar. The list and the current key are
// taken by value, so they stay valid in the coroutine while it is suspended.
QCoro::Task<void> chooseCategory(QPointer<QuickAddBar> bar, QList<CategoriesModel> categories,
                                 std::optional<QString> current,
                                 std::function<void(bool)> pickerOpen) {
    Navigator* nav = bar ? Navigator::of(bar) : nullptr;
    if (!nav)
        co_return;
    pickerOpen(true);
    auto showing = nav->showSheet(new QuickAddCategorySheet(categories, current));
    const std::optional<QVariant> choice = co_await std::move(showing);
    if (!bar)
        co_return;
    pickerOpen(false);
    if (choice) {
        // An empty key is a real answer, the "No category" tile, and is passed on as nullopt. It
        // differs from having no choice at all, which leaves the earlier category in place.
        const QString key = choice->toString();
        bar->pickCategory(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
    } else {
        bar->setDate(bar->chosenDate());  // dismissed: nothing changes; the field takes the focus
    }
}

// The category's default reminder of a task due today, from now on; its outcome is not shown.
QCoro::Task<void> armDefaultReminder(TaskModel task, CategoryDefaultsModel defaults) {
    // An unset switch counts as off, and a switch that is on without a number of minutes arms
    // nothing either.
    if (!defaults.notificationsOn.value_or(false) || !defaults.defaultReminderMinutes)
        co_return;
    // The minutes count from the moment this runs, not from a time of the due day: with 30
    // minutes, a task stored at 10:00 reminds at about 10:30.
    const DateTime when =
        DateTime::now().add(std::chrono::minutes(*defaults.defaultReminderMinutes));
    NotificationPayload payload = taskPayload(task);
    const QString body = task.text + QLatin1Char(' ') + task.tobedone;
    // task.id is handed over here, so this may run only after addTask() has filled in the row id.
    auto arming = NotificationsService::instance().scheduleFor(
        when, task.firestoreID, std::move(payload), task.title, body, task.id);
    co_await std::move(arming);
}

}  // namespace

// The initializers follow the order of the member declarations. _options must come before the
// chips, which take it as their parent; moving the chips ahead of it in the class would pass them
// an uninitialized pointer.
QuickAddBar::QuickAddBar(AppScope* scope, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _options(new QWidget(this)),
      _todayChip(new OptionChip(QStringLiteral("today"), _options)),
      _tomorrowChip(new OptionChip(QStringLiteral("event"), _options)),
      _dateChip(new OptionChip(QStringLiteral("calendar_month"), _options)),
      _categoryChip(new OptionChip(QStringLiteral("bookmark_border"), _options)),
      _field(new QLineEdit(this)),
      _add(new QToolButton(this)),
      _date(today()) {
    setObjectName(QStringLiteral("quickAddBar"));
    _options->setObjectName(QStringLiteral("quick-add-options"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    auto* chips = new QHBoxLayout(_options);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (OptionChip* chip : {_todayChip, _tomorrowChip, _dateChip, _categoryChip}) {
        chips->addWidget(chip);
        // The filter reports focus moves between the chips and the field, which gets the same
        // filter below; without it onFocusChanged() would not hear of them.
        chip->installEventFilter(this);
    }
    chips->addStretch();
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    fieldRow->addWidget(_field, 1);
    fieldRow->addWidget(_add);
    auto* centred = new QWidget(this);
    centred->setMaximumWidth(550);
    auto* inner = new QVBoxLayout(centred);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(_options);
    inner->addLayout(fieldRow);
    auto* centring = new QHBoxLayout;
    centring->addStretch(0);
    centring->addWidget(centred, 1);
    centring->addStretch(0);
    column->addLayout(centring);
    centred->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Starts hidden; from here on onFocusChanged() decides whether the row shows.
    _options->hide();

    _field->setObjectName(QStringLiteral("quick-add-field"));
    _field->installEventFilter(this);
    _add->setText(glyph(u"add"));
    _add->setFocusPolicy(Qt::StrongFocus);
    // Clearing the field in code emits textChanged too, so each added task disables the button
    // again. The focus check runs as well because typed text alone is enough to keep the chips
    // visible.
    connect(_field, &QLineEdit::textChanged, this, [this] {
        updateAddButton();
        onFocusChanged();
    });
    connect(_field, &QLineEdit::returnPressed, this, [this] { addTask(); });
    connect(_add, &QToolButton::clicked, this, [this] { addTask(); });
    connect(_todayChip, &QAbstractButton::clicked, this, [this] { setDate(today()); });
    connect(_tomorrowChip, &QAbstractButton::clicked, this,
            [this] { setDate(today().addDays(1)); });
    connect(_dateChip, &QAbstractButton::clicked, this, [this] { openDatePicker(); });
    connect(_categoryChip, &QAbstractButton::clicked, this, [this] { openCategorySheet(); });
    // A change of the list or of the default can alter which category applies, so the chips are
    // worked out again from the current state.
    connect(&_scope->categories(), &Notifier::changed, this, [this] { rebuildOptions(); });
    connect(&_scope->defaultCategory(), &Notifier::changed, this, [this] { rebuildOptions(); });
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    rebuildOptions();
    updateAddButton();
}

// An explicit choice wins over the default, even when its category has since gone: with "A"
// picked, "B" as the default and "A" removed, the result is no category, not "B". The default
// counts only while nothing has been picked, and it too must still exist.
std::optional<QString> QuickAddBar::currentCategoryId() const {
    const QList<CategoriesModel> categories = _scope->categories().state();
    if (_categoryPicked) {
        if (_pickedKey && !_pickedKey->isEmpty() && categoryExists(categories, *_pickedKey))
            return _pickedKey;
        return std::nullopt;
    }
    const std::optional<QString> fallback = _scope->defaultCategory().state();
    if (fallback && !fallback->isEmpty() && categoryExists(categories, *fallback))
        return fallback;
    return std::nullopt;
}

void QuickAddBar::setDate(QDate date) {
    _date = date;
    rebuildOptions();
    _field->setFocus();
}

void QuickAddBar::pickCategory(std::optional<QString> key) {
    // Set even when the key is empty, so that choosing "No category" overrides the default
    // category instead of falling back to it.
    _categoryPicked = true;
    _pickedKey = std::move(key);
    rebuildOptions();
    _field->setFocus();
}

// Brings the texts and selection of the chips in line with the day, category and language. It
// leaves the focus alone, so it can also run from notifiers and from the reset in
// onFocusChanged().
void QuickAddBar::rebuildOptions() {
    const S s = currentTexts();
    // The day is read once, so the comparisons below agree with each other even if midnight passes
    // during the call.
    const QDate now = today();
    _todayChip->setText(s.today());
    _todayChip->setSelected(_date == now);
    _tomorrowChip->setText(s.tomorrow());
    _tomorrowChip->setSelected(_date == now.addDays(1));
    // Exactly one of the three day chips is selected. For a task due on 5 March that is the today
    // chip on the 5th, the tomorrow chip on the 4th and otherwise the date chip, reading 05/03.
    const bool picked = _date != now && _date != now.addDays(1);
    _dateChip->setText(picked ? _date.toString(QStringLiteral("dd/MM")) : s.pickDate());
    _dateChip->setSelected(picked);
    const QList<CategoriesModel> categories = _scope->categories().state();
    _categoryChip->setVisible(!categories.isEmpty());
    const std::optional<QString> current = currentCategoryId();
    // Without a current category the search is skipped and the end iterator leads to the "no
    // category" look below.
    auto it = current
                  ? std::find_if(categories.cbegin(), categories.cend(),
                                 [&](const CategoriesModel& c) { return c.categoryID == *current; })
                  : categories.cend();
    if (it != categories.cend()) {
        _categoryChip->setText(it->name);
        _categoryChip->setIconName(activityIcon(it->iconKey).value_or(QStringLiteral("apps")));
        _categoryChip->setSelected(true);
    } else {
        _categoryChip->setText(s.noCategory());
        _categoryChip->setIconName(QStringLiteral("bookmark_border"));
        _categoryChip->setSelected(false);
    }
    for (OptionChip* chip : {_todayChip, _tomorrowChip, _dateChip, _categoryChip}) {
        chip->setAccessibleName(chip->text());
        // The new text can need another width, so the layout is told to ask for the size again.
        chip->updateGeometry();
    }
    _field->setPlaceholderText(s.quickAddHint());
    _field->setAccessibleName(s.quickAddHint());
    _add->setAccessibleName(s.add());
    _add->setToolTip(s.add());
}

// Uses the same trimmed test as addTask(), so a field with only spaces counts as empty. The style
// sheet is rebuilt each time because its background depends on both the enabled state and the
// theme.
void QuickAddBar::updateAddButton() {
    const bool enabled = !_field->text().trimmed().isEmpty();
    _add->setEnabled(enabled);
    const ThemeTokens& t = Themes::tokens();
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:8px;}"
                                       "QToolButton:focus{border:2px solid %3;}")
                            .arg(cssColour(enabled ? t.primary : t.primaryAt(0.3)),
                                 cssColour(t.fontColor), cssColour(t.fontColor)));
}

void QuickAddBar::addTask() {
    const QString title = _field->text().trimmed();
    // Return in the field arrives here even while the add button is disabled, so an empty title
    // has to be stopped here too.
    if (title.isEmpty())
        return;
    const QString key = currentCategoryId().value_or(QString());
    std::optional<CategoryDefaultsModel> defaults;
    if (!key.isEmpty())
        defaults = _scope->categoryDefaults().getFor(key);
    TaskModel task;
    task.title = title;
    task.date = DateTime::now();
    task.isdone = QStringLiteral("false");
    task.favorite = defaults && defaults->defaultPriority ? *defaults->defaultPriority : 0;
    // The due day is stored as text with day and month in two digits, while task.date above holds
    // the moment of adding.
    task.tobedone = _date.toString(QStringLiteral("dd/MM/yyyy"));
    task.category = key;
    if (defaults && defaults->defaultRepeatPattern)
        task.repeatPattern = defaults->defaultRepeatPattern;
    // The field takes the focus back before the text goes (a click gave it to the add button,
    // which the empty text disables), so the chosen day and category stay for the next task.
    _field->setFocus();
    _field->clear();
    // Whether the task is due today is settled now, before the coroutine waits, so a later change
    // of _date or a passing midnight cannot affect this task's reminder.
    async::fireAndForget(add(this, _scope, task, defaults, _date == today()));
}

// Static, so it does not rely on the bar being alive: if the bar goes during a wait, the remaining
// steps still run and only the count and the focus are skipped. The scope is a plain pointer and
// must stay valid until addTask() has finished.
QCoro::Task<void> QuickAddBar::add(QPointer<QuickAddBar> bar, AppScope* scope, TaskModel task,
                                   std::optional<CategoryDefaultsModel> defaults, bool dueToday) {
    auto adding = scope->tasks().addTask(task);
    co_await std::move(adding);  // the record now carries its row id
    if (bar)
        ++bar->_added;
    if (dueToday && defaults) {
        auto arming = armDefaultReminder(task, *defaults);
        co_await std::move(arming);
    }
    auto logging = AnalyticsService::logScreen(SettingsEvents::quick_add_used);
    co_await std::move(logging);
    if (bar)
        bar->field()->setFocus();
}

// The callback lets the file-local coroutine set the private _pickerOpen. It holds a QPointer
// because it is called again after the dialog closes.
void QuickAddBar::openDatePicker() {
    QPointer<QuickAddBar> self = this;
    async::fireAndForget(pickDate(this, _date, [self](bool open) {
        if (self)
            self->_pickerOpen = open;
    }));
}

void QuickAddBar::openCategorySheet() {
    QPointer<QuickAddBar> self = this;
    async::fireAndForget(
        chooseCategory(this, _scope->categories().state(), currentCategoryId(), [self](bool open) {
            if (self)
                self->_pickerOpen = open;
        }));
}

// Decides from three facts: focus in the field or on a chip, an open picker, and typed text. Any
// one of them keeps the chips visible; the choices reset only when all three are missing.
void QuickAddBar::onFocusChanged() {
    const bool focusInside =
        _field->hasFocus() ||
        std::any_of(_options->children().cbegin(), _options->children().cend(), [](QObject* o) {
            // The children of _options include its layout, which is no widget; the cast gives null
            // for it and it is passed over.
            auto* w = qobject_cast<QWidget*>(o);
            return w && w->hasFocus();
        });
    const bool typed = !_field->text().trimmed().isEmpty();
    if (!focusInside && !_pickerOpen) {
        if (!typed) {
            _date = today();
            _categoryPicked = false;
            _pickedKey.reset();
            // The fields are reset directly rather than through setDate(), which would pull the
            // focus straight back into the field the user has just left.
            rebuildOptions();
        }
        // One burst of typing is one save for the review prompts.
        if (_added > 0)
            async::fireAndForget(ReviewService::instance().onSaved(_added),
                                 QStringLiteral("review"));
        _added = 0;
    }
    _options->setVisible(focusInside || _pickerOpen || typed);
}

bool QuickAddBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // After the focus has settled on its new widget.
        QMetaObject::invokeMethod(
            this, [this] { onFocusChanged(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void QuickAddBar::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    _field->setFont(t.text(14));
    _field->setMinimumHeight(t.scaled(36));
    // The first arg() call fills %1 and both places of %2; the second fills the remaining %3 with
    // the radius.
    _field->setStyleSheet(
        QStringLiteral("QLineEdit{background:%1;color:%2;border:none;border-radius:%3px;"
                       "padding:0 10px;}QLineEdit:focus{border:1px solid %2;}")
            .arg(cssColour(t.primaryAt(0.08)), cssColour(t.primary))
            .arg(t.radius.medium));
    _add->setFont(t.iconFont(t.icon.medium));
    _add->setFixedSize(32, 32);
    // The button's style sheet holds theme colours as well, so it has to be written again.
    updateAddButton();
    update();
}

void QuickAddBar::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.fillRect(rect(), t.background);
    p.setPen(QPen(t.primaryAt(0.12), 1));
    p.drawLine(0, 0, width(), 0);
}

void QuickAddBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        rebuildOptions();
    QWidget::changeEvent(event);
}

}  // namespace brevola
