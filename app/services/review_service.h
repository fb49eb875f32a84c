#pragma once
// Decides when to ask the user for a review of the app and asks through the platform's in-app
// review request. It counts saves and completions, remembers the days the app was used, and
// asks only at good moments (see _maybePrompt). Counters and times live in the preferences.

#include "models/task_model.h"
#include "models/task_stats_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class InAppReview;
class SharedPreferencesService;

enum class ReviewMoment { saved, reminder, allDoneToday, streak, listDone, completed };
QString reviewMomentName(ReviewMoment moment);  // "saved", "allDoneToday", ...

// Follows the route on top of the navigator. The navigator tells it every change of its top
// route (a push, a pop, a removal or a replacement); the review service only asks whether the
// top one is a pop-up (menu, drop-down, dialog, bottom sheet or another modal pop-up).
class ReviewRouteObserver {
public:
    enum class RouteKind { page, popup };

    void didChangeTop(RouteKind kind, QString name = {}) {
        _top = kind;
        _topName = std::move(name);
    }
    bool topIsPopup() const { return _top == RouteKind::popup; }
    QString topName() const { return _topName; }

private:
    RouteKind _top = RouteKind::page;
    QString _topName;
};

class ReviewService : public std::enable_shared_from_this<ReviewService> {
public:
    struct Options {
        std::function<std::shared_ptr<SharedPreferencesService>()> prefs{};  // none: sharedPrefs()
        std::function<std::shared_ptr<InAppReview>()> review{};              // none: no review
        // Whether the application is in the foreground (resumed); none: it is.
        std::function<bool()> isResumed{};
        // The tasks notifier's list while the UI runs; none without one.
        std::function<std::optional<QList<TaskModel>>()> currentTasks{};
        // The per-day rows of a task; none: TaskStatsDatabase.
        std::function<QCoro::Task<QList<TaskStatsModel>>(TaskModel)> taskStats{};
        // The analytics review event ("moment" with "reason", or with "platform").
        std::function<void(QVariantMap)> logReviewEvent{};
        std::chrono::milliseconds pause = std::chrono::milliseconds(1500);
    };

    explicit ReviewService(Options options);

    static ReviewService& instance();
    static std::shared_ptr<ReviewService> sharedInstance();
    static std::shared_ptr<ReviewService> setInstance(std::shared_ptr<ReviewService> service);

    QCoro::Task<void> recordActiveDay();
    // The counting is awaited; a prompt it leads to is decided on its own afterwards.
    QCoro::Task<void> onSaved(int count = 1);
    QCoro::Task<void> onTaskCompleted(TaskModel task);
    QCoro::Task<void> onListItemCompleted(bool listAllDone);
    QCoro::Task<void> countCompletionOnly();
    QCoro::Task<void> noteFailure();
    QCoro::Task<void> noteReminderOpened();

    // The observer the application root installs on its navigator: a new one whenever the
    // build key (the theme version keying the application) differs from the last one.
    std::shared_ptr<ReviewRouteObserver> routeObserverFor(int buildKey);

    bool isBusy() const { return _busy; }

private:
    enum class Kind { saved, task, list };
    struct Request {
        Kind kind = Kind::saved;
        TaskModel task;
        int completions = 0;
        bool listAllDone = false;
    };

    SharedPreferencesService& prefs() const;
    qint64 nowMs() const;
    bool engaged() const;
    bool inCooldown() const;
    std::optional<QString> blockReason() const;
    QCoro::Task<qint64> countCompletion();
    void maybePrompt(Request request);
    QCoro::Task<void> prompt(Request request);
    QCoro::Task<std::optional<ReviewMoment>> momentOf(Request request);
    QCoro::Task<std::optional<ReviewMoment>> classifyTask(TaskModel task, int n);
    bool allDoneToday() const;
    QCoro::Task<bool> onStreak(TaskModel task);
    void log(QVariantMap params) const;

    Options _options;
    bool _busy = false;
    std::shared_ptr<ReviewRouteObserver> _observer;
    std::optional<int> _observerKey;
};

}  // namespace brevola
