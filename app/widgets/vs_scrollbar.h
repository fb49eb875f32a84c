#pragma once
// A scrolling block under a themed scroll bar: a thumb of thickness 5 (unless given) in the
// colour, rounded, 2 from the edges, with the track left undrawn. The thumb can be dragged
// and is not pinned visible.

#include <QColor>
#include <QWidget>

#include <optional>

class QAbstractScrollArea;
class QScrollBar;

namespace brevola {

class VsScrollbar : public QWidget {
    Q_OBJECT
public:
    VsScrollbar(QAbstractScrollArea* child, QColor colour, std::optional<int> thickness = {},
                QWidget* parent = nullptr);

    QAbstractScrollArea* child() const { return _child; }
    int thickness() const { return _thickness; }
    // The style of the child's vertical bar.
    static QString styleFor(const QColor& colour, int thickness);

private:
    QAbstractScrollArea* _child;
    int _thickness;
};

}  // namespace brevola
