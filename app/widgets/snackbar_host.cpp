#include "widgets/snackbar_host.h"

#include "widgets/accessibility/accessible_controls.h"
#include "widgets/snackbar_card.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace brevola {

SnackbarHost::SnackbarHost(QWidget* surface) : QObject(surface), _surface(surface) {
    _timer.setSingleShot(true);
    connect(&_timer, &Timer::timeout, this, [this] { hideCurrentSnackBar(CloseReason::timeout); });
    surface->installEventFilter(this);
}

SnackbarHost::~SnackbarHost() {
    hideCurrentSnackBar(CloseReason::removed);
}

void SnackbarHost::clearSnackBars() {
    hideCurrentSnackBar(CloseReason::hidden);
}

void SnackbarHost::hideCurrentSnackBar(CloseReason reason) {
    _timer.stop();
    SnackbarCard* card = _card.data();
    _card.clear();
    if (!card)
        return;
    auto onClosed = card->takeOnClosed();
    card->hide();
    card->deleteLater();
    if (onClosed) {
        // Later on the loop, so a callback that shows a new message never re-enters here.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(onClosed),
                                  Qt::QueuedConnection);
    }
    if (reason != CloseReason::removed)
        Q_EMIT closed(reason);
}

void SnackbarHost::showSnackBar(SnackbarCard* card, std::chrono::milliseconds duration) {
    hideCurrentSnackBar(CloseReason::hidden);
    if (!_surface) {
        delete card;
        return;
    }
    _card = card;
    card->setParent(_surface);
    // Only while this card is the one on screen: an action may have shown a newer message.
    connect(card, &SnackbarCard::actionPressed, this, [this, card] {
        if (_card == card)
            hideCurrentSnackBar(CloseReason::action);
    });
    connect(card, &SnackbarCard::swipedAway, this, [this, card] {
        if (_card == card)
            hideCurrentSnackBar(CloseReason::swipe);
    });
    place();
    card->show();
    card->raise();
    announce(card);  // a screen reader reads the new message out at once
    _timer.start(duration);
}

void SnackbarHost::place() {
    if (!_card || !_surface)
        return;
    constexpr int side = 16;
    constexpr int below = 12;
    const int width = std::max(0, _surface->width() - 2 * side);
    const int height = _card->heightForWidth(width);
    _card->setGeometry(side, _surface->height() - below - height, width, height);
}

bool SnackbarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _surface && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

}  // namespace brevola
