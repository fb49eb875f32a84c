/*
 * Shows one month of a repeating task as a grid of day buttons and reports taps to its owner. New
 * task data, new stats, a month step and a language change all end in rebuild(), which remakes the
 * cells just when the month differs from the one in the grid and otherwise gives the existing
 * cells a new look. A tap runs toggle(), which blocks further taps through _busy until the owner's
 * coroutine ends. The calendar does not mark the day itself: the new state comes in through
 * setStats().
 */
#include "views/task_screen/full_screen_task/repeat_calendar.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/repeat_rule_describer.h"
#include "models/repeat_rule.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/flow_layout.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace brevola {

namespace {

QList<DateTime> doneDays(const QList<TaskStatsModel>& stats) {
    QList<DateTime> days;
    for (const TaskStatsModel& row : stats) {
        // The flag is text, and anything but exactly "true" leaves the day out.
        if (row.isdoneToday == QLatin1String("true"))
            days << row.date;
    }
    return days;
}

// A dot of the legend.
class LegendDot : public QWidget {
public:
    LegendDot(QColor fill, QColor border, QWidget* parent)
        : QWidget(parent), _fill(fill), _border(border) {
        setFixedSize(12, 12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // An invalid colour stands for "none", here and in RepeatDayCell::paintEvent(); QColor()
        // is how a caller leaves out the fill or the border.
        p.setBrush(_fill.isValid() ? QBrush(_fill) : Qt::NoBrush);
        p.setPen(_border.isValid() ? QPen(_border, 1.2) : Qt::NoPen);
        // The outline is 1.2 wide and reaches 0.6 beyond its path, so the circle is drawn in by 1
        // to keep it from being cut off.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor _fill, _border;
};

}  // namespace

RepeatDayCell::RepeatDayCell(DateTime day, QWidget* parent) : QAbstractButton(parent), _day(day) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The cell is not disabled when it cannot be tapped, so clicks still arrive and are
        // dropped here.
        if (_tappable && onTap)
            onTap();
    });
    setLook(DayState::notScheduled, false, false, false);
}

// Tappable and focusable are separate so that a cell can stay reachable by keyboard while a toggle
// is running and taps are blocked. The accessible name depends on the state, so it is made again
// each time.
void RepeatDayCell::setLook(DayState state, bool today, bool tappable, bool focusable) {
    _state = state;
    _today = today;
    _tappable = tappable;
    setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    rename();
    update();
}

// The name is the full date, followed by the state in words, since the look alone tells a screen
// reader nothing. A day outside the schedule has just its date.
void RepeatDayCell::rename() {
    const S s = currentTexts();
    QString name = formatWithSkeleton(_day, QStringLiteral("yMMMMEEEEd"), languagePreference());
    switch (_state) {
        case DayState::done:
            name += QStringLiteral(", ") + s.completed();
            break;
        case DayState::dueToday:
        case DayState::future:
            name += QStringLiteral(", ") + s.repeatPlanned();
            break;
        case DayState::missed:
            name += QStringLiteral(", ") + s.repeatMissed();
            break;
        case DayState::notScheduled:
            break;
    }
    setAccessibleName(name);
}

QSize RepeatDayCell::sizeHint() const {
    const int side = Themes::tokens().scaled(36);
    return {side, side};
}

void RepeatDayCell::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    const QColor P = t.primary;
    QColor fill, border, ink = P;
    double stroke = 0;
    int weight = 400;
    switch (_state) {
        case DayState::done:
            fill = P;
            ink = t.fontColor;
            weight = 700;
            break;
        case DayState::dueToday:
            border = P;
            stroke = 2;
            weight = 700;
            break;
        case DayState::future:
            fill = t.primaryAt(0.12);
            break;
        case DayState::missed:
            border = t.primaryAt(0.5);
            stroke = 1.2;
            ink = t.primaryAt(0.7);
            break;
        case DayState::notScheduled:
            ink = t.primaryAt(0.45);
            break;
    }
    // Today stands out even when nothing is due: full ink, bold, and a thin border if the state
    // gave none. A due day keeps its thicker border, and a done day is left alone because its ink
    // must contrast with the fill.
    if (_today && _state != DayState::done) {
        ink = P;
        weight = 700;
        if (!border.isValid()) {
            border = t.primaryAt(0.6);
            stroke = 1.2;
        }
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A cell of 36 gives a circle of 32 with 2 pixels free on each side. The focus ring needs them
    // all: 1.5 outwards plus half of its 1 pixel pen.
    const int side = std::min(this->width(), height()) - 4;
    const QRectF circle(QPointF((this->width() - side) / 2.0, (height() - side) / 2.0),
                        QSizeF(side, side));
    p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    p.setPen(border.isValid() ? QPen(border, stroke) : Qt::NoPen);
    p.drawEllipse(circle);
    if (hasFocus()) {
        p.setPen(QPen(t.primaryAt(0.4), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    p.setPen(ink);
    p.setFont(t.text(13, weight));
    p.drawText(circle, Qt::AlignCenter, QString::number(_day.day()));
}

void RepeatDayCell::keyPressEvent(QKeyEvent* event) {
    // Return and Enter go through click(), so they meet the same tappable test as the mouse. Other
    // keys, Space among them, are left to the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

RepeatCalendar::RepeatCalendar(TaskModel task, QList<TaskStatsModel> stats, Toggle onToggle,
                               QWidget* parent)
    : QWidget(parent),
      _task(std::move(task)),
      _stats(std::move(stats)),
      _onToggle(std::move(onToggle)),
      _back(makeIconButton(this, u"chevron_left", QStringLiteral("Previous month"))),
      _title(new QLabel(this)),
      _next(makeIconButton(this, u"chevron_right", QStringLiteral("Next month"))),
      _grid(new QGridLayout),
      _legend(new QWidget(this)),
      _hint(new QLabel(this)) {
    setObjectName(QStringLiteral("repeatCalendar"));
    const DateTime now = DateTime::now();
    // The month is held as its first day; canGoBack() and the grid test in rebuild() compare it as
    // such.
    _month = DateTime(now.year(), now.month(), 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(_back);
    header->addWidget(_title, 1, Qt::AlignCenter);
    header->addWidget(_next);
    column->addLayout(header);
    column->addLayout(_grid);
    auto* legend = new FlowLayout(Themes::tokens().space.m, _legend);
    const ThemeTokens t = Themes::tokens();
    // Completed, planned, missed: rebuild() sets the texts by index, so this order and number must
    // match its labels.
    const std::pair<QColor, QColor> dots[] = {
        {t.primary, QColor()}, {t.primaryAt(0.12), QColor()}, {QColor(), t.primaryAt(0.5)}};
    for (const auto& [fill, border] : dots) {
        auto* item = new QWidget(_legend);
        auto* line = new QHBoxLayout(item);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new LegendDot(fill, border, item));
        auto* label = new QLabel(item);
        _legendLabels << label;
        line->addWidget(label);
        legend->addWidget(item);
    }
    column->addWidget(_legend);
    column->addWidget(_hint);
    _hint->setWordWrap(true);
    connect(_back, &QToolButton::clicked, this, [this] { shift(-1); });
    connect(_next, &QToolButton::clicked, this, [this] { shift(1); });
    rebuild();
}

// A task without a rule, or with a raw one, has no calendar. rebuild() relies on this test before
// it dereferences the rule.
bool RepeatCalendar::shows() const {
    const std::optional<RepeatRule> rule = _task.repeatRule();
    return rule && !rule->isRaw();
}

DateTime RepeatCalendar::anchorMonth() const {
    const DateTime start = _task.repeatFrom.value_or(_task.date);
    return DateTime(start.year(), start.month(), 1);
}

// The month in which the repetition starts is the earliest one shown. There is no limit forwards.
bool RepeatCalendar::canGoBack() const {
    return _month > anchorMonth();
}

void RepeatCalendar::shift(int delta) {
    if (delta < 0 && !canGoBack())
        return;
    // January minus one gives month 0, which becomes December of the year before; December plus
    // one gives 13, which becomes January of the next.
    int month = _month.month() + delta;
    int year = _month.year();
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    _month = DateTime(year, month, 1);
    rebuild();
}

void RepeatCalendar::setTask(TaskModel task) {
    _task = std::move(task);
    rebuild();
}

void RepeatCalendar::setStats(QList<TaskStatsModel> stats) {
    _stats = std::move(stats);
    rebuild();
}

// The grid also holds weekday labels and blank fillers, which the cast leaves out. Items come in
// the order they were added, so the result runs from the 1st to the last day, and cell() depends
// on that.
QList<RepeatDayCell*> RepeatCalendar::cells() const {
    QList<RepeatDayCell*> all;
    for (int i = 0; i < _grid->count(); ++i) {
        if (auto* c = qobject_cast<RepeatDayCell*>(_grid->itemAt(i)->widget()))
            all << c;
    }
    return all;
}

RepeatDayCell* RepeatCalendar::cell(int dayOfMonth) const {
    const QList<RepeatDayCell*> all = cells();
    return dayOfMonth >= 1 && dayOfMonth <= all.size() ? all[dayOfMonth - 1] : nullptr;
}

void RepeatCalendar::buildGrid() {
    while (QLayoutItem* item = _grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _weekdays.clear();
    _gridMonth = _month;
    for (int wd = 0; wd < 7; ++wd) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        _weekdays << label;
        _grid->addWidget(label, 0, wd);
    }
    const int length = DateTime::daysInMonth(_month.year(), _month.month());
    // Columns start on Monday. A month of 31 days that begins on a Wednesday has two leading
    // blanks, so the 1st has index 2 and the 31st index 32, which is row 5, column 4.
    _leading = _month.weekday() - 1;
    int index = _leading;
    for (int d = 1; d <= length; ++d, ++index) {
        auto* c = new RepeatDayCell(DateTime::utc(_month.year(), _month.month(), d), this);
        // The state is read at the time of the tap, because a cell outlives many changes of its
        // look.
        c->onTap = [this, c] {
            async::fireAndForget(toggle(c->day(), c->state() == DayState::done),
                                 QStringLiteral("repeat calendar toggle"));
        };
        _grid->addWidget(c, 1 + index / 7, index % 7);
    }
    // Rounds up to whole weeks: in the same example index ends at 33, (33 + 6) / 7 * 7 is 35, and
    // two blank widgets fill the last row.
    _cellCount = (index + 6) / 7 * 7;
    for (; index < _cellCount; ++index)
        _grid->addWidget(new QWidget(this), 1 + index / 7, index % 7);
}

void RepeatCalendar::rebuild() {
    const bool visible = shows();
    for (QWidget* w : std::initializer_list<QWidget*>{_back, _title, _next, _legend, _hint})
        w->setVisible(visible);
    if (!visible) {
        while (QLayoutItem* item = _grid->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        _weekdays.clear();
        // Forgetting the month makes the next visible rebuild fill the grid again, even if the
        // month is the same; otherwise it would stay empty.
        _gridMonth.reset();
        _leading = 0;
        _cellCount = 0;
        setFixedHeight(0);
        return;
    }
    // The cells are kept while the month stays the same. toggle() rebuilds while the tapped cell
    // is still handling its click, and deleting that cell then would pull it away under its own
    // signal.
    if (_gridMonth != _month)
        buildGrid();
    // Undoes the fixed height of 0 from the hidden state, which set both limits.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const ThemeTokens t = Themes::tokens();
    const S s = currentTexts();
    const QString language = languagePreference();
    const RepeatRule rule = *_task.repeatRule();
    const DateTime now = DateTime::now();
    const DateTime today = RepeatRule::dayOf(now);
    const DateTime first = RepeatRule::dayOf(_task.repeatFrom.value_or(_task.date));
    const std::optional<DateTime> last =
        _task.repeatUntil ? std::optional(RepeatRule::dayOf(*_task.repeatUntil)) : std::nullopt;
    const RepeatProgress progress(doneDays(_stats), _task.repeatFrom.value_or(_task.date), rule,
                                  now, _task.repeatUntil);
    const QMap<DateTime, DayState> states = progress.calendarStates(_month);

    _title->setText(formatWithSkeleton(_month, QStringLiteral("yMMMM"), language));
    _back->setEnabled(canGoBack());
    for (int wd = 0; wd < _weekdays.size(); ++wd) {
        QLabel* label = _weekdays[wd];
        // 2 January 2023 was a Monday, so 2 + wd runs from Monday to Sunday and matches the grid's
        // columns.
        label->setText(
            formatWithSkeleton(DateTime(2023, 1, 2 + wd), QStringLiteral("E"), language));
        label->setFont(t.text(11));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primaryAt(0.55))));
    }
    for (RepeatDayCell* c : cells()) {
        const DateTime day = c->day();
        // Both ends count: with a start on the 10th and today the 20th, the 10th to the 20th can
        // be tapped, but not the 9th or the 21st. The rule's schedule is not asked, so a day
        // between planned ones qualifies too. A task without an id has no tappable days.
        const bool ofRepetition =
            day <= today && day >= first && (!last || day <= *last) && _task.id.has_value();
        c->setLook(states.value(day, DayState::notScheduled), day == today, ofRepetition && !_busy,
                   ofRepetition);
    }

    const QString labels[] = {s.completed(), s.repeatPlanned(), s.repeatMissed()};
    for (int i = 0; i < 3; ++i) {
        _legendLabels[i]->setText(labels[i]);
        _legendLabels[i]->setFont(t.text(11));
    }
    _hint->setText(s.repeatTapDayHint());
    _hint->setFont(t.text(11));
    _hint->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primaryAt(0.55))));
    _title->setFont(t.text(14, 600));
    _title->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    // Must follow the setEnabled() call above, since the colour fades for a disabled button.
    for (QToolButton* b : {_back, _next})
        styleButton(b, QColor(Qt::transparent), t.primaryAt(b->isEnabled() ? 1.0 : 0.3),
                    t.radius.full, t.iconFont(t.icon.standard));
}

// Asks the owner for the opposite of the day's present state. The day is passed by value, as the
// coroutine may run on after the cell that started it is gone.
QCoro::Task<void> RepeatCalendar::toggle(DateTime day, bool isDone) {
    QPointer<RepeatCalendar> self(this);
    _busy = true;
    rebuild();
    // The failure is held back so that the calendar is unlocked first, and then passed on to the
    // caller. Leaving at once would keep _busy set and block every later tap.
    std::exception_ptr failure;
    try {
        if (_onToggle) {
            auto toggling = _onToggle(day, !isDone);
            co_await std::move(toggling);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The calendar may have been destroyed during the wait, so from here on members are used just
    // behind this test.
    if (self) {
        _busy = false;
        rebuild();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void RepeatCalendar::changeEvent(QEvent* event) {
    // The title, weekday names, legend, hint and the cells' accessible names are all set in
    // rebuild(), so nothing else needs translating here.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

}  // namespace brevola
