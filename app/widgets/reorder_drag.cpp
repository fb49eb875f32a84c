/*
 * Climbs the parent chain to the first object whose property is true; null or an unset property
 * gives false.
 */
#include "widgets/reorder_drag.h"

#include <QObject>
#include <QVariant>

namespace brevola {

bool reorderDragUnderWay(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (o->property("reorderDragging").toBool())
            return true;
    }
    return false;
}

}  // namespace brevola
