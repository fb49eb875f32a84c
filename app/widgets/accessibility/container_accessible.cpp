/*
 * Filters a widget's children for the accessibility tree. Count, lookup by index and reverse
 * lookup all go through one list, built afresh on each call, so they agree with each other as long
 * as the children do not change in between.
 */
#include "widgets/accessibility/container_accessible.h"

#include "widgets/accessibility/accessible_controls.h"

#include <QFocusFrame>
#include <QMenu>

namespace brevola {

ContainerAccessible::ContainerAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QList<QWidget*> ContainerAccessible::children() const {
    // The toolkit's choice of children (no windows, focus frames, menus or rubber bands),
    // less the decorative ones.
    QList<QWidget*> shown;
    for (QObject* o : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The null test comes first because children() also holds plain QObjects such as timers
        // and layouts.
        if (!w || w->isWindow() || qobject_cast<QFocusFrame*>(w) || qobject_cast<QMenu*>(w) ||
            w->objectName() == QLatin1String("qt_rubberband") || isDecorative(w))
            continue;
        shown.append(w);
    }
    return shown;
}

int ContainerAccessible::childCount() const {
    return static_cast<int>(children().size());
}

QAccessibleInterface* ContainerAccessible::child(int index) const {
    const QList<QWidget*> list = children();
    // An index outside the filtered list gives null.
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                             : nullptr;
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Interfaces without a QObject, such as painted rows, cannot be in a list of widgets. A
    // decorative child passes this test but is missing from the list, so indexOf() gives -1 for it
    // as well.
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
}

}  // namespace brevola
