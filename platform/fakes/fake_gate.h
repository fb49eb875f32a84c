#pragma once
// Holds fake platform calls open until the test releases them, to test what happens while a
// dialog is on screen.

#include <QCoro/QCoroSignal>
#include <QObject>

namespace brevola::fakes {

class FakeGate : public QObject {
    Q_OBJECT
public:
    bool holding = false;  // while true, calls wait for release()
    int waiting = 0;       // calls waiting now

    // Completes at once unless holding; then at the next release().
    QCoro::Task<void> pass() {
        if (!holding)
            co_return;
        ++waiting;
        auto released = qCoro(this, &FakeGate::released);
        co_await std::move(released);
        --waiting;
    }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();
};

}  // namespace brevola::fakes
