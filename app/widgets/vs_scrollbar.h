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

struct ThemeTokens;

class VsScrollbar : public QWidget {
    Q_OBJECT
public:
    VsScrollbar(QAbstractScrollArea* child, QColor colour, std::optional<int> thickness = {},
                QWidget* parent = nullptr);

    QAbstractScrollArea* child() const { return _child; }
    int thickness() const { return _thickness; }
    // The style of the child's bars.
    static QString styleFor(const QColor& colour, int thickness);
    // Every other scroll bar of the program (the root sets it on the application object):
    // the primary colour at 0.6, thickness 5.
    static QString appStyle(const ThemeTokens& tokens);

private:
    QAbstractScrollArea* _child;
    int _thickness;
};

}  // namespace brevola
