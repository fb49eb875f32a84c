/*
 * Turns pointer input and the tool settings into sketches. A press starts the current sketch, each
 * move rebuilds it with one more point, and a release appends it to a copy of the committed list.
 * Setters store the value before they signal, so a slot that reads the state sees the new one.
 */
#include "views/drawing_screen/drawing_state.h"

#include <algorithm>

namespace brevola {

DrawingState::DrawingState(QObject* parent) : QObject(parent) {}

void DrawingState::setPenColor(QColor colour) {
    _penColor = colour;
    Q_EMIT settingsChanged();
}

void DrawingState::setSize(double size) {
    // Out-of-range sizes are pulled to the nearest limit: 80 becomes 50 for both the stroke and
    // the eraser.
    _strokeSize = std::clamp(size, kMinSize, kMaxSize);
    _eraserSize = _strokeSize;
    Q_EMIT settingsChanged();
}

void DrawingState::setMode(DrawingMode mode) {
    _mode = mode;
    Q_EMIT settingsChanged();
}

void DrawingState::setFilled(bool filled) {
    _filled = filled;
    Q_EMIT settingsChanged();
}

void DrawingState::setSides(int sides) {
    _sides = std::clamp(sides, kMinSides, kMaxSides);
    Q_EMIT settingsChanged();
}

void DrawingState::setBackground(QImage image) {
    _background = std::move(image);
    Q_EMIT paperChanged();
}

void DrawingState::setBackgroundColor(QColor colour) {
    _backgroundColor = colour;
    Q_EMIT paperChanged();
    Q_EMIT settingsChanged();
}

void DrawingState::setPaper(BackgroundTemplate paper) {
    _template = paper;
    Q_EMIT paperChanged();
    Q_EMIT settingsChanged();
}

void DrawingState::setSketches(SketchList sketches) {
    // A null list becomes an empty one, so the other methods can dereference _sketches unchecked.
    _sketches = sketches ? std::move(sketches) : makeSketchList();
    Q_EMIT sketchesChanged();
}

void DrawingState::setCurrent(std::optional<Sketch> sketch) {
    _current = std::move(sketch);
    Q_EMIT currentChanged();
}

Sketch DrawingState::made(QList<QPointF> points) const {
    const bool eraser = _mode == DrawingMode::eraser;
    // Erasing is painting in the paper colour of this moment.
    Sketch sketch{.points = std::move(points),
                  .color = eraser ? _backgroundColor : _penColor,
                  .size = eraser ? _eraserSize : _strokeSize,
                  .sides = _sides};
    return Sketch::fromDrawingMode(sketch, _mode, _filled);
}

void DrawingState::pointerDown(QPointF position) {
    setCurrent(made({position}));
}

void DrawingState::pointerMove(QPointF position) {
    // Taking the points out is harmless because setCurrent replaces the sketch below.
    QList<QPointF> points = _current ? std::move(_current->points) : QList<QPointF>{};
    points.append(position);
    setCurrent(made(std::move(points)));
}

void DrawingState::pointerUp() {
    if (!_current)
        return;
    QList<Sketch> next = *_sketches;
    next.append(*_current);
    setSketches(makeSketchList(std::move(next)));
    setCurrent(made({}));
}

}  // namespace brevola
