/*
 * Lays a scrim over the page and slides a drawer in and out on it, with one animation value
 * driving both the drawer's position and the scrim's opacity. open() obtains the drawer and runs
 * the animation forward; close() merely reverses it, and the drawer is dropped once the animation
 * reports that it is dismissed. Between those two moments _closing is set, so isOpen() is already
 * false while the drawer still exists. An application-wide filter recognises the opening drag, and
 * a second filter on the page keeps the host at the page's size.
 */
#include "views/drawer/drawer_host.h"

#include "views/drawer/home_drawer.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace brevola {

// Watches the presses anywhere on the page (its lists and controls included) for a drag that
// starts near the left edge and goes right more than it goes up or down.
class DrawerHost::EdgeDrag : public QObject {
public:
    // A filter on the application sees every event of the program, so eventFilter() first turns
    // away all but three mouse types.
    explicit EdgeDrag(DrawerHost* host) : QObject(host), _host(host) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        QWidget* page = _host->parentWidget();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !page || !page->isVisible() ||
            (widget != page && !page->isAncestorOf(widget)))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The event's own position is relative to whichever child received it, so it is mapped to
        // the page through global coordinates.
        const QPoint at = page->mapFromGlobal(mouse->globalPosition().toPoint());
        switch (type) {
            case QEvent::MouseButtonPress:
                _press.reset();
                if (mouse->button() == Qt::LeftButton && !_host->isOpen() && at.x() >= 0 &&
                    at.x() < kEdgeDragWidth)
                    _press = at;
                return false;
            case QEvent::MouseMove: {
                if (!_press)
                    return false;
                const QPoint moved = at - *_press;
                // With a start distance of 10, a move of (30, 12) opens the drawer, as 30 > 20 and
                // 30 > 24. A move of (30, 15) doesn't, but the press is kept and later moves are
                // measured from the same point.
                if (moved.x() > QApplication::startDragDistance() * 2 &&
                    moved.x() > 2 * std::abs(moved.y())) {
                    _press.reset();
                    _opened = true;
                    _host->open();
                    return true;
                }
                return false;
            }
            default:
                _press.reset();
                if (_opened) {
                    _opened = false;
                    return true;  // the drag opened the drawer: the release is not a click
                }
                return false;
        }
    }

private:
    DrawerHost* _host;
    std::optional<QPoint> _press;
    bool _opened = false;
};

// The page must not be null. makeDrawer has to return a new drawer, which the host then owns as
// its parent.
DrawerHost::DrawerHost(std::function<HomeDrawer*()> makeDrawer, QWidget* page)
    : QWidget(page),
      _makeDrawer(std::move(makeDrawer)),
      _slide(new ScheduledAnimation(std::chrono::milliseconds(250), QEasingCurve::OutCubic, this)) {
    setObjectName(QStringLiteral("drawerHost"));
    hide();
    page->installEventFilter(this);
    new EdgeDrag(this);
    connect(_slide, &ScheduledAnimation::valueChanged, this, [this] {
        place();
        update();
    });
    connect(_slide, &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                // Reopening during the slide out clears _closing, so a later status can't remove a
                // drawer that is in use again.
                if (status != ScheduledAnimation::Status::dismissed || !_closing)
                    return;
                _closing = false;
                if (_drawer)
                    _drawer->deleteLater();
                // Deletion is deferred, so the QPointer would stay set for a while; clearing it
                // makes an open() in that time build a new drawer instead of reusing the old one.
                // It also precedes closed(), whose listeners may open again.
                _drawer = nullptr;
                hide();
                if (_focusBefore)
                    _focusBefore->setFocus(Qt::OtherFocusReason);
                Q_EMIT closed();
            });
}

void DrawerHost::open() {
    if (isOpen())
        return;
    _focusBefore = QApplication::focusWidget();
    // While a drawer is still sliding out it is reused, and the slide turns back from where it is.
    if (!_drawer) {
        _drawer = _makeDrawer();
        _drawer->setParent(this);
    }
    _closing = false;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // setParent() hides a widget, so the drawer needs its own show().
    _drawer->show();
    place();
    _slide->forward();
    // The first control of the drawer takes the keyboard.
    _drawer->setFocus();
    // The drawer itself isn't in the list of controls, so with the focus on it the search finds no
    // position and takes the first control.
    focusNextPrevChild(true);
}

void DrawerHost::close() {
    if (!_drawer || _closing)
        return;
    // Set before the reversal because the status handler ignores a dismissal without it.
    _closing = true;
    _slide->reverse();
}

void DrawerHost::place() {
    if (!_drawer)
        return;
    const int w = HomeDrawer::widthFor(width());
    // For a host 500 wide w is 400: value 0 gives x -400, just out of sight, 0.25 gives -300 and 1
    // gives 0.
    const int x = static_cast<int>(-w + w * _slide->value());
    _drawer->setGeometry(x, 0, w, height());
}

void DrawerHost::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(0.4 * 255 * _slide->value())));
}

void DrawerHost::mousePressEvent(QMouseEvent* event) {
    // Presses that no control of the drawer takes also come up to here, hence the test against its
    // rectangle.
    if (_drawer && !_drawer->geometry().contains(event->position().toPoint()))
        close();
}

void DrawerHost::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DrawerHost::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab stay among the drawer's controls.
    if (!_drawer)
        return QWidget::focusNextPrevChild(next);
    QList<QWidget*> chain;
    for (QWidget* w : _drawer->findChildren<QWidget*>()) {
        if (w->isVisibleTo(_drawer) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    if (chain.isEmpty())
        return false;
    // In the order of the tab chain.
    QList<QWidget*> ordered;
    QWidget* w = chain.first();
    // The focus chain is a ring through the whole window, so widgets outside the drawer are
    // stepped over, and the guard ends the walk after 500 steps.
    for (int guard = 0; guard < 500 && ordered.size() < chain.size(); ++guard) {
        if (chain.contains(w) && !ordered.contains(w))
            ordered.append(w);
        w = w->nextInFocusChain();
    }
    const int at = static_cast<int>(ordered.indexOf(QApplication::focusWidget()));
    const int size = static_cast<int>(ordered.size());
    // Going back adds size - 1 because % keeps a negative sign in C++: from 0 of 5 controls, (0 +
    // 4) % 5 is 4, the last.
    const int nextAt = at < 0 ? 0 : (at + (next ? 1 : size - 1)) % size;
    ordered[nextAt]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool DrawerHost::eventFilter(QObject* watched, QEvent* event) {
    // A hidden host is left alone, as open() takes the page's size anyway.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brevola
