/*
 * Builds a row of three or four spin columns and turns their positions back into one QDateTime.
 * The day column holds an offset in days from the start date, not a date, so value() adds it to
 * _startDay. The constructor sets each column before connecting it, so valueChanged is emitted
 * only for later changes, with all columns read afresh.
 */
#include "widgets/date_time_wheel.h"

#include "widgets/control_names.h"
#include "widgets/wheel_column.h"

#include <QHBoxLayout>
#include <QLocale>

namespace brevola {

// Looks for an "a" of either case in the short time pattern, where Qt writes the AM/PM marker:
// "h:mm AP" gives false, "HH:mm" gives true.
bool DateTimeWheel::systemUses24Hour() {
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    return !format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

DateTimeWheel::DateTimeWheel(QDateTime start, bool use24Hour, QWidget* parent)
    : QWidget(parent), _startDay(start.date()), _use24(use24Hour) {
    setObjectName(QStringLiteral("dateTimeWheel"));
    const QLocale locale;
    const QDate startDay = _startDay;
    _day = new WheelColumn(
        controlNames::day(), -kDayReach, kDayReach, false, [startDay, locale](int offset) {
            return locale.toString(startDay.addDays(offset), QStringLiteral("ddd d MMM"));
        });
    _day->setValue(0);
    const int hour = start.time().hour();
    if (_use24) {
        _hour = new WheelColumn(controlNames::hour(), 0, 23, true, [](int h) {
            return QString::number(h).rightJustified(2, QLatin1Char('0'));
        });
        _hour->setValue(hour);
    } else {
        _hour = new WheelColumn(controlNames::hour(), 1, 12, true,
                                [](int h) { return QString::number(h); });
        // A 12-hour face has no 0, so hours 0 and 12 both show as 12 and only the period column
        // tells them apart; 13 becomes 1 with period 1.
        _hour->setValue(hour % 12 == 0 ? 12 : hour % 12);
        _period = new WheelColumn(controlNames::dayPeriod(), 0, 1, false, [locale](int v) {
            return v == 0 ? locale.amText() : locale.pmText();
        });
        _period->setValue(hour >= 12 ? 1 : 0);
    }
    _minute = new WheelColumn(controlNames::minute(), 0, 59, true, [](int m) {
        return QString::number(m).rightJustified(2, QLatin1Char('0'));
    });
    _minute->setValue(start.time().minute());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    row->addWidget(_day, 3);
    row->addWidget(_hour, 1);
    row->addWidget(_minute, 1);
    if (_period)
        row->addWidget(_period, 1);
    for (WheelColumn* c : {_day, _hour, _minute, _period}) {
        if (c)
            connect(c, &QSpinBox::valueChanged, this, [this] { Q_EMIT valueChanged(value()); });
    }
}

// Undoes the 12-hour split: 12 % 12 is 0, so 12 with period 0 gives hour 0 and with period 1 gives
// hour 12. The seconds of the start time are not kept.
QDateTime DateTimeWheel::value() const {
    int hour = _hour->value();
    if (!_use24)
        hour = hour % 12 + (_period->value() == 1 ? 12 : 0);
    return QDateTime(_startDay.addDays(_day->value()), QTime(hour, _minute->value()));
}

void DateTimeWheel::setTextColour(const QColor& colour) {
    for (WheelColumn* c : {_day, _hour, _minute, _period}) {
        if (c)
            c->setTextColour(colour);
    }
}

}  // namespace brevola
