/*
 * Keeps the bottom margin of a layout equal to the height of the on-screen keyboard. Signals of
 * the input method lead to setInset(), which applies the new height directly or runs the animation
 * from _from to _to; both ways end in applySpace().
 */
#include "widgets/keyboard_inset_padding.h"

#include "widgets/scheduled_animation.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVBoxLayout>

#include <cmath>

namespace brevola {

int keyboardInset() {
    QInputMethod* im = QGuiApplication::inputMethod();
    // A hidden keyboard counts as 0, whatever rectangle the input method still reports.
    if (!im || !im->isVisible())
        return 0;
    return static_cast<int>(std::lround(im->keyboardRectangle().height()));
}

KeyboardInsetPadding::KeyboardInsetPadding(QWidget* child,
                                           std::optional<std::chrono::milliseconds> duration,
                                           QEasingCurve curve, QWidget* parent)
    : QWidget(parent), _layout(new QVBoxLayout(this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    if (child)
        _layout->addWidget(child);
    if (duration) {
        _animation = new ScheduledAnimation(*duration, std::move(curve), this);
        connect(_animation, &ScheduledAnimation::valueChanged, this, [this](double t) {
            applySpace(static_cast<int>(std::lround(_from + (_to - _from) * t)));
        });
    }
    if (QInputMethod* im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::keyboardRectangleChanged, this,
                [this] { setInset(keyboardInset()); });
        connect(im, &QInputMethod::visibleChanged, this, [this] { setInset(keyboardInset()); });
    }
    // The first value is applied without animation, so a keyboard that is already open has its
    // space from the start.
    applySpace(keyboardInset());
}

void KeyboardInsetPadding::setInset(int inset) {
    if (!_animation) {
        applySpace(inset);
        return;
    }
    // Starting from the current space avoids a jump when the inset changes in mid-flight: if the
    // keyboard closes at 150 of 300, the new run goes from 150 to 0.
    _from = _space;
    _to = inset;
    _animation->setValue(0);
    _animation->forward();
}

void KeyboardInsetPadding::applySpace(int space) {
    _space = space;
    _layout->setContentsMargins(0, 0, 0, space);
}

}  // namespace brevola
