#pragma once
// The undo window of deletions: a record that left its notifier's state waits here for five
// seconds before its rows are deleted. Each pending deletion ends once, either undone (the
// record goes back, nothing is written) or committed (the notifier's hard delete runs); the
// first path to come removes the entry and every later one finds nothing.

#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "view_models/notifiers/await_all.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace brevola {

// A copy of the list with the item at index, clamped into 0 .. size (-1 goes to the front).
template <class T>
QList<T> reinsert(QList<T> list, T item, qsizetype index) {
    list.insert(std::clamp<qsizetype>(index, 0, list.size()), std::move(item));
    return list;
}

template <class T>
class PendingDeletes {
public:
    using Commit = std::function<QCoro::Task<void>()>;
    struct Undone {
        qsizetype index;
        T item;
    };
    static constexpr std::chrono::milliseconds kWindow{5000};

    // The timers run on the scheduler with the owner as their context.
    explicit PendingDeletes(QObject* owner, std::chrono::milliseconds window = kWindow)
        : _owner(owner), _window(window) {}
    PendingDeletes(const PendingDeletes&) = delete;
    PendingDeletes& operator=(const PendingDeletes&) = delete;
    ~PendingDeletes() {
        for (const Entry& e : _entries) Scheduler::current().cancel(e.timer);
    }

    // Replaces an entry of the same id (whose commit is dropped, not run).
    void schedule(qint64 id, T item, qsizetype index, Commit commit) {
        if (auto old = take(id))
            Scheduler::current().cancel(old->timer);
        Entry entry{id, std::move(item), index, std::move(commit), {}};
        entry.timer = Scheduler::current().callLater(_window, _owner, [this, id] {
            if (auto due = take(id))
                start(std::move(due->commit));
        });
        _entries.push_back(std::move(entry));
    }

    // Starts the commit of id without waiting for it; nothing when id is not pending.
    void commit(qint64 id) {
        if (auto e = take(id)) {
            Scheduler::current().cancel(e->timer);
            start(std::move(e->commit));
        }
    }

    std::optional<Undone> undo(qint64 id) {
        auto e = take(id);
        if (!e)
            return std::nullopt;
        Scheduler::current().cancel(e->timer);
        return Undone{e->index, std::move(e->item)};
    }

    bool contains(qint64 id) const { return find(id) != _entries.end(); }
    bool isEmpty() const { return _entries.empty(); }

    // Commits everything pending at once and completes when every commit has ended; fails
    // with the first failure, after all of them have ended.
    QCoro::Task<void> flushAll() {
        std::vector<Entry> entries = std::exchange(_entries, {});
        for (const Entry& e : entries) Scheduler::current().cancel(e.timer);
        std::vector<QCoro::Task<void>> running;
        running.reserve(entries.size());
        for (Entry& e : entries) running.push_back(e.commit());  // tasks start at once
        auto all = awaitAll(std::move(running));
        co_await std::move(all);
    }

    // The commits of everything pending, started without waiting (the owner's disposal).
    void commitAllDetached() {
        std::vector<Entry> entries = std::exchange(_entries, {});
        for (Entry& e : entries) {
            Scheduler::current().cancel(e.timer);
            start(std::move(e.commit));
        }
    }

private:
    struct Entry {
        qint64 id;
        T item;
        qsizetype index;
        Commit commit;
        Scheduler::Id timer;
    };

    // Not awaited: a failure is an uncaught asynchronous error for the error hooks.
    static void start(Commit commit) { async::fireAndForget(commit()); }

    typename std::vector<Entry>::const_iterator find(qint64 id) const {
        return std::find_if(_entries.begin(), _entries.end(),
                            [id](const Entry& e) { return e.id == id; });
    }
    std::optional<Entry> take(qint64 id) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == _entries.end())
            return std::nullopt;
        Entry e = std::move(*it);
        _entries.erase(it);
        return e;
    }

    QPointer<QObject> _owner;
    std::chrono::milliseconds _window;
    std::vector<Entry> _entries;  // in the order they were scheduled
};

}  // namespace brevola
