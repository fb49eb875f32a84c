/*
 * Shows one month page at a time and turns clicks, swipes, wheel turns and keys into a new page or
 * a new selected day. Three values move separately: the page on view, the selected day, and the
 * focus month from which the pickers start. One layout calculation serves both painting and hit
 * testing, so what is drawn and what reacts stay aligned. Opening and closing runs through an
 * animation whose value scales the widget's fixed height. The pickers run as coroutines that wait
 * for a dialog and then move the calendar by page index.
 */
#include "views/task_list/my_calendar.h"

#include "base/async/fire_and_forget.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "shell/navigator.h"
#include "views/task_list/calendar_picker.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

namespace brevola {
namespace {

// The calendar counts in QDate, while the formats and the owner's callbacks take DateTime, so days
// pass through here on their way out.
DateTime localMidnight(const QDate& d) {
    return DateTime(d.year(), d.month(), d.day());
}

QString formatted(const QString& skeleton, const QDate& d) {
    return SkeletonDateFormat(skeleton, languagePreference()).format(localMidnight(d));
}

// Shows the picker and applies the choice. The QPointer is needed because the calendar can be
// destroyed while the dialog is open, so it is tested again after the wait. With years set, the
// chosen index names an entry of the year list; otherwise it counts the months of the focus year.
QCoro::Task<void> pick(QPointer<MyCalendar> calendar, QStringList entries, int focus, bool years) {
    Navigator* nav = calendar ? Navigator::of(calendar) : nullptr;
    if (!nav)
        co_return;
    auto* picker =
        new CalendarPicker(entries, focus, Themes::tokens().primary, Themes::tokens().fontColor);
    auto showing = nav->showDialog(picker);
    const std::optional<QVariant> chosen = co_await std::move(showing);
    if (!calendar || !chosen)
        co_return;
    const int index = chosen->toInt();
    const QList<QDate>& months = calendar->months();
    if (years) {
        // Reads the year back from its label and stops at the first page of that year, which is
        // January, as the range starts in a January.
        const int year = entries.value(index).toInt();
        for (int i = 0; i < months.size(); ++i) {
            if (months[i].year() == year) {
                calendar->focusAndShow(i);
                break;
            }
        }
    } else {
        const int year = calendar->focusMonth().year();
        int k = 0;
        for (int i = 0; i < months.size(); ++i) {
            if (months[i].year() != year)
                continue;
            // k counts just the pages of the focus year, in the order openMonthPicker listed them:
            // index 2 lands on the third page of that year, March.
            if (k++ == index) {
                calendar->focusAndShow(i);
                break;
            }
        }
    }
}

}  // namespace

// For a today in June 2025 this runs from January 2024 to June 2034: ten full years and six
// months, 126 pages. The list is never empty, which the clamps on the page number rely on.
QList<QDate> MyCalendar::getMonths(const QDate& today) {
    QList<QDate> months;
    const QDate first(today.year() - 1, 1, 1);
    const QDate last(today.year() + 9, today.month(), 1);
    for (QDate d = first; d <= last; d = d.addMonths(1)) months.append(d);
    return months;
}

// Index 0 is Monday, matching the grid columns, which come from dayOfWeek() - 1.
QStringList MyCalendar::getLocalizedDayLabels(const QString& locale) {
    QStringList labels;
    const SkeletonDateFormat format(QStringLiteral("E"), locale);
    for (int day = 2; day <= 8; ++day) labels.append(format.format(DateTime(2023, 1, day)));
    return labels;
}

int MyCalendar::openHeight(int availableWidth, QSize window) {
    // In a wide window the height follows the cells: six rows of cells 1.5 times as wide as high,
    // plus 70 for the header and labels. A width of 1050 gives cells of 150 by 100 and a height of
    // 670. A narrower window gets 35 % of its height, whatever the width.
    if (window.width() >= 800)
        return static_cast<int>(availableWidth / 7.0 / 1.5 * 6 + 70);
    return static_cast<int>(0.35 * window.height());
}

MyCalendar::MyCalendar(Options options, QWidget* parent)
    : QWidget(parent),
      _options(std::move(options)),
      _openness(
          new ScheduledAnimation(std::chrono::milliseconds(300), QEasingCurve::InOutCubic, this)) {
    setObjectName(QStringLiteral("myCalendar"));
    setFocusPolicy(Qt::StrongFocus);
    const QDate today = QDate::currentDate();
    const QDate opening = _options.initialDay
                              ? QDate(_options.initialDay->year(), _options.initialDay->month(),
                                      _options.initialDay->day())
                              : today;
    _selected = opening;
    _focus = opening;
    _months = getMonths(today);
    _weekdayLabels = getLocalizedDayLabels(languagePreference());
    const QDate focusMonth(opening.year(), opening.month(), 1);
    int page = static_cast<int>(_months.indexOf(focusMonth));
    // An opening day outside the range stays selected, but the calendar shows the present month
    // instead.
    if (page < 0)
        page = static_cast<int>(_months.indexOf(QDate(today.year(), today.month(), 1)));
    _page = std::max(page, 0);
    // Set before the signal is connected; the direct updateHeight call below then applies the
    // starting height.
    _openness->setValue(_options.expanded ? 1.0 : 0.0);
    connect(_openness, &ScheduledAnimation::valueChanged, this, [this] { updateHeight(); });
    updateHeight();
    announce();
}

void MyCalendar::setColours(QColor color, QColor textColor, QColor background) {
    _options.color = color;
    _options.textColor = textColor;
    _options.backgroundColor = background;
    update();
}

void MyCalendar::setExpanded(bool expanded) {
    // Without this test a repeated call would start the animation again.
    if (expanded == _options.expanded)
        return;
    _options.expanded = expanded;
    if (expanded)
        _openness->forward();
    else
        _openness->reverse();
}

QSize MyCalendar::sizeHint() const {
    const QSize window = this->window() ? this->window()->size() : QSize(800, 600);
    const int width = parentWidget() ? parentWidget()->width() : 550;
    // The open height times the animation value, so a half-open calendar asks for half its height.
    // The width is the parent's, since the widget's own may not be settled yet.
    return {width, static_cast<int>(openHeight(width, window) * _openness->value())};
}

void MyCalendar::updateHeight() {
    setFixedHeight(sizeHint().height());
    // Hidden when fully closed, so that a layout leaves it out and it cannot take the keyboard
    // focus.
    setVisible(_openness->value() > 0.0);
}

void MyCalendar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_openness->isAnimating()) {
        const int h = sizeHint().height();
        // setFixedHeight can bring on another resize; comparing first ends that loop. While the
        // animation runs, updateHeight sets the height instead.
        if (h != height())
            setFixedHeight(h);
    }
}

void MyCalendar::setPage(int page) {
    // Paging keeps the pickers' focus month: they start from the month last picked.
    _page = std::clamp(page, 0, static_cast<int>(_months.size()) - 1);
    announce();
    update();
}

void MyCalendar::focusAndShow(int page) {
    _focus = _months.value(std::clamp(page, 0, static_cast<int>(_months.size()) - 1));
    setPage(page);
}

// Leaves the page alone, so a caller that moves to another month sets the page first. The callback
// comes last and therefore finds the new selection already in place.
void MyCalendar::selectDay(const QDate& day) {
    _selected = day;
    announce();
    update();
    if (_options.onDaySelected)
        _options.onDaySelected(localMidnight(day));
}

// Names the selected day, not the month on view, so paging alone does not change the name.
void MyCalendar::announce() {
    setAccessibleName(formatted(QStringLiteral("yMMMMd"), _selected));
}

void MyCalendar::openYearPicker() {
    QStringList years;
    for (const QDate& m : _months) {
        const QString y = QString::number(m.year());
        if (!years.contains(y))
            years.append(y);
    }
    async::fireAndForget(
        pick(this, years, static_cast<int>(years.indexOf(QString::number(_focus.year()))), true));
}

// Lists the months of the focus year, not of the page on view. The last year of the range ends
// early, so its list can be shorter than twelve.
void MyCalendar::openMonthPicker() {
    QStringList names;
    int focus = -1;
    for (const QDate& m : _months) {
        if (m.year() != _focus.year())
            continue;
        if (m.month() == _focus.month())
            focus = static_cast<int>(names.size());
        names.append(formatted(QStringLiteral("MMM"), m));
    }
    async::fireAndForget(pick(this, names, focus, false));
}

MyCalendar::Layout MyCalendar::layout() const {
    const ThemeTokens& t = Themes::tokens();
    Layout l;
    // Uses the full open height even during the animation, so the rows keep their size and are
    // uncovered rather than squeezed.
    const int full = static_cast<int>(openHeight(width(), window() ? window()->size() : size()));
    const int header = t.scaled(30);
    const int labels = t.scaled(24);
    const QDate month = _months.value(_page);
    const QString name = formatted(QStringLiteral("MMMM"), month);
    const QFontMetrics fm(t.text(15));
    const int nameWidth = fm.horizontalAdvance(name) + t.space.s;
    const int yearWidth = fm.horizontalAdvance(QStringLiteral(" 0000")) + t.space.s;
    const int left = (width() - nameWidth - yearWidth) / 2;
    l.monthName = QRect(left, 0, nameWidth, header);
    l.year = QRect(left + nameWidth, 0, yearWidth, header);
    l.labels = QRect(0, header, width(), labels);
    l.grid = QRect(0, header + labels, width(), std::max(0, full - header - labels));
    l.cellWidth = width() / 7;
    // Six rows, because a 31-day month that starts on a Sunday fills 6 + 31 = 37 cells. The lower
    // limit of 1 keeps the division in dayAt valid when the widget is very small.
    l.cellHeight = std::max(1, std::min(l.grid.height() / 6, static_cast<int>(l.cellWidth / 1.5)));
    return l;
}

QRect MyCalendar::cellRect(const Layout& l, int cell) const {
    return QRect(l.grid.left() + (cell % 7) * l.cellWidth, l.grid.top() + (cell / 7) * l.cellHeight,
                 l.cellWidth, l.cellHeight);
}

std::optional<QDate> MyCalendar::dayAt(const QPoint& at) const {
    const Layout l = layout();
    if (!l.grid.contains(at) || l.cellWidth <= 0)
        return std::nullopt;
    const int cell =
        (at.y() - l.grid.top()) / l.cellHeight * 7 + (at.x() - l.grid.left()) / l.cellWidth;
    const QDate month = _months.value(_page);
    // Takes off the blank cells before the 1st. In a month starting on Wednesday two cells are
    // blank, so cell 2 is day 1, while cell 1 gives 0 and is no day.
    const int day = cell - (month.dayOfWeek() - 1) + 1;
    if (day < 1 || day > month.daysInMonth())
        return std::nullopt;
    return QDate(month.year(), month.month(), day);
}

void MyCalendar::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), faded(_options.backgroundColor, 0.5));
    const Layout l = layout();
    const QDate month = _months.value(_page);
    p.setPen(_options.color);
    p.setFont(t.text(15));
    p.drawText(l.monthName, Qt::AlignRight | Qt::AlignVCenter,
               formatted(QStringLiteral("MMMM"), month));
    p.drawText(l.year, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral(" ") + QString::number(month.year()));
    p.setFont(t.text(14));
    for (int i = 0; i < 7; ++i)
        p.drawText(QRect(i * l.cellWidth, l.labels.top(), l.cellWidth, l.labels.height()),
                   Qt::AlignCenter, _weekdayLabels.value(i));
    // The same blank-cell count as in dayAt; the two must change together or clicks would pick the
    // wrong day.
    const int offset = month.dayOfWeek() - 1;
    const QString dayLocale = languagePreference();
    const SkeletonDateFormat dayFormat(QStringLiteral("d"), dayLocale);
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        const QRect cell = cellRect(l, offset + day - 1);
        const QDate date(month.year(), month.month(), day);
        const bool selected = date == _selected;
        const int side = std::min(cell.width(), cell.height()) - 4;
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(_options.color);
            p.drawEllipse(
                QRect(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side));
        }
        // On the filled circle the number and dot switch to the background colour, as they would
        // vanish in the circle's own colour.
        const QColor ink = selected ? _options.backgroundColor : _options.color;
        p.setPen(ink);
        p.drawText(cell.adjusted(0, 0, 0, -6), Qt::AlignCenter,
                   dayFormat.format(localMidnight(date)));
        // Runs for each day of the month on every paint, so markerCount has to be quick.
        if (_options.markerCount && _options.markerCount(localMidnight(date)) > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(QPointF(cell.center().x(), cell.center().y() + side / 2.0 - 6), 2, 2);
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(_options.color, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The counts are dropped here and paintEvent asks for them again, so this helps only if
// markerCount remembers its answers.
void MyCalendar::prepare() {
    if (!_options.markerCount || _page < 0 || _page >= _months.size())
        return;
    const QDate month = _months.at(_page);
    for (int day = 1; day <= month.daysInMonth(); ++day)
        _options.markerCount(localMidnight(QDate(month.year(), month.month(), day)));
}

void MyCalendar::mousePressEvent(QMouseEvent* event) {
    _pressAt = event->position().toPoint();
}

void MyCalendar::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int dx = at.x() - _pressAt.x();
    // Tested before the click targets, so a drag ending on a day does not select it. Moving left
    // by 41 pixels turns to the next month; 40 or less still counts as a click.
    if (std::abs(dx) > 40) {  // a swipe turns one whole page
        setPage(_page + (dx < 0 ? 1 : -1));
        return;
    }
    const Layout l = layout();
    if (l.monthName.contains(at)) {
        openMonthPicker();
    } else if (l.year.contains(at)) {
        openYearPicker();
    } else if (const std::optional<QDate> day = dayAt(at)) {
        selectDay(*day);
    }
}

void MyCalendar::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Only a mainly sideways turn changes the page. A vertical one goes to QWidget, which ignores
    // it, so that a surrounding scroll area can use it.
    if (std::abs(delta.x()) > std::abs(delta.y()) && delta.x() != 0) {
        setPage(_page + (delta.x() < 0 ? 1 : -1));
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void MyCalendar::keyPressEvent(QKeyEvent* event) {
    int days = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            days = -1;
            break;
        case Qt::Key_Right:
            days = 1;
            break;
        case Qt::Key_Up:
            days = -7;
            break;
        case Qt::Key_Down:
            days = 7;
            break;
        case Qt::Key_PageUp:
            setPage(_page - 1);
            return;
        case Qt::Key_PageDown:
            setPage(_page + 1);
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    const QDate next = _selected.addDays(days);
    const int page = static_cast<int>(_months.indexOf(QDate(next.year(), next.month(), 1)));
    // A step that would leave the range is refused, and the selection stays where it is.
    if (page < 0)
        return;
    // Set directly, since selectDay announces and repaints anyway. Down from 31 January selects 7
    // February and turns the page with it; the pickers' focus month stays.
    _page = page;
    selectDay(next);
}

}  // namespace brevola
