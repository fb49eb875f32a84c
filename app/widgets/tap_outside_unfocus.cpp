/*
 * Sees the mouse presses of the whole application through a filter on qApp and clears the focus of
 * its field, or of a widget inside it, when another widget is pressed; the press itself still
 * reaches its target.
 */
#include "widgets/tap_outside_unfocus.h"

#include <QApplication>
#include <QMouseEvent>

namespace brevola {

TapOutsideUnfocus::TapOutsideUnfocus(QWidget* field) : QObject(field), _field(field) {
    qApp->installEventFilter(this);
}

TapOutsideUnfocus::~TapOutsideUnfocus() {
    qApp->removeEventFilter(this);
}

bool TapOutsideUnfocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !_field)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target == _field || _field->isAncestorOf(target))
        return false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == _field || _field->isAncestorOf(focused)))
        focused->clearFocus();
    return false;
}

}  // namespace brevola
