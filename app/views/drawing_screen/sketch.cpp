/*
 * Maps the drawing mode to a shape type on a copy of the sketch, so the caller's sketch stays as
 * it was and the switch alone decides type and fill.
 */
#include "views/drawing_screen/sketch.h"

namespace brevola {

Sketch Sketch::fromDrawingMode(const Sketch& sketch, DrawingMode mode, bool filled) {
    Sketch made = sketch;
    switch (mode) {
        case DrawingMode::pencil:
        // An eraser stroke is stored as a plain scribble; its colour comes from the caller.
        case DrawingMode::eraser:
            made.type = SketchType::scribble;
            made.filled = false;
            break;
        case DrawingMode::line:
            made.type = SketchType::line;
            made.filled = false;
            break;
        case DrawingMode::square:
            made.type = SketchType::square;
            made.filled = filled;
            break;
        case DrawingMode::circle:
            made.type = SketchType::circle;
            made.filled = filled;
            break;
        case DrawingMode::polygon:
            made.type = SketchType::polygon;
            made.filled = filled;
            break;
    }
    return made;
}

}  // namespace brevola
