#pragma once
// The base of every notifier: one object per kind of app-wide state, owning its value and
// all writes to it. Screens read state(), listen to changed() and call the notifier's
// operations; they never write the state themselves.
//
//     class CounterNotifier : public StateNotifier<int> {
//     public:
//         void increment() { setState(state() + 1); }
//     };
//     connect(&counter, &Notifier::changed, page, [page, &counter] { page->show(counter.state());
//     });

#include <QObject>

#include <utility>

namespace brevola {

class Notifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The state was replaced by a different one.
    void changed();
};

template <class State>
class StateNotifier : public Notifier {
public:
    explicit StateNotifier(State initial = State{}, QObject* parent = nullptr)
        : Notifier(parent), _state(std::move(initial)) {}

    // A copy: list states are Qt containers, so this costs a reference count.
    State state() const { return _state; }

protected:
    // Replaces the state; changed() fires only when the new state differs.
    void setState(State next) {
        if (next == _state) {
            return;
        }
        _state = std::move(next);
        Q_EMIT changed();
    }
    // Changes the stored state in place and reports it (for a change known to be one): a
    // list that nobody else holds is not copied first.
    template <class Edit>
    void editState(Edit edit) {
        edit(_state);
        Q_EMIT changed();
    }
    // The stored state, for reading without a copy inside the notifier.
    const State& current() const { return _state; }

private:
    State _state;
};

}  // namespace brevola
