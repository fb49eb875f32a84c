/*
 * Shows a bar through a widget that gets shorter while the bar moves up behind its top edge.
 * Scrolling, a focus change and a layout request of the bar all lead to apply(), which works out
 * the offset afresh from the current state, so no deltas add up.
 */
#include "widgets/collapsing_app_bar.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace brevola {

CollapsingAppBar::CollapsingAppBar(QWidget* bar, QWidget* parent) : QWidget(parent), _bar(bar) {
    setObjectName(bar->objectName() + QStringLiteral("Collapsing"));
    _bar->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The keyboard on one of the bar's controls opens the bar.
    _focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool inside = now && _bar->isAncestorOf(now);
        // Moving the focus between two of the bar's controls changes nothing, so only entering or
        // leaving the bar lays it out again.
        if (inside != _keyboardInside) {
            _keyboardInside = inside;
            apply();
        }
    });
    _bar->installEventFilter(this);
    apply();
}

CollapsingAppBar::~CollapsingAppBar() {
    // The bar's controls give up the focus as they go, after this object's own part.
    disconnect(_focusWatch);
    disconnect(_following);
}

void CollapsingAppBar::follow(QScrollBar* scrollBar) {
    if (scrollBar == _scroll)
        return;
    // Without this the former scroll bar would still trigger apply().
    disconnect(_following);
    _scroll = scrollBar;
    if (_scroll)
        _following = connect(_scroll, &QScrollBar::valueChanged, this, [this] { apply(); });
    apply();
}

int CollapsingAppBar::barHeight() const {
    return std::max(
        {_bar->sizeHint().height(), _bar->minimumSizeHint().height(), _bar->minimumHeight()});
}

void CollapsingAppBar::apply() {
    const int full = barHeight();
    // With a bar of 56, a scroll value of 20 gives a height of 36 and the bar at y -20; a value of
    // 300 is cut to 56 and leaves height 0. A destroyed scroll bar reads as null here and counts
    // as 0.
    const int scrolled = _scroll && !_keyboardInside ? _scroll->value() : 0;
    _collapsed = std::clamp(scrolled, 0, full);
    setFixedHeight(full - _collapsed);
    _bar->setGeometry(0, -_collapsed, width(), full);
}

QSize CollapsingAppBar::sizeHint() const {
    return {_bar->sizeHint().width(), barHeight() - _collapsed};
}

QSize CollapsingAppBar::minimumSizeHint() const {
    return {_bar->minimumSizeHint().width(), 0};
}

bool CollapsingAppBar::eventFilter(QObject* watched, QEvent* event) {
    // The bar's own height may change (a text scale, a search opening): follow it.
    if (watched == _bar && event->type() == QEvent::LayoutRequest)
        apply();
    return QWidget::eventFilter(watched, event);
}

void CollapsingAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _bar->setGeometry(0, -_collapsed, width(), barHeight());
}

}  // namespace brevola
