#pragma once
// One stroke or shape of the drawing page, a value that is replaced and never changed in
// place, and the settings it is made from.

#include <QColor>
#include <QList>
#include <QPointF>

#include <memory>

namespace brevola {

enum class SketchType { scribble, line, square, circle, polygon };
enum class DrawingMode { pencil, line, square, circle, polygon, eraser };
enum class BackgroundTemplate { blank, lined, grid, dotted };

struct Sketch {
    QList<QPointF> points;  // logical pixels from the canvas's top-left corner
    QColor color = QColor(0xFF000000u);
    double size = 30;
    SketchType type = SketchType::scribble;
    bool filled = false;
    int sides = 6;

    // The sketch's points, colour, size and sides with the type of the mode; filled is kept
    // only for the shapes that can be filled.
    static Sketch fromDrawingMode(const Sketch& sketch, DrawingMode mode, bool filled);

    friend bool operator==(const Sketch&, const Sketch&) = default;
};

// The committed list is shared and replaced as a whole: a painter compares it by identity.
using SketchList = std::shared_ptr<const QList<Sketch>>;

inline SketchList makeSketchList(QList<Sketch> sketches = {}) {
    return std::make_shared<const QList<Sketch>>(std::move(sketches));
}

}  // namespace brevola
