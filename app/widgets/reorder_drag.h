#pragma once
// A reorderable view says, through its "reorderDragging" property, while a lifted row follows
// the pointer; a gesture around it (a page's swipe between kinds) leaves that drag alone.

class QObject;

namespace brevola {

// True while the object, or a view that holds it, moves a row.
bool reorderDragUnderWay(const QObject* object);

}  // namespace brevola
