#pragma once
// The snackbar area of the application: it floats one card over its surface (16 from the
// sides, 12 above the bottom), hides it when its time is up, and replaces it at once when a
// new one comes.

#include "widgets/snackbar_card.h"

#include <QObject>
#include <QPointer>
#include "base/scheduler.h"

#include <chrono>

namespace brevola {

class SnackbarHost : public QObject {
    Q_OBJECT
public:
    enum class CloseReason { timeout, swipe, action, hidden, removed };

    explicit SnackbarHost(QWidget* surface);
    ~SnackbarHost() override;

    // Hides the card on screen (its close callback runs); nothing waits behind it.
    void clearSnackBars();
    void hideCurrentSnackBar(CloseReason reason = CloseReason::hidden);
    void showSnackBar(SnackbarCard* card, std::chrono::milliseconds duration);
    SnackbarCard* current() const { return _card.data(); }
    // How long the card on screen stays in all.
    int shownDurationMs() const { return static_cast<int>(_timer.interval().count()); }

Q_SIGNALS:
    void closed(brevola::SnackbarHost::CloseReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<QWidget> _surface;
    QPointer<SnackbarCard> _card;
    Timer _timer;
};

}  // namespace brevola
