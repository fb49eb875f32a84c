#pragma once
// The month list: the month grids from a year back to a year ahead, opened at this month.
// Each day cell shows its number and the icons of its events; today is filled with the
// primary colour. A click on a day (or Enter on the focused day; the arrow keys move the
// focus) opens the day calendar of that day in a sheet. Wider than 1000 the months stand in
// two columns; below 380 they are drawn smaller.

#include "base/date_time.h"

#include <QPointer>
#include <QScrollArea>

class QGridLayout;

namespace brevola {

class AppScope;

// One month: its title, the weekday labels from Monday and the grid of days.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    MonthGrid(DateTime first, AppScope* scope, QColor ink, QColor background, QString locale,
              QWidget* parent = nullptr);

    DateTime first() const { return _first; }
    int blankCells() const;
    void setCompact(bool compact, int dayPx);
    // The day at a point of the grid, or none.
    std::optional<DateTime> dayAt(const QPoint& at) const;
    QRect cellRect(int day) const;  // day of the month, 1-based
    int focusedDay() const { return _focused; }
    void setFocusedDay(int day);
    // The event type icons of a day, in list order.
    QStringList iconsOf(int day) const;

    std::function<void(DateTime)> onDay;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int titleHeight() const;
    int weekdayHeight() const;

    DateTime _first;
    QPointer<AppScope> _scope;
    QColor _ink;
    QColor _background;
    QString _locale;
    bool _compact = false;
    int _dayPx = 14;
    int _focused = 1;
};

class MonthView : public QScrollArea {
    Q_OBJECT
public:
    struct Options {
        AppScope* scope = nullptr;
        QColor color;
        QColor background;
        QString locale;
        QString daysRemainingLabel;
        QString allDayLabel;
    };

    explicit MonthView(Options options, QWidget* parent = nullptr);

    const QList<DateTime>& months() const { return _months; }
    int initialSection() const { return _initial; }
    MonthGrid* grid(int index) const { return _grids.value(index); }
    int columns() const { return _columnCount; }
    bool compact() const { return _compact; }
    // Opens the day calendar of the day in a sheet.
    void openDay(const DateTime& day);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut(int width);

    Options _options;
    QList<DateTime> _days;
    QList<DateTime> _months;
    int _initial = 0;
    QWidget* _content;
    QGridLayout* _grid;
    QList<MonthGrid*> _grids;
    int _columnCount = 0;
    bool _compact = false;
    bool _opened = false;
};

}  // namespace brevola
