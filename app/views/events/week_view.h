#pragma once
// The week strip: today's month and year over 30 day columns from Monday of this week, each
// listing its events as small cards in start-time order. A card opens the event sheet on a
// click, calls onDoubleTap on a double click and, held for 500 ms, is dragged to another
// column, where the drop calls onMove with that day at 00:00 (not on the column it came from
// nor on its own start day). From the keyboard: Enter opens, Delete is the double click,
// Alt+Left and Alt+Right drop it on the column before or after.

#include "base/date_time.h"
#include "models/events_model.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>

class QLabel;
class QHBoxLayout;

namespace brevola {

class AppScope;
class EventCard;

class WeekView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 150;
    static constexpr int kDragWidth = 140;
    static constexpr int kSundayGap = 58;
    static constexpr std::chrono::milliseconds kHoldToDrag{500};

    struct Options {
        AppScope* scope = nullptr;
        QColor color;
        QColor background;
        QString locale;
        QString daysRemainingLabel;
        std::function<void(EventsModel)> onDoubleTap;
        std::function<void(EventsModel, DateTime)> onMove;
    };

    explicit WeekView(Options options, QWidget* parent = nullptr);

    const QList<DateTime>& dates() const { return _dates; }
    QLabel* header() const { return _header; }
    QWidget* column(int index) const;
    QList<EventCard*> cardsIn(int index) const;
    // Whether a gap stands before the column.
    bool hasGapBefore(int index) const;
    // The column under a point of the screen, or -1.
    int columnAt(const QPoint& global) const;
    // The drop of an event dragged from the column `from` on the column `to`.
    void drop(const EventsModel& event, int from, int to);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    Options _options;
    QPointer<AppScope> _scope;
    QList<DateTime> _dates;
    QWidget* _content;
    QLabel* _header;
    QWidget* _strip = nullptr;
    QList<QWidget*> _columns;
    std::optional<qint64> _focusId;
    int _headerHeight = 0;
};

}  // namespace brevola
