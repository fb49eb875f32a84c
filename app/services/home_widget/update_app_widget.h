#pragma once
// The home-screen view of the tasks, which the desktop does not have: refreshes are only
// debounced (a burst of writes gives one refresh) and the refresh itself does nothing.

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QSet>

#include <functional>

#include <optional>

namespace brevola {

class UpdateAppWidget {
public:
    static constexpr int kDebounceMs = 300;

    // Returns at once; starts the 300 ms refresh timer unless one is pending.
    static void updateWidget();
    static bool isRefreshPending();
    // How many refreshes ran (they do nothing here; the count shows the debounce).
    static int refreshCount();

private:
    static void _refreshNow();
};

class IosWidgetSync {
public:
    // The task row ids whose day state a home-screen view toggled: none on the desktop.
    static QCoro::Task<QSet<qint64>> applyHeatmapToggles();
};

struct ScheduleRequest {
    QDate date;
    int sequence = 0;
    friend bool operator==(const ScheduleRequest&, const ScheduleRequest&) = default;
};

// An outside request to open the schedule tab at a date; nothing places one on the desktop,
// so its listeners stay idle.
class WidgetNavigation : public QObject {
    Q_OBJECT
public:
    static WidgetNavigation& instance();

    std::optional<ScheduleRequest> schedule() const { return _schedule; }
    void setSchedule(std::optional<ScheduleRequest> request);
    // The sequence number of the last request the home frame applied; -1 at start.
    int consumedByHome = -1;

Q_SIGNALS:
    void scheduleChanged();

private:
    std::optional<ScheduleRequest> _schedule;
};

// The feedback of a task ticked done: a light haptic impact and the system click sound, both
// requested without waiting. The desktop has neither; a host may install a player.
class CompletionFeedback {
public:
    static void play();
    static void setPlayer(std::function<void()> player);
};

}  // namespace brevola
