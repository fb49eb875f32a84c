#pragma once
// The collapsible month calendar of the schedule tab: pages from January of last year to the
// present month nine years ahead, the selected day filled, a dot under days with tasks, and
// year and month pickers. The list decides when it is open, which day it opens on and the
// marks; the calendar keeps its selection and page. Keyboard: the arrows move the selected
// day, Page Up and Page Down turn the month.

#include "base/date_time.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace brevola {

class ScheduledAnimation;

class MyCalendar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool expanded = true;
        QColor color;
        QColor textColor;
        QColor backgroundColor;
        std::function<void(const DateTime&)> onDaySelected;
        std::function<int(const DateTime&)> markerCount;
        std::optional<DateTime> initialDay;
    };

    explicit MyCalendar(Options options, QWidget* parent = nullptr);

    // The first day of each month of the range, in order.
    static QList<QDate> getMonths(const QDate& today);
    // The short weekday names of Monday 2 to Sunday 8 January 2023.
    static QStringList getLocalizedDayLabels(const QString& locale);
    // The open height for a width, in a window of that size.
    static int openHeight(int availableWidth, QSize window);

    void setExpanded(bool expanded);
    bool expanded() const { return _options.expanded; }
    void setColours(QColor color, QColor textColor, QColor background);
    void refreshMarks() { update(); }
    // Counts the marks of the month on view ahead of its first paint.
    void prepare();

    int page() const { return _page; }
    // Shows a page (a swipe, the wheel, PageUp/PageDown); the focus month stays.
    void setPage(int page);
    // A month chosen in a picker: it becomes the focus month, and its page is shown.
    void focusAndShow(int page);
    QDate selectedDay() const { return _selected; }
    QDate focusMonth() const { return _focus; }
    const QList<QDate>& months() const { return _months; }

    void selectDay(const QDate& day);
    void openYearPicker();
    void openMonthPicker();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        QRect monthName;
        QRect year;
        QRect labels;
        QRect grid;
        int cellWidth = 0;
        int cellHeight = 0;
    };
    Layout layout() const;
    QRect cellRect(const Layout& l, int cell) const;
    std::optional<QDate> dayAt(const QPoint& at) const;
    void updateHeight();
    void announce();

    Options _options;
    QList<QDate> _months;
    QStringList _weekdayLabels;
    QDate _selected;
    QDate _focus;
    int _page = 0;
    ScheduledAnimation* _openness;
    QPoint _pressAt;
};

}  // namespace brevola
