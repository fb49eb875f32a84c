/*
 * Collapses bursts of widget updates into one delayed refresh, which only counts itself, and holds
 * navigation requests and a feedback callback for the process. The timer id and count live in one
 * function-local static that updateWidget, its timer callback and the two query methods share.
 */
#include "services/home_widget/update_app_widget.h"

#include "base/scheduler.h"

#include <chrono>
#include <functional>

namespace brevola {

namespace {
struct RefreshState {
    Scheduler::Id pending = 0;
    int refreshes = 0;
};
RefreshState& refreshState() {
    static RefreshState state;
    return state;
}
std::function<void()>& feedbackPlayer() {
    static std::function<void()> player;
    return player;
}
}  // namespace

void UpdateAppWidget::updateWidget() {
    RefreshState& s = refreshState();
    if (s.pending != 0) {
        return;
    }
    // Later calls do not extend the delay: calls at 0, 100 and 250 ms give one refresh at about
    // 300 ms.
    s.pending = Scheduler::current().callLater(std::chrono::milliseconds(kDebounceMs), nullptr, [] {
        // Cleared before the refresh, so an update requested during it would start a new timer
        // instead of being dropped.
        refreshState().pending = 0;
        _refreshNow();
    });
}

bool UpdateAppWidget::isRefreshPending() {
    return refreshState().pending != 0;
}

int UpdateAppWidget::refreshCount() {
    return refreshState().refreshes;
}

void UpdateAppWidget::_refreshNow() {
    ++refreshState().refreshes;
}

QCoro::Task<QSet<qint64>> IosWidgetSync::applyHeatmapToggles() {
    co_return QSet<qint64>{};
}

WidgetNavigation& WidgetNavigation::instance() {
    static WidgetNavigation navigation;
    return navigation;
}

void WidgetNavigation::setSchedule(std::optional<ScheduleRequest> request) {
    // Date and sequence are both compared, so asking for the same date again signals only with a
    // new sequence number.
    if (request == _schedule) {
        return;
    }
    _schedule = request;
    Q_EMIT scheduleChanged();
}

void CompletionFeedback::play() {
    if (const auto& player = feedbackPlayer()) {
        try {
            player();
        } catch (...) {
            // Feedback has no failure path of its own.
        }
    }
}

void CompletionFeedback::setPlayer(std::function<void()> player) {
    feedbackPlayer() = std::move(player);
}

}  // namespace brevola
