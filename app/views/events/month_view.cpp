/*
 * Draws one grid widget for each month, stacked in one or two scrolled columns, and turns a click
 * or key on a day into a sheet with that day's calendar. The list of months is fixed when the view
 * is constructed; a resize or theme change rearranges the same grids. A grid keeps no copy of the
 * events but reads them from the scope while painting, so a change notice needs just a repaint. A
 * chosen day travels through the grid's onDay callback to openDay, which hands the sheet to the
 * navigator. Painting and hit testing share cellRect, so a change to it moves both.
 */
#include "views/events/month_view.h"

#include "app_scope.h"
#include "helpers/locale_formats.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/events_notifier.h"
#include "views/events/day_view.h"
#include "views/events/event_icons.h"
#include "views/events/event_rules.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QAccessible>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brevola {
namespace {

constexpr int kWideFrom = 1000;   // wider: two columns
constexpr int kNormalFrom = 380;  // narrower: the compact size
constexpr int kCompactLargeFrom = 330;

// The sheet of one day: a drag handle over the day calendar, on the background colour.
class DaySheet : public QWidget {
public:
    DaySheet(DayView* day, QColor background) : _background(background) {
        setObjectName(QStringLiteral("monthDaySheet"));
        auto* column = new QVBoxLayout(this);
        const ThemeTokens& t = Themes::tokens();
        // The top margin holds the handle that paintEvent draws: a space, the 4 px bar, and the
        // same space again. Change both places together or the handle runs into the calendar.
        column->setContentsMargins(0, t.space.s + 4 + t.space.s, 0, 0);
        column->addWidget(day);
    }
    QSize sizeHint() const override {
        const QWidget* top = window();
        // Asks for 60% of the window height, so a window 800 px high gives 480.
        return {QWidget::sizeHint().width(), int(top ? top->height() * 0.6 : 600)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_background);
        // The rectangle reaches 24 px below the widget, where painting is clipped, so just the top
        // corners look round.
        p.drawRoundedRect(rect().adjusted(0, 0, 0, 24), 24, 24);
        p.setBrush(ThemeTokens::withAlpha(t.fontColor, 0.3));
        p.drawRoundedRect(QRectF((width() - 36) / 2.0, t.space.s, 36, 4), 2, 2);
    }

private:
    QColor _background;
};

}  // namespace

MonthGrid::MonthGrid(DateTime first, AppScope* scope, QColor ink, QColor background, QString locale,
                     QWidget* parent)
    : QWidget(parent),
      _first(first),
      _scope(scope),
      _ink(ink),
      _background(background),
      _locale(std::move(locale)) {
    setObjectName(QStringLiteral("monthGrid"));
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // In the current month the keyboard starts on today; in the other months it stays on day 1.
    const DateTime now = DateTime::now();
    if (now.year() == first.year() && now.month() == first.month())
        _focused = now.day();
    setAccessibleName(
        QLocale(_locale).toString(first.toQDateTime().date(), QStringLiteral("MMMM yyyy")));
    if (_scope)
        connect(&_scope->events(), &Notifier::changed, this, [this] { update(); });
}

// The empty cells before day 1; the row count and the position of each day depend on it.
int MonthGrid::blankCells() const {
    return leadingBlankCells(_first);
}

// Only the day numbers take the new size. The cells follow the width, and the title and weekday
// rows have their own fonts.
void MonthGrid::setCompact(bool compact, int dayPx) {
    _compact = compact;
    _dayPx = dayPx;
    updateGeometry();
    update();
}

int MonthGrid::titleHeight() const {
    const ThemeTokens& t = Themes::tokens();
    return QFontMetrics(t.font(TextRole::titleMedium)).height() + t.space.m;
}

int MonthGrid::weekdayHeight() const {
    const ThemeTokens& t = Themes::tokens();
    return QFontMetrics(t.text(12)).height() + t.space.s;
}

// Adding 6 before the division rounds up to whole weeks: 2 blank cells and 31 days give 39 / 7 = 5
// rows, while 6 blank cells and 31 days give 43 / 7 = 6. The cells are square, so a row is as high
// as a cell is wide.
int MonthGrid::heightForWidth(int width) const {
    const int days = DateTime::daysInMonth(_first.year(), _first.month());
    const int rows = (blankCells() + days + 6) / 7;
    return titleHeight() + weekdayHeight() + rows * (width / 7) + Themes::tokens().space.m;
}

QSize MonthGrid::sizeHint() const {
    return {350, heightForWidth(350)};
}

// Counts cells from the top left with the blanks included. With 2 blanks, day 1 has index 2 (third
// cell of the first row) and day 6 has index 7 (first cell of the second row). The pixels left
// over from width / 7 stay unused at the right edge.
QRect MonthGrid::cellRect(int day) const {
    const int cell = width() / 7;
    const int index = blankCells() + day - 1;
    const int top = titleHeight() + weekdayHeight();
    return QRect((index % 7) * cell, top + (index / 7) * cell, cell, cell);
}

// Tests the rectangle of each day in turn, so the title, the weekday row, the blank cells and the
// leftover strip at the right give no day.
std::optional<DateTime> MonthGrid::dayAt(const QPoint& at) const {
    const int days = DateTime::daysInMonth(_first.year(), _first.month());
    for (int d = 1; d <= days; ++d) {
        if (cellRect(d).contains(at))
            return DateTime(_first.year(), _first.month(), d);
    }
    return std::nullopt;
}

QStringList MonthGrid::iconsOf(int day) const {
    QStringList icons;
    if (!_scope)
        return icons;
    const DateTime date(_first.year(), _first.month(), day);
    // One glyph per event, so two events of the same type on a day give the same icon twice.
    for (const EventsModel& e : _scope->events().state()) {
        if (coversDay(e, date))
            icons << typeGlyph(e.eventType);
    }
    return icons;
}

// Clamps rather than moving to a neighbouring month: Up on day 3 asks for -4 and lands on 1, and
// Down on day 30 of a 31-day month lands on 31. It moves the focus without opening the day.
void MonthGrid::setFocusedDay(int day) {
    const int days = DateTime::daysInMonth(_first.year(), _first.month());
    _focused = std::clamp(day, 1, days);
    setAccessibleDescription(QLocale(_locale).toString(
        QDate(_first.year(), _first.month(), _focused), QLocale::LongFormat));
    update();
}

void MonthGrid::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QLocale locale(_locale);
    const QDate first = _first.toQDateTime().date();
    p.setPen(_ink);
    p.setFont(t.font(TextRole::titleMedium));
    p.drawText(QRect(0, 0, width(), titleHeight()), Qt::AlignCenter,
               locale.toString(first, QStringLiteral("MMMM")) + QStringLiteral(" ") +
                   QString::number(first.year()));
    // The same integer division as in cellRect keeps the weekday labels above their columns.
    const int cell = width() / 7;
    const QRect weekdays(0, titleHeight(), cell * 7, weekdayHeight());
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeTokens::withAlpha(_ink, 0.1));
    p.drawRoundedRect(weekdays, t.radius.small, t.radius.small);
    p.setFont(t.text(12, QFont::DemiBold));
    p.setPen(_ink);
    for (int i = 0; i < 7; ++i) {
        // 2 January 2023 was a Monday.
        p.drawText(QRect(i * cell, weekdays.top(), cell, weekdays.height()), Qt::AlignCenter,
                   locale.toString(QDate(2023, 1, 2 + i), QStringLiteral("ddd")));
    }
    // Days are compared as formatted dates, so the time of day in the current moment plays no
    // part.
    const QString todayText = ddMMyyyy(DateTime::now());
    const int days = DateTime::daysInMonth(_first.year(), _first.month());
    const int iconPx = 12;
    for (int d = 1; d <= days; ++d) {
        const QRect r = cellRect(d).adjusted(2, 2, -2, -2);
        const DateTime date(_first.year(), _first.month(), d);
        const bool isToday = ddMMyyyy(date) == todayText;
        // Today swaps the two colours: the cell is filled with the ink and its text takes the
        // background colour.
        p.setBrush(isToday ? _ink : Qt::transparent);
        // The thick outline needs the widget focus as well as the focused day, so of all the
        // months on screen just the one with the keyboard shows it.
        p.setPen(QPen(hasFocus() && d == _focused ? ThemeTokens::withAlpha(_ink, 1.0)
                                                  : ThemeTokens::withAlpha(_ink, 0.35),
                      hasFocus() && d == _focused ? 2.5 : 0.8));
        p.drawRoundedRect(r, t.radius.small, t.radius.small);
        const QColor text = isToday ? _background : _ink;
        p.setPen(text);
        p.setFont(t.text(_dayPx));
        const QStringList icons = iconsOf(d);
        const int numberHeight = QFontMetrics(p.font()).height();
        // The number and the icon row are centred as one block; the icons add their 12 px and a 2
        // px gap, and a day without icons has its number in the middle.
        const int block = numberHeight + (icons.isEmpty() ? 0 : iconPx + 2);
        const int top = r.top() + (r.height() - block) / 2;
        p.drawText(QRect(r.left(), top, r.width(), numberHeight), Qt::AlignCenter,
                   locale.toString(d));
        if (!icons.isEmpty()) {
            p.setFont(t.iconFont(iconPx));
            // Draws as many icons as fit the cell and drops the rest, but at least one. A cell 46
            // px wide inside takes 46 / 12 = 3 icons, which start (46 - 36) / 2 = 5 px from its
            // left edge.
            const int shown = std::min<int>(icons.size(), std::max(1, r.width() / iconPx));
            int x = r.left() + (r.width() - shown * iconPx) / 2;
            for (int i = 0; i < shown; ++i, x += iconPx)
                p.drawText(QRect(x, top + numberHeight + 2, iconPx, iconPx), Qt::AlignCenter,
                           icons[i]);
        }
    }
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const auto day = dayAt(event->position().toPoint())) {
            // The focus follows the click, so the arrow keys go on from the clicked day.
            setFocusedDay(day->day());
            if (onDay)
                onDay(*day);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void MonthGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            setFocusedDay(_focused - 1);
            return;
        case Qt::Key_Right:
            setFocusedDay(_focused + 1);
            return;
        case Qt::Key_Up:
            setFocusedDay(_focused - 7);
            return;
        case Qt::Key_Down:
            setFocusedDay(_focused + 7);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (onDay)
                onDay(DateTime(_first.year(), _first.month(), _focused));
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

MonthView::MonthView(Options options, QWidget* parent)
    : QScrollArea(parent),
      _options(std::move(options)),
      _days(monthListDays(DateTime::now())),
      _months(monthListMonths(_days)),
      _initial(monthListInitialSection(_months, DateTime::now())),
      _content(new QWidget),
      _grid(new QGridLayout(_content)) {
    setObjectName(QStringLiteral("monthView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    _content->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
    for (const DateTime& first : _months) {
        auto* grid = new MonthGrid(first, _options.scope, _options.color, _options.background,
                                   _options.locale, _content);
        grid->onDay = [self = QPointer(this)](DateTime day) {
            if (self)
                self->openDay(day);
        };
        _grids.append(grid);
    }
    setWidget(_content);
    layOut(width());
    // Clearing the column count gets past the early return in layOut, so the margins and spacings
    // are set again from the new theme.
    bindTheme(this, [this](const ThemeTokens&) {
        _columnCount = 0;
        layOut(viewport()->width());
    });
}

// Runs on each resize. The limits are exclusive: 1000 still gives one column, and 380 still has
// the normal size. Widths from 330 to 379 draw the numbers at 13 px, narrower ones at 12 px.
void MonthView::layOut(int width) {
    const ThemeTokens& t = Themes::tokens();
    const int columns = width > kWideFrom ? 2 : 1;
    const bool compact = width < kNormalFrom;
    const int dayPx = compact ? (width >= kCompactLargeFrom ? 13 : 12) : 14;
    // Comes before the early return because the number size can change while the column count
    // stays the same.
    for (MonthGrid* g : _grids) g->setCompact(compact, dayPx);
    _compact = compact;
    if (columns == _columnCount)
        return;
    _columnCount = columns;
    // Takes the grids out of the layout without deleting them, so that each can be added at its
    // new cell. With two columns, grid 3 goes to row 1, column 1.
    for (MonthGrid* g : _grids) _grid->removeWidget(g);
    _grid->setContentsMargins(t.space.l, t.space.m, t.space.l, 60);
    _grid->setHorizontalSpacing(20);
    _grid->setVerticalSpacing(t.space.l);
    for (int i = 0; i < _grids.size(); ++i) _grid->addWidget(_grids[i], i / columns, i % columns);
}

void MonthView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layOut(viewport()->width());
}

void MonthView::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (_opened)
        return;
    // Scrolls on the first show only; a later show keeps the place the user scrolled to.
    _opened = true;
    // Opened at this month, once laid out.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer(this)] {
            if (!self || !self->grid(self->_initial))
                return;
            // Forces the pending layout now, since the y of the grid read next is meaningless
            // until the grids have been placed.
            self->_content->layout()->activate();
            self->verticalScrollBar()->setValue(self->grid(self->_initial)->y());
        },
        Qt::QueuedConnection);
}

// Does nothing when the view is not under a navigator.
void MonthView::openDay(const DateTime& day) {
    Navigator* nav = Navigator::of(this);
    if (!nav)
        return;
    DayView::Options options;
    options.scope = _options.scope;
    options.color = _options.color;
    options.locale = _options.locale;
    options.daysRemainingLabel = _options.daysRemainingLabel;
    options.allDayLabel = _options.allDayLabel;
    options.initialDate = day;
    auto* sheet = new DaySheet(new DayView(std::move(options)), _options.background);
    nav->open(sheet,
              RouteSettings{.name = QStringLiteral("monthDaySheet"), .kind = RouteKind::sheet});
}

}  // namespace brevola
