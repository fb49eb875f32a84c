#pragma once
// Paints sketches over a background picture and a paper template into a canvas of a given
// logical size: the committed layer, the current-stroke layer and the exported picture all
// go through it.

#include "views/drawing_screen/sketch.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace brevola {

class SketchPainter {
public:
    SketchPainter(SketchList sketches, QImage background, BackgroundTemplate paper);

    // With an area (in the canvas's logical pixels), sketches that cannot reach it are left
    // out: a band of the exported picture strokes only what crosses it.
    void paint(QPainter& painter, const QSizeF& size,
               std::optional<QRectF> area = std::nullopt) const;

    static void paintTemplate(QPainter& painter, const QSizeF& size, BackgroundTemplate paper);
    static void paintSketch(QPainter& painter, const Sketch& sketch);
    // The outline of a sketch (empty for a sketch without points).
    static QPainterPath pathOf(const Sketch& sketch);
    // Where a sketch can leave paint, in the canvas's logical pixels.
    static QRectF reachOf(const Sketch& sketch);

private:
    SketchList _sketches;
    QImage _background;
    BackgroundTemplate _template;
};

}  // namespace brevola
