#pragma once
// The producer side of a future that a worker fills: a result or an exception, then the end.
//
// Why not QPromise: its destructor ends the future again (cancelled) whenever the shared
// state no longer reads "finished", and QFuture::takeResult resets that state. A consumer that
// took the result while the worker still held the promise would then see a second "finished"
// from its watcher, which resumes an awaiting coroutine a second time, after its frame was
// freed. This one remembers by itself whether it reported the end, so a dropped, unrun job
// still ends its future (cancelled) and a finished one is never ended twice.

#include <QFuture>
#include <QFutureInterface>

#include <exception>
#include <type_traits>
#include <utility>

namespace brevola::async {

template <class T>
class WorkPromise {
public:
    WorkPromise() { _state.reportStarted(); }
    ~WorkPromise() {
        if (!_ended)
            _state.cancelAndFinish();
    }
    WorkPromise(const WorkPromise&) = delete;
    WorkPromise& operator=(const WorkPromise&) = delete;

    QFuture<T> future() { return _state.future(); }

    template <class U = T>
    requires(!std::is_void_v<U>) void addResult(U value) {
        _state.reportAndMoveResult(std::move(value));
    }
    void setException(std::exception_ptr error) { _state.reportException(error); }
    // Ends the future; later calls do nothing.
    void finish() {
        if (std::exchange(_ended, true))
            return;
        _state.reportFinished();
    }

private:
    QFutureInterface<T> _state;
    bool _ended = false;
};

}  // namespace brevola::async
