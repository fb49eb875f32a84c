/*
 * Builds the sheet that creates or edits one event. The choices live in an EventSheetValues, apart
 * from the title, which a TextController holds. A picker, the switch or the type drop-down writes
 * its choice there, and rebuild() then throws away the rows below the title and makes them anew.
 * save() turns the values into a record, closes the sheet and hands copies to saveEvent(), a
 * coroutine outside the class that stores the record and then arms the reminder. Handlers must
 * therefore reckon with controls being replaced, and with callbacks that come after the sheet has
 * gone.
 */
#include "views/events/events_bottomsheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "models/modal_customization_config.h"
#include "services/crash_reporter.h"
#include "services/notification_payload.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/events_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "views/events/event_icons.h"
#include "views/events/event_rules.h"
#include "views/task_screen/close_own_route.h"
#include "views/task_screen/time_picker_dialog.h"
#include "widgets/app_snackbar.h"
#include "widgets/app_switch_list_tile.h"
#include "widgets/bottom_sheet_datepicker.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/c_button.h"
#include "widgets/icon_label_button.h"
#include "widgets/reminder_result.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStylePainter>
#include <QVBoxLayout>

namespace brevola {
namespace {

// The order of the drop-down. Each item carries its type as data, so the order can change without
// affecting what a choice means.
constexpr EventType kTypeOrder[] = {EventType::event, EventType::birthday, EventType::meeting,
                                    EventType::task};

QString typeLabel(const S& s, EventType type) {
    switch (type) {
        case EventType::event:
            return s.event();
        case EventType::birthday:
            return s.birthday();
        case EventType::meeting:
            return s.meeting();
        case EventType::task:
            return s.task();
    }
    // Covers a value outside the cases above: a new type without a case of its own would be
    // labelled as an event.
    return s.event();
}

// The pixmap has twice the pixels and a ratio of 2, so the drawing still counts in `px` while the
// glyph stays sharp on dense screens: 16 px become 32 by 32 device pixels. A new pixmap starts
// with undefined content, hence the transparent fill.
QIcon glyphIcon(const QString& text, int px, const QColor& colour) {
    QPixmap pixmap(px * 2, px * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(colour);
    p.setFont(Themes::tokens().iconFont(px));
    p.drawText(QRect(0, 0, px, px), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// Without an app scope there is no customization to ask, and every section shows.
bool visible(AppScope* scope, SectionKey key) {
    return !scope || scope->modalCustomization().state().isVisible(key);
}

// Works only on a host from makeHost(), as the cast takes the layout to be a QVBoxLayout without a
// check. Adding `next` makes it a child of the host, which is why the row builders can return
// widgets without a parent. A null `next` leaves the host empty and hidden, so the layout around
// it gives it no room.
void replaceIn(QWidget* host, QWidget* next) {
    auto* layout = static_cast<QVBoxLayout*>(host->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The old row lives until the event loop deletes it; hiding it keeps it from showing
            // beside the new one.
            w->hide();
            w->deleteLater();  // a handler of one of its controls may still be running
        }
        // takeAt() hands the item over to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    if (next)
        layout->addWidget(next);
    host->setVisible(next != nullptr);
}

QWidget* makeHost() {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

QLabel* smallText(const QString& text, const QColor& colour, const ThemeTokens& t,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text, so that a character such as < is shown and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(t.text(12));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

// A picker over the text it has chosen, 12 pt.
QWidget* pickerItem(QWidget* button, const QString& value, const QColor& colour,
                    const ThemeTokens& t) {
    auto* item = new QWidget;
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(t.space.xxs);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addWidget(smallText(value, colour, t, item));
    return item;
}

// The type drop-down: its closed face always shows the current type's icon and "Event Type".
class EventTypeSelector : public QComboBox {
public:
    // The face is painted from the type given here, not from the combo box's current item. It
    // changes after a choice because the sheet then builds a new selector.
    EventTypeSelector(EventType current, QColor colour, QWidget* parent)
        : QComboBox(parent), _current(current), _colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The style paints nothing of the closed box here, so the keyboard focus has to be shown
        // by hand: a thicker and stronger outline.
        p.setPen(
            QPen(ThemeTokens::withAlpha(_colour, hasFocus() ? 0.9 : 0.35), hasFocus() ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        // Moved in by 1 so that the focus pen, 2 wide, is not cut off at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), t.radius.medium, t.radius.medium);
        const int icon = t.icon.small;
        QRect area = rect().adjusted(t.space.m, 0, -t.space.m, 0);
        p.setPen(_colour);
        p.setFont(t.iconFont(icon));
        p.drawText(QRect(area.left(), area.top(), icon, area.height()), Qt::AlignCenter,
                   typeGlyph(_current));
        p.drawText(QRect(area.right() - icon, area.top(), icon, area.height()), Qt::AlignCenter,
                   glyph(u"arrow_drop_down"));
        p.setFont(font());
        p.drawText(area.adjusted(icon + t.space.s, 0, -icon, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   currentTexts().selectEventType());
    }

private:
    EventType _current;
    QColor _colour;
};

// A box that keeps the presses on it (the row's tile answers the release), so that none
// reaches the sheet's surface as a press outside.
class PressSink : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // The release comes here (the box took the press): the tile under it answers it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        auto* tile = findChild<AppSwitchListTile*>();
        if (!tile)
            return;
        // The position is relative to the box and has to be turned into the tile's own. A release
        // beside the tile, or after the pointer has left it, changes nothing.
        const QPointF at = tile->mapFrom(this, event->position());
        if (!tile->rect().contains(at.toPoint()))
            return;
        // sendEvent() delivers the event before it returns, so the copy can live on the stack.
        QMouseEvent mapped(event->type(), at, event->scenePosition(), event->globalPosition(),
                           event->button(), event->buttons(), event->modifiers());
        QCoreApplication::sendEvent(tile, &mapped);
    }
};

// The arguments come in by value, as the coroutine can go on after save() has returned and the
// sheet has gone. The scope can go as well, so it is held by a QPointer; without it nothing is
// stored.
QCoro::Task<void> saveEvent(QPointer<AppScope> scope, EventsModel event, bool editing,
                            std::optional<DateTime> reminderAt) {
    if (!scope)
        co_return;
    std::exception_ptr failure;
    try {
        if (editing) {
            auto updating = scope->events().updateEvent(event);
            co_await std::move(updating);
        } else {
            auto adding = scope->events().addEvent(event);
            const qint64 id = co_await std::move(adding);
            event.id = id;
        }
    } catch (...) {
        // Kept for the block below, which reports the failure and ends the coroutine before a
        // reminder is armed.
        failure = std::current_exception();
    }
    if (failure) {
        // The sheet has closed already: say that nothing was stored rather than nothing at all.
        AppSnackbar::show(currentTexts().somethingWentWrong(),
                          SnackOptions{.message = event.title, .type = SnackType::error});
        async::fireAndForget(
            CrashReporter::recordError(failure, std::nullopt, QStringLiteral("event save failed")),
            QStringLiteral("crash reporter"));
        co_return;
    }
    // Reached only when the record was stored, so no reminder is armed for an event that could not
    // be saved.
    if (reminderAt) {
        auto arming = NotificationsService::instance().scheduleFor(*reminderAt, event.firestoreID,
                                                                   eventPayload(), event.title);
        const ReminderResult result = co_await std::move(arming);
        showReminderResult(result);
    }
    // Not awaited, so its outcome neither delays nor fails the save.
    async::fireAndForget(ReviewService::instance().onSaved(), QStringLiteral("review"));
}

}  // namespace

// Start and end get the same day and the same minute: opened at 14:37:20, both times are 14:37, as
// the seconds are left out.
EventSheetValues EventSheetValues::forNew(const DateTime& now) {
    EventSheetValues v;
    v.startDate = dayOf(now);
    v.endDate = v.startDate;
    v.startTime = QTime(now.hour(), now.minute());
    v.endTime = v.startTime;
    return v;
}

EventSheetValues EventSheetValues::forEdit(const EventsModel& event, const DateTime&) {
    EventSheetValues v;
    v.startDate = event.startDate;
    v.endDate = event.endDate;
    v.type = event.eventType;
    v.startTime = event.startTime ? parseTimeOfDay(*event.startTime) : std::nullopt;
    v.endTime = event.endTime ? parseTimeOfDay(*event.endTime) : std::nullopt;
    v.allDay = !event.startTime && !event.endTime;
    return v;
}

// The end never stays before the start. For the type event, 3 to 5 June with 4 June picked becomes
// 4 to 5 June, and with 8 June picked it is the 8th alone. For the other types the end always
// follows, so a task from 3 to 5 June becomes the 4th alone.
void EventSheetValues::pickStartDate(const DateTime& day) {
    if (day.isAfter(endDate))
        endDate = day;
    startDate = day;
    if (type != EventType::event)
        endDate = day;
}

// A birthday switches all-day on. Choosing another type later does not switch it off again, as the
// earlier setting is not kept.
void EventSheetValues::chooseType(EventType chosen) {
    type = chosen;
    if (chosen == EventType::birthday)
        allDay = true;
}

// The one place that sets both the flag and the time, so they stay in step: 1 with a time, 0
// without.
void EventSheetValues::chooseReminder(std::optional<DateTime> when) {
    reminderAt = when;
    reminder = when ? 1 : 0;
}

// Starts from the stored event when there is one, so the fields the sheet does not edit keep their
// values.
EventsModel EventSheetValues::record(const QString& title,
                                     const std::optional<EventsModel>& base) const {
    EventsModel r = base ? *base : EventsModel{};
    r.title = title;
    r.startDate = startDate;
    r.endDate = oneDayKind() ? startDate : endDate;
    // A time that was not changed keeps the text it was stored with.
    const auto text = [&base](const QTime& time) {
        // The comparison is by time, not by text: an event stored with "2:30 PM" and left at 14:30
        // keeps that text under any display language, while a change to 15:00 is written in the
        // present one. Both stored texts are tried for either time.
        for (const std::optional<QString>& stored :
             {base ? base->startTime : std::nullopt, base ? base->endTime : std::nullopt}) {
            if (stored && parseTimeOfDay(*stored) == time)
                return *stored;
        }
        return formatTimeOfDay(time);
    };
    r.startTime = allDay || !startTime ? std::nullopt : std::optional(text(*startTime));
    // All-day drops both texts. Otherwise a missing end takes the start's text, so an event with a
    // start time also has an end time, which listedInHour() needs to list it.
    if (allDay)
        r.endTime.reset();
    else if (endTime)
        r.endTime = text(*endTime);
    else if (startTime)
        r.endTime = text(*startTime);
    else
        r.endTime.reset();
    r.eventType = type;
    return r;
}

EventsBottomsheet::EventsBottomsheet(Options options, QWidget* parent)
    : QWidget(parent),
      _scope(options.scope),
      _event(std::move(options.event)),
      _title(new TextController({}, this)) {
    setObjectName(QStringLiteral("eventsBottomsheet"));
    const DateTime now = DateTime::now();
    if (_event) {
        _title->setText(_event->title);
        _values = EventSheetValues::forEdit(*_event, now);
    } else {
        _values = EventSheetValues::forNew(now);
    }
    const ThemeTokens& t = Themes::tokens();
    auto* titleField = new TasksBottomSheetTitle(t.fontColor, _title, currentTexts().eventTitle(),
                                                 glyphCode(u"title"));
    titleField->setObjectName(QStringLiteral("eventTitleField"));
    // The hosts are made once and stay; only their contents are replaced. The title field is not
    // in one of them, so a rebuild leaves the typed text and its cursor alone.
    _pickers = makeHost();
    _allDay = makeHost();
    _type = makeHost();
    _save = makeHost();
    _container = new TasksBottomSheetContainer(
        t.primary, {titleField, _pickers, _allDay, _type, _save}, [this] { save(); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_container);
    // _values must be filled by now, since the rows are built from it.
    rebuild();
    // The choice of visible sections can change while the sheet is open. With `this` as the
    // context the connection ends with the sheet.
    if (_scope)
        connect(&_scope->modalCustomization(), &Notifier::changed, this, [this] { rebuild(); });
    // The rows take their colours when they are built, so a new theme needs new rows.
    bindTheme(this, [this](const ThemeTokens& tokens) {
        _container->setSheetColour(tokens.primary);
        rebuild();
    });
}

EventsBottomsheet::~EventsBottomsheet() = default;

QCoro::Task<void> EventsBottomsheet::show(QPointer<QWidget> context,
                                          std::optional<EventsModel> event) {
    Navigator* navigator = Navigator::of(context.data());
    // Tested before the sheet is made, so that no sheet is left without an owner when there is no
    // navigator.
    if (!navigator)
        co_return;
    auto* sheet = new EventsBottomsheet(Options{.scope = AppScope::current(), .event = event});
    auto showing =
        navigator->showSheet(sheet, RouteSettings{.name = QStringLiteral("eventsBottomsheet")});
    co_await std::move(showing);
}

// For callers that are not coroutines: it starts show() and does not wait for the sheet to close.
void EventsBottomsheet::open(QWidget* context, std::optional<EventsModel> event) {
    async::fireAndForget(show(QPointer<QWidget>(context), std::move(event)),
                         QStringLiteral("event sheet"));
}

QComboBox* EventsBottomsheet::typeSelector() const {
    return _type->findChild<QComboBox*>(QStringLiteral("eventTypeSelector"));
}

// Makes the rows anew from _values, so what they show cannot drift from what would be saved. Each
// call replaces the controls in the rows, so a pointer to one must not be kept across it. The
// switch, the type drop-down and the time picker put the call off through the event loop, because
// their own handlers are still running.
void EventsBottomsheet::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    QString focused;
    if (QWidget* f = focusWidget(); f && !f->objectName().isEmpty())
        focused = f->objectName();
    replaceIn(_pickers, pickerRow(t));
    replaceIn(_allDay, allDayRow(t));
    replaceIn(_type, typeRow(t));
    replaceIn(_save, saveRow(t));
    if (!focused.isEmpty()) {
        for (QWidget* host : {_pickers, _allDay, _type, _save}) {
            if (auto* again = host->findChild<QWidget*>(focused); again && again->isVisibleTo(this))
                again->setFocus(Qt::OtherFocusReason);
        }
    }
    // Rows can come, go or change height, so the layout above has to ask for the size again.
    updateGeometry();
}

// The type, the all-day switch and the visible sections decide together which pickers show. With
// all sections visible, a timed item of type event has both dates and both times, and switching
// all-day on takes the times away; a birthday has neither an end date nor times. The reminder goes
// by oneDayKind().
QWidget* EventsBottomsheet::pickerRow(const ThemeTokens& t) {
    const S s = currentTexts();
    const QColor colour = t.fontColor;
    // The birthday is tested apart from all-day, since one opened for editing with stored times
    // has all-day off.
    const bool timed = _values.type != EventType::birthday && !_values.allDay;
    const bool startDate = visible(_scope, SectionKey::eventStartDate);
    const bool endDate = visible(_scope, SectionKey::eventEndDate) &&
                         (_values.type == EventType::event || _values.type == EventType::task);
    const bool startTime = visible(_scope, SectionKey::eventStartTime) && timed;
    const bool endTime = visible(_scope, SectionKey::eventEndTime) && timed;
    const bool reminder = visible(_scope, SectionKey::eventDatetime) && _values.oneDayKind();
    // Null makes replaceIn() hide the host, so no empty gap is left in the sheet.
    if (!startDate && !endDate && !startTime && !endTime && !reminder)
        return nullptr;
    const SkeletonDateFormat yMd(QStringLiteral("yMd"), displayDateLocale());
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("eventPickerRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, t.space.l, 0, 0);
    layout->setSpacing(t.space.l);
    // With its twin after the last item, this stretch keeps the items in the middle however many
    // there are.
    layout->addStretch(1);
    if (startDate) {
        BottomSheetDatepicker::Options options;
        options.colour = colour;
        options.label = _values.oneDayKind() ? s.date() : s.startDate();
        options.initialDay = _values.startDate.toQDateTime().date();
        // The picker may answer after the sheet has gone, so the handler holds the sheet through a
        // QPointer and tests it first.
        options.onPicked = [self = QPointer(this)](QDate day) {
            if (!self)
                return;
            self->_values.pickStartDate(DateTime(day.year(), day.month(), day.day()));
            self->rebuild();
        };
        auto* button = new BottomSheetDatepicker(std::move(options));
        button->setObjectName(QStringLiteral("eventStartDate"));
        layout->addWidget(pickerItem(button, yMd.format(_values.startDate), colour, t));
    }
    if (endDate) {
        BottomSheetDatepicker::Options options;
        options.colour = colour;
        options.icon = glyphCode(u"event");
        options.label = s.endDate();
        options.initialDay = _values.endDate.toQDateTime().date();
        options.onPicked = [self = QPointer(this)](QDate day) {
            if (!self)
                return;
            self->_values.pickEndDate(DateTime(day.year(), day.month(), day.day()));
            self->rebuild();
        };
        auto* button = new BottomSheetDatepicker(std::move(options));
        button->setObjectName(QStringLiteral("eventEndDate"));
        layout->addWidget(pickerItem(button, yMd.format(_values.endDate), colour, t));
    }
    // The click handler copies `start`, because it outlives this call; the references this lambda
    // takes are good only while the row is being built.
    auto timeItem = [&](bool start) {
        const std::optional<QTime>& value = start ? _values.startTime : _values.endTime;
        auto* button = new IconLabelButton(colour, glyphCode(start ? u"timer" : u"timer_off"),
                                           start ? s.startTime() : s.endTime());
        button->setObjectName(start ? QStringLiteral("eventStartTime")
                                    : QStringLiteral("eventEndTime"));
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QAbstractButton::clicked, this, [this, start] { pickTime(start); });
        // A time that is not set is shown with the all-day text under its button.
        return pickerItem(button, value ? formatTimeOfDay(*value) : s.allDay(), colour, t);
    };
    if (startTime)
        layout->addWidget(timeItem(true));
    if (endTime)
        layout->addWidget(timeItem(false));
    if (reminder) {
        auto* button = new BottomSheetDatetimePicker(
            colour,
            [self = QPointer(this)](std::optional<QDateTime> chosen) {
                if (!self)
                    return;
                // An empty choice clears the reminder; the bell below the button follows with the
                // rebuild.
                self->_values.chooseReminder(
                    chosen ? std::optional(DateTime::fromQDateTime(*chosen)) : std::nullopt);
                self->rebuild();
            },
            _values.startDate.toQDateTime().date());
        button->setObjectName(QStringLiteral("eventReminder"));
        auto* bell = new QLabel(_values.reminder == 1 ? glyph(u"notifications_active")
                                                      : glyph(u"notifications_off"));
        bell->setObjectName(_values.reminder == 1 ? QStringLiteral("reminderOn")
                                                  : QStringLiteral("reminderOff"));
        bell->setFont(t.iconFont(18));
        bell->setAlignment(Qt::AlignCenter);
        QPalette p = bell->palette();
        p.setColor(QPalette::WindowText, colour);
        bell->setPalette(p);
        auto* item = new QWidget;
        auto* column = new QVBoxLayout(item);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(t.space.xxs);
        column->addWidget(button, 0, Qt::AlignHCenter);
        column->addWidget(bell);
        layout->addWidget(item);
    }
    layout->addStretch(1);
    return row;
}

QWidget* EventsBottomsheet::allDayRow(const ThemeTokens& t) {
    // A birthday gets no switch, as chooseType() sets all-day for it.
    if (!visible(_scope, SectionKey::eventAllDay) || _values.type == EventType::birthday)
        return nullptr;
    auto* title = new QLabel(currentTexts().allDayEvent());
    title->setFont(t.font(TextRole::bodyLarge));
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, t.primary);
    title->setPalette(p);
    AppSwitchListTile::Options options;
    options.value = _values.allDay;
    options.title = title;
    options.padding = QMargins(t.space.m, 0, t.space.m, 0);
    options.onChanged = [self = QPointer(this)](bool on) {
        if (!self)
            return;
        // The value changes at once, so a save right after the click already sees it. Only the
        // rebuild waits for the event loop, so that the tile is not replaced while its own handler
        // runs.
        self->_values.allDay = on;
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    self->rebuild();
            },
            Qt::QueuedConnection);
    };
    auto* tile = new AppSwitchListTile(std::move(options));
    tile->setObjectName(QStringLiteral("eventAllDay"));
    // The switch is drawn from the primary colour: it sits on a box of the background colour,
    // not on the sheet's primary.
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    // The gap above belongs to the outer host, so it stays outside the coloured box.
    layout->setContentsMargins(0, t.space.m, 0, 0);
    auto* box = new PressSink(host);
    box->setObjectName(QStringLiteral("allDayBox"));
    // Without this attribute a subclass of QWidget does not paint the background its style sheet
    // gives it.
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box, so the background and the rounded corners do not pass to the
    // tile inside.
    box->setStyleSheet(QStringLiteral("QWidget#allDayBox{background:%1;border-radius:%2px;}")
                           .arg(cssColour(t.background))
                           .arg(t.radius.medium));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(tile);
    layout->addWidget(box);
    return host;
}

QWidget* EventsBottomsheet::typeRow(const ThemeTokens& t) {
    if (!visible(_scope, SectionKey::eventType))
        return nullptr;
    const S s = currentTexts();
    auto* box = new EventTypeSelector(_values.type, t.fontColor, nullptr);
    box->setObjectName(QStringLiteral("eventTypeSelector"));
    box->setAccessibleName(s.selectEventType());
    box->setFont(t.font(TextRole::bodyLarge));
    box->setMinimumHeight(t.tap.minimum);
    for (EventType type : kTypeOrder) {
        box->addItem(glyphIcon(typeGlyph(type), t.icon.small, t.primary), typeLabel(s, type),
                     static_cast<int>(type));
        // A new box starts on its first item, so the current type has to be selected again.
        // Nothing is connected yet, and activated() reports only the user's choices, so this
        // starts no rebuild.
        if (type == _values.type)
            box->setCurrentIndex(box->count() - 1);
    }
    connect(box, &QComboBox::activated, this, [self = QPointer(this), box](int index) {
        if (!self)
            return;
        // Read now, while the box still exists; the queued call carries just the value.
        const auto type = static_cast<EventType>(box->itemData(index).toInt());
        // Choosing a type rebuilds the rows and so replaces this box; the call waits until the box
        // has finished handling the choice.
        QMetaObject::invokeMethod(
            self,
            [self, type] {
                if (self)
                    self->chooseType(type);
            },
            Qt::QueuedConnection);
    });
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, t.space.m, 0, 0);
    layout->addWidget(box);
    return host;
}

QWidget* EventsBottomsheet::saveRow(const ThemeTokens& t) {
    const S s = currentTexts();
    // Only the label differs between the two uses of the sheet here; save() looks at _event again
    // to tell an update from a new event.
    auto* button = new CButton(
        nullptr, _event ? s.update() : s.create(), [this] { save(); }, ButtonStatus::primary, true);
    button->setObjectName(QStringLiteral("saveEvent"));
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, t.space.l, 0, 0);
    layout->addWidget(button);
    return host;
}

void EventsBottomsheet::chooseType(EventType type) {
    _values.chooseType(type);
    rebuild();
}

// Opens at the time already set, or at the current time when there is none. The order of start and
// end is not checked: listedInHour() takes an end before the start as one on the next day.
void EventsBottomsheet::pickTime(bool start) {
    const std::optional<QTime> value = start ? _values.startTime : _values.endTime;
    const QTime from = value.value_or(QTime::currentTime());
    auto* picker = new TimePickerDialog(
        window(), from.hour(), from.minute(), [self = QPointer(this), start](int hour, int minute) {
            if (!self)
                return;
            (start ? self->_values.startTime : self->_values.endTime) = QTime(hour, minute);
            // The time is set at once, but the rows are replaced only after the dialog has
            // finished its own handler.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->rebuild();
                },
                Qt::QueuedConnection);
        });
    picker->setObjectName(start ? QStringLiteral("startTimePicker")
                                : QStringLiteral("endTimePicker"));
    picker->open();
}

// Runs from the save button and from the callback given to the container. _saving lets one save
// through, so that a second press while the sheet closes does not store the event twice.
void EventsBottomsheet::save() {
    if (_saving)
        return;
    const QString title = _title->text();
    if (title.isEmpty()) {
        // The sheet stays open with what it holds; the title field gets the focus.
        AppSnackbar::show(currentTexts().cantSaveEmptyEvent(),
                          SnackOptions{.type = SnackType::error});
        if (auto* field = findChild<TasksBottomSheetTitle*>())
            field->field()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set after the title test, so a refused attempt can be repeated. It is not reset, because the
    // sheet closes next.
    _saving = true;
    // What the save needs is copied before the route closes, since the sheet may end with it;
    // after closeOwnRoute() only locals may be used.
    const EventsModel record = _values.record(title, _event);
    const std::optional<DateTime> reminderAt =
        _values.reminder == 1 ? _values.reminderAt : std::nullopt;
    const bool editing = _event.has_value();
    QPointer<AppScope> scope = _scope;
    closeOwnRoute(this);
    async::fireAndForget(saveEvent(scope, record, editing, reminderAt),
                         QStringLiteral("event save"));
}

}  // namespace brevola
