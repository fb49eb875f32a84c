/*
 * Shows one day's events and rebuilds its content when the day, the theme or the event list
 * changes, or when the hour labels prove out of date on showing. rebuild restyles the lasting
 * header, replaces the body widget and sorts the day's events into an all-day section and 24 hour
 * rows. Sections and rows carry object names, by which the accessors find their cards. Handlers
 * that can run later hold a guarded pointer to the view.
 */
#include "views/events/day_view.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "themes/themes.h"
#include "view_models/notifiers/events_notifier.h"
#include "views/events/event_card.h"
#include "views/events/event_icons.h"
#include "views/events/event_rules.h"
#include "views/events/events_bottomsheet.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/date_time_wheel.h"
#include "widgets/delete_dialog.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

namespace brevola {
namespace {

// One reader serves all day views. It is returned by reference so that setUses24HourClock can
// replace it.
std::function<bool()>& uses24Hour() {
    static std::function<bool()> reader = [] {
        return DateTimeWheel::systemUses24Hour();
    };
    return reader;
}

QString headerText(const DateTime& day, const QString& locale) {
    return QLocale(locale).toString(day.toQDateTime().date(), QStringLiteral("dddd, d MMMM, yyyy"));
}

}  // namespace

// Returns the earlier reader so that a caller can put it back; an empty reader selects the system
// setting. Views already built are not refreshed here, they notice the change at their next
// rebuild or show.
std::function<bool()> DayView::setUses24HourClock(std::function<bool()> reader) {
    std::function<bool()> previous = uses24Hour();
    uses24Hour() = reader ? std::move(reader) : [] {
        return DateTimeWheel::systemUses24Hour();
    };
    return previous;
}

// _scope and _day are read from the member _options, which is declared before them and therefore
// filled first; the parameter has already been moved from.
DayView::DayView(Options options, QWidget* parent)
    : QScrollArea(parent),
      _options(std::move(options)),
      _scope(_options.scope),
      _day(_options.initialDate.value_or(today())),
      _content(new QWidget),
      _column(new QVBoxLayout(_content)),
      _header(new QPushButton(_content)) {
    setObjectName(QStringLiteral("dayView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
    _header->setObjectName(QStringLiteral("dayHeader"));
    _header->setFocusPolicy(Qt::StrongFocus);
    _header->setCursor(Qt::PointingHandCursor);
    connect(_header, &QPushButton::clicked, this, [this] { openDatePicker(); });
    _column->addWidget(_header);
    setWidget(_content);
    // A view without a scope is allowed: it follows no list and shows empty hour rows.
    if (_scope)
        connect(&_scope->events(), &Notifier::changed, this, [this] { rebuild(); });
    bindTheme(this, [this](const ThemeTokens&) { rebuild(); });
}

void DayView::setSelectedDay(const DateTime& day) {
    _day = dayOf(day);
    rebuild();
}

void DayView::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // The clock setting is read afresh at every build.
    if (_labels != brevola::hourLabels(uses24Hour()()))
        rebuild();
}

void DayView::openDatePicker() {
    // The picker's range runs from 1 January of this year to 1 January two years later. The dialog
    // belongs to the window, not to this view, so its callback checks that the view still exists.
    const int year = DateTime::now().year();
    auto* dialog = new DatePickerDialog(
        window(), QDate(year, 1, 1), QDate(year + 2, 1, 1), today().toQDateTime().date(),
        [self = QPointer(this)](QDate day) {
            if (self)
                self->setSelectedDay(DateTime(day.year(), day.month(), day.day()));
        });
    dialog->setObjectName(QStringLiteral("dayPicker"));
    dialog->open();
}

// Gives an empty list before the first build and on days without an all-day section.
QList<EventCard*> DayView::allDayCards() const {
    QWidget* allDay = _body ? _body->findChild<QWidget*>(QStringLiteral("allDaySection")) : nullptr;
    return allDay ? allDay->findChildren<EventCard*>() : QList<EventCard*>{};
}

// An hour outside 0 to 23 matches no row name and gives an empty list.
QList<EventCard*> DayView::cardsInHour(int hour) const {
    QWidget* row = _body ? _body->findChild<QWidget*>(QStringLiteral("hour%1").arg(hour)) : nullptr;
    return row ? row->findChildren<EventCard*>() : QList<EventCard*>{};
}

bool DayView::hasAllDayHeading() const {
    return _body && _body->findChild<QLabel*>(QStringLiteral("allDayHeading"));
}

void DayView::rebuild() {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = _options.color;
    // Read once per build, so that the labels and the hours read back from them below use the same
    // format.
    const bool use24 = uses24Hour()();
    _labels = brevola::hourLabels(use24);
    _column->setContentsMargins(t.space.l, t.space.l, t.space.l, 60);
    _column->setSpacing(t.space.m);

    const QString date = headerText(_day, _options.locale);
    _header->setText(date);
    _header->setAccessibleName(date);
    _header->setFont(t.font(TextRole::titleMedium));
    _header->setMinimumHeight(t.tap.minimum);
    _header->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;"
                                          "border-radius:%3px;padding:%4px %5px;text-align:left;}"
                                          "QPushButton:focus{border:2px solid %1;}")
                               .arg(cssColour(ink), cssColour(ThemeTokens::withAlpha(ink, 0.1)))
                               .arg(t.radius.medium)
                               .arg(t.space.s)
                               .arg(t.space.m));
    {
        // The calendar glyph as the button's icon, in the text's colour.
        const int px = t.icon.small;
        // Drawn at double density: a size of 20 makes a pixmap of 40 by 40 pixels that is still
        // addressed as 20 by 20, which keeps the glyph sharp on dense screens.
        QPixmap pixmap(px * 2, px * 2);
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(ink);
        p.setFont(t.iconFont(px));
        p.drawText(QRect(0, 0, px, px), Qt::AlignCenter, glyph(u"calendar_month"));
        // The painter has to finish before the pixmap is handed to the icon.
        p.end();
        _header->setIcon(QIcon(pixmap));
        _header->setIconSize(QSize(px, px));
    }

    if (_body) {
        // Deletion waits for the event loop, so the old body is hidden now to keep it from showing
        // beside the new one.
        _body->hide();
        _body->deleteLater();  // a card's handler may still be running
    }
    _body = new QWidget(_content);
    auto* body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(t.space.m);

    const QList<EventsModel> all = _scope ? _scope->events().state() : QList<EventsModel>{};
    QList<EventsModel> allDay;
    QList<EventsModel> timed;
    for (const EventsModel& e : all) {
        // Events that do not cover the selected day are dropped here; the rest go into exactly one
        // of the two lists.
        if (!coversDay(e, _day))
            continue;
        (isAllDay(e) ? allDay : timed).append(e);
    }
    // Builds a card for either section. The handlers outlive this call and the local event lists,
    // so they capture the event by value and the view through a QPointer.
    auto card = [this, ink](const EventsModel& e, QWidget* parent) {
        EventCard::Options options;
        options.event = e;
        options.subtitle = daySubtitle(e, _day, _options.allDayLabel, _options.daysRemainingLabel);
        options.colour = ink;
        options.onOpen = [self = QPointer(this), e] {
            if (self)
                EventsBottomsheet::open(self, e);
        };
        options.onDelete = [self = QPointer(this), e] {
            if (self)
                async::fireAndForget(self->confirmDelete(e), QStringLiteral("event delete"));
        };
        return new EventCard(std::move(options), parent);
    };
    // The section exists only when it has events, which is what hasAllDayHeading relies on.
    if (!allDay.isEmpty()) {
        auto* section = new QWidget(_body);
        section->setObjectName(QStringLiteral("allDaySection"));
        auto* column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(t.space.s);
        auto* heading = new QLabel(_options.allDayLabel, section);
        heading->setObjectName(QStringLiteral("allDayHeading"));
        heading->setFont(t.text(13, QFont::DemiBold));
        QPalette p = heading->palette();
        p.setColor(QPalette::WindowText, ink);
        heading->setPalette(p);
        column->addWidget(heading);
        for (const EventsModel& e : allDay) column->addWidget(card(e, section));
        body->addWidget(section);
    }
    for (int i = 0; i < 24; ++i) {
        auto* row = new QWidget(_body);
        row->setObjectName(QStringLiteral("hour%1").arg(i));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(t.space.s);
        auto* label = new QLabel(_labels[i], row);
        label->setFixedWidth(56);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setFont(t.text(12));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, ThemeTokens::withAlpha(ink, 0.8));
        label->setPalette(p);
        line->addWidget(label);
        auto* area = new QFrame(row);
        area->setObjectName(QStringLiteral("hourArea"));
        area->setMinimumHeight(48);
        area->setStyleSheet(QStringLiteral("QFrame#hourArea{border:none;border-top:1px solid %1;}")
                                .arg(cssColour(ThemeTokens::withAlpha(ink, 0.2))));
        auto* cards = new QVBoxLayout(area);
        cards->setContentsMargins(0, t.space.xs, 0, t.space.xs);
        cards->setSpacing(t.space.xs);
        // The hour is recovered from the label's text, so use24 must be the value the labels were
        // made with.
        const int hour = hourOfLabel(_labels[i], use24);
        // An event whose span touches several hours gets a separate card in each: 9:30 to 11:15
        // appears in rows 9, 10 and 11.
        for (const EventsModel& e : timed) {
            if (listedInHour(e, hour))
                cards->addWidget(card(e, area));
        }
        // Takes up the spare height, so that cards sit at the top of the row.
        cards->addStretch(1);
        line->addWidget(area, 1);
        body->addWidget(row);
    }
    _column->addWidget(_body);
}

// The event is taken by value because the coroutine keeps its own copy while it waits for the
// answer; a reference could dangle by then.
QCoro::Task<void> DayView::confirmDelete(EventsModel event) {
    QPointer<DayView> self(this);
    auto asking = showDeleteDialog(QPointer<QWidget>(this), true);
    const bool yes = co_await std::move(asking);
    // The view may have gone while the dialog was open. self is tested before _scope because
    // _scope is a member of the view.
    if (!yes || !self || !_scope)
        co_return;
    // The cards are not touched here: the view rebuilds when the event list signals its change.
    auto deleting = _scope->events().deleteEvent(event);
    co_await std::move(deleting);
}

}  // namespace brevola
