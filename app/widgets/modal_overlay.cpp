/*
 * Covers a window with a scrim and one card, and reports its end once through closed(). open()
 * places and shows the overlay, and an event filter on the window keeps it at the window's size.
 * Scrim presses and Escape go to close(), which hides it, emits closed() and schedules the
 * deletion; _closed stops a second report.
 */
#include "widgets/modal_overlay.h"

#include "themes/themes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace brevola {

ModalOverlay::ModalOverlay(QWidget* window, Placement placement)
    : QWidget(window), _card(new QWidget(this)), _placement(placement) {
    setFocusPolicy(Qt::StrongFocus);
    _card->setObjectName(QStringLiteral("modalCard"));
    if (window) {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
    setAccessibleName(QString());
}

ModalOverlay::~ModalOverlay() {
    // An overlay destroyed before close(), for example along with its window, still reports its
    // end, as dismissed.
    if (!_closed) {
        _closed = true;
        Q_EMIT closed(true);
    }
}

void ModalOverlay::open() {
    placeCard();
    show();
    raise();
    // A card without focusable controls leaves the focus to the overlay itself, so that Escape
    // still reaches keyPressEvent().
    if (!focusNextPrevChild(true))
        setFocus();
}

void ModalOverlay::close(bool dismissed) {
    if (_closed)
        return;
    // Set before the signal, so a slot that calls close() again returns at once.
    _closed = true;
    hide();
    Q_EMIT closed(dismissed);
    deleteLater();
}

void ModalOverlay::placeCard() {
    const QSize hint = _card->sizeHint();
    if (_placement == Placement::bottom) {
        const int h = std::min(hint.height(), height());
        _card->setGeometry(0, height() - h, width(), h);
        return;
    }
    const int w = std::min(hint.width(), width());
    const int h =
        std::min(_card->hasHeightForWidth() ? _card->heightForWidth(w) : hint.height(), height());
    _card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Themes::tokens().scrim);
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    // Presses that the card's widgets ignore bubble up to here and must not count as scrim
    // presses.
    if (_card->geometry().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    close(true);
}

void ModalOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    // A child widget doesn't follow its parent's size by itself.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    return QWidget::eventFilter(watched, event);
}

bool ModalOverlay::focusNextPrevChild(bool next) {
    QList<QWidget*> chain;
    for (auto* w : _card->findChildren<QWidget*>()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    if (chain.isEmpty())
        return false;
    const qsizetype at = chain.indexOf(focusWidget());
    qsizetype to = 0;
    // Adding size - 1 steps back without going negative: with 3 controls, back from 0 gives (0 +
    // 2) % 3 = 2.
    if (at < 0)
        to = next ? 0 : chain.size() - 1;
    else
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace brevola
