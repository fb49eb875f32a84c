#pragma once
// The one-day agenda: a header with the selected day that opens the date picker, the day's
// all-day events under the all-day label, and 24 hour rows, each listing the timed events
// whose span touches that hour. It follows the app-wide event list; a card opens the event
// sheet, its delete button deletes the event after the confirmation.

#include "base/date_time.h"
#include "models/events_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brevola {

class AppScope;
class EventCard;

class DayView : public QScrollArea {
    Q_OBJECT
public:
    struct Options {
        AppScope* scope = nullptr;
        QColor color;
        QString locale;
        QString daysRemainingLabel;
        QString allDayLabel;
        std::optional<DateTime> initialDate;
    };

    explicit DayView(Options options, QWidget* parent = nullptr);

    // The platform's 24-hour setting, read at every build (tests put their own).
    static std::function<bool()> setUses24HourClock(std::function<bool()> reader);

    DateTime selectedDay() const { return _day; }
    void setSelectedDay(const DateTime& day);
    QPushButton* header() const { return _header; }
    QStringList hourLabels() const { return _labels; }
    QList<EventCard*> allDayCards() const;
    QList<EventCard*> cardsInHour(int hour) const;
    bool hasAllDayHeading() const;
    void openDatePicker();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QCoro::Task<void> confirmDelete(EventsModel event);

    Options _options;
    QPointer<AppScope> _scope;
    DateTime _day;
    QStringList _labels;
    QWidget* _content;
    QVBoxLayout* _column;
    QPushButton* _header;
    QWidget* _body = nullptr;
};

}  // namespace brevola
