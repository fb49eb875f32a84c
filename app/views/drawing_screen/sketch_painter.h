#pragma once
// Paints sketches over a background picture and a paper template into a canvas of a given
// logical size: the committed layer, the current-stroke layer and the exported picture all
// go through it.

#include "views/drawing_screen/sketch.h"

#include <QImage>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace brevola {

class SketchPainter {
public:
    SketchPainter(SketchList sketches, QImage background, BackgroundTemplate paper);

    void paint(QPainter& painter, const QSizeF& size) const;

    static void paintTemplate(QPainter& painter, const QSizeF& size, BackgroundTemplate paper);
    static void paintSketch(QPainter& painter, const Sketch& sketch);
    // The outline of a sketch (empty for a sketch without points).
    static QPainterPath pathOf(const Sketch& sketch);

private:
    SketchList _sketches;
    QImage _background;
    BackgroundTemplate _template;
};

}  // namespace brevola
