#pragma once
// A wheel that sets a day and a time of day together, in steps of one minute, with 24-hour
// or 12-hour time as the system's locale says. No earliest or latest instant is set.

#include <QDateTime>
#include <QWidget>

namespace brevola {

class WheelColumn;

class DateTimeWheel : public QWidget {
    Q_OBJECT
public:
    // How far the day column reaches either side of the start.
    static constexpr int kDayReach = 3650;

    explicit DateTimeWheel(QDateTime start, bool use24Hour, QWidget* parent = nullptr);

    // The shown instant, to the minute.
    QDateTime value() const;
    void setTextColour(const QColor& colour);
    bool uses24Hour() const { return _use24; }

    WheelColumn* dayColumn() const { return _day; }
    WheelColumn* hourColumn() const { return _hour; }
    WheelColumn* minuteColumn() const { return _minute; }
    WheelColumn* periodColumn() const { return _period; }  // null in 24-hour time

    // Whether the system's locale writes times with a 12-hour clock.
    static bool systemUses24Hour();

Q_SIGNALS:
    void valueChanged(const QDateTime& value);

private:
    QDate _startDay;
    bool _use24;
    WheelColumn* _day = nullptr;
    WheelColumn* _hour = nullptr;
    WheelColumn* _minute = nullptr;
    WheelColumn* _period = nullptr;
};

}  // namespace brevola
