/*
 * Draws in layers: the picture stretched to the canvas, the paper's lines or dots, then the
 * sketches in list order, so later ones cover earlier ones. pathOf turns a sketch's points into an
 * outline; paintSketch strokes or fills it, and reachOf measures it so that paint can leave out
 * sketches beyond the requested area. The static helpers need no instance.
 */
#include "views/drawing_screen/sketch_painter.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace brevola {

namespace {

// The paper's ink: faint lines and slightly stronger dots, the same on every theme.
const QColor kTemplateLine(0x33000000u);
const QColor kTemplateDot(0x55000000u);
constexpr double kTemplateStroke = 0.8;
constexpr double kLineGap = 28;
constexpr double kLineInset = 12;
constexpr double kGridGap = 24;
constexpr double kDotGap = 22;
constexpr double kDotRadius = 1;
constexpr double kCornerRadius = 5;

}  // namespace

SketchPainter::SketchPainter(SketchList sketches, QImage background, BackgroundTemplate paper)
    : _sketches(std::move(sketches)), _background(std::move(background)), _template(paper) {}

void SketchPainter::paint(QPainter& painter, const QSizeF& size, std::optional<QRectF> area) const {
    if (!_background.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), size), _background);
    paintTemplate(painter, size, _template);
    // A null list is accepted and leaves just the picture and the paper.
    if (!_sketches)
        return;
    // paintTemplate restores the painter before it returns, so its antialiasing hint has to be set
    // again for the sketches.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Sketch& sketch : *_sketches) {
        if (area && !reachOf(sketch).intersects(*area))
            continue;
        paintSketch(painter, sketch);
    }
}

QRectF SketchPainter::reachOf(const Sketch& sketch) {
    // The control points hold the curves; the pen, the dot of a click and the antialiasing
    // reach a little beyond them.
    const double margin = sketch.size / 2 + 2;
    // A line of size 30 from (100, 100) to (200, 100) has a margin of 17 and so reaches from (83,
    // 83) to (217, 117).
    return pathOf(sketch).controlPointRect().adjusted(-margin, -margin, margin, margin);
}

void SketchPainter::paintTemplate(QPainter& painter, const QSizeF& size, BackgroundTemplate paper) {
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kTemplateLine, kTemplateStroke));
    painter.setBrush(Qt::NoBrush);
    switch (paper) {
        case BackgroundTemplate::blank:
            break;
        case BackgroundTemplate::lined:
            // Lines start one gap below the top edge and stop short of the bottom: a height of 100
            // gives lines at 28, 56 and 84.
            for (double y = kLineGap; y < h; y += kLineGap)
                painter.drawLine(QPointF(kLineInset, y), QPointF(w - kLineInset, y));
            break;
        case BackgroundTemplate::grid:
            for (double x = kGridGap; x < w; x += kGridGap)
                painter.drawLine(QPointF(x, 0), QPointF(x, h));
            for (double y = kGridGap; y < h; y += kGridGap)
                painter.drawLine(QPointF(0, y), QPointF(w, y));
            break;
        case BackgroundTemplate::dotted:
            painter.setPen(Qt::NoPen);
            painter.setBrush(kTemplateDot);
            for (double y = kDotGap; y < h; y += kDotGap) {
                for (double x = kDotGap; x < w; x += kDotGap)
                    painter.drawEllipse(QPointF(x, y), kDotRadius, kDotRadius);
            }
            break;
    }
    painter.restore();
}

QPainterPath SketchPainter::pathOf(const Sketch& sketch) {
    QPainterPath path;
    const QList<QPointF>& p = sketch.points;
    if (p.isEmpty())
        return path;
    const QPointF first = p.first();
    // The shapes use just the first and last points, the two ends of the drag; a scribble also
    // uses those between.
    const QPointF last = p.last();
    switch (sketch.type) {
        case SketchType::scribble:
            path.moveTo(first);
            if (p.size() == 1)
                path.addEllipse(first, 1, 1);
            // Each inner point bends a curve that ends halfway to the next point, so neighbouring
            // curves join without a corner. With x at 0, 10, 20 and 30 the curves end at 15 and
            // 25.
            for (qsizetype j = 1; j + 1 < p.size(); ++j) path.quadTo(p[j], (p[j] + p[j + 1]) / 2);
            break;
        case SketchType::line:
            path.moveTo(first);
            path.lineTo(last);
            break;
        case SketchType::square:
            // A drag up or to the left gives a negative width or height, which normalized turns
            // into a proper rectangle.
            path.addRoundedRect(QRectF(first, last).normalized(), kCornerRadius, kCornerRadius);
            break;
        case SketchType::circle:
            path.addEllipse(QRectF(first, last).normalized());
            break;
        case SketchType::polygon: {
            const QPointF centre = (first + last) / 2;
            // The drag is the polygon's diameter: from (0, 0) to (30, 40) the centre is (15, 20),
            // the radius 25 and the first corner (40, 20).
            const double r = std::hypot(last.x() - first.x(), last.y() - first.y()) / 2;
            // Keeps the division below from meeting zero when a sketch carries no valid side
            // count.
            const int sides = std::max(1, sketch.sides);
            path.moveTo(centre + QPointF(r, 0));
            for (int k = 1; k <= sides; ++k) {
                const double a = 2 * std::numbers::pi * k / sides;
                path.lineTo(centre + QPointF(r * std::cos(a), r * std::sin(a)));
            }
            path.closeSubpath();
            break;
        }
    }
    return path;
}

void SketchPainter::paintSketch(QPainter& painter, const Sketch& sketch) {
    if (sketch.points.isEmpty())
        return;
    if (sketch.type == SketchType::scribble && sketch.points.size() == 1) {
        // The dot of a click: the 2-wide oval stroked at the pen's width, as one solid disc
        // (stroking so small an oval would leave a hole in its middle).
        const double radius = 1 + sketch.size / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(sketch.color);
        painter.drawEllipse(sketch.points.first(), radius, radius);
        return;
    }
    const QPainterPath path = pathOf(sketch);
    // A filled shape gets no outline, so the sketch's size has no effect on it here.
    if (sketch.filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(sketch.color);
    } else {
        QPen pen(sketch.color, sketch.size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(path);
}

}  // namespace brevola
