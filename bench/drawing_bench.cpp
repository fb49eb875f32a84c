// Figures of the drawing page, offscreen, on a canvas the size of the program's window
// (1100 x 780 logical pixels):
//   - one stroke of 2,000 points drawn over 500 earlier strokes: the time from each input
//     event to the repainted canvas (mean, 99th percentile and worst; the target is 8 ms),
//   - saving that drawing: rendering the committed layer at twice the size and encoding it
//     as PNG (median of ten; the target is 300 ms).
// Run the bench build: QT_QPA_PLATFORM=offscreen build/bench/bench/bench_drawing

#include "views/drawing_screen/drawing_canvas.h"
#include "views/drawing_screen/drawing_page.h"
#include "views/drawing_screen/drawing_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace brevola {
namespace {

constexpr QSize kWindow(1100, 780);
constexpr int kEarlierStrokes = 500;
constexpr int kPointsPerEarlierStroke = 60;
constexpr int kStrokePoints = 2000;
constexpr int kSaves = 10;

QList<Sketch> earlierStrokes(QSize area) {
    QRandomGenerator random(7);
    QList<Sketch> sketches;
    for (int s = 0; s < kEarlierStrokes; ++s) {
        Sketch sketch{.color = QColor::fromRgb(random.generate() | 0xFF000000u),
                      .size = 2 + random.bounded(20)};
        QPointF p(random.bounded(area.width()), random.bounded(area.height()));
        for (int k = 0; k < kPointsPerEarlierStroke; ++k) {
            p += QPointF(random.bounded(21) - 10, random.bounded(21) - 10);
            sketch.points.append(p);
        }
        sketches.append(sketch);
    }
    return sketches;
}

// A spiral over the canvas: long, with many crossings.
QPointF strokePoint(int k, QSize area) {
    const double t = double(k) / kStrokePoints;
    const double angle = t * 40;
    const double radius = 20 + t * (std::min(area.width(), area.height()) / 2.0 - 40);
    return QPointF(area.width() / 2.0 + radius * std::cos(angle),
                   area.height() / 2.0 + radius * std::sin(angle));
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, size_t(p * double(values.size())));
    return values[i];
}

int run() {
    DrawingPage page(std::nullopt);
    page.resize(kWindow);
    page.show();
    QApplication::processEvents();
    DrawingCanvas* canvas = page.canvas();
    const QSize area = canvas->size();
    page.state()->setSketches(makeSketchList(earlierStrokes(area)));
    canvas->repaint();
    QApplication::processEvents();

    std::vector<double> perEvent;
    perEvent.reserve(kStrokePoints);
    QElapsedTimer clock;
    const int rendersBefore = canvas->committedLayer()->renders();
    for (int k = 0; k < kStrokePoints; ++k) {
        const QPointF at = strokePoint(k, area);
        const QPointF global = canvas->mapToGlobal(at);
        const QEvent::Type type = k == 0 ? QEvent::MouseButtonPress : QEvent::MouseMove;
        QMouseEvent event(type, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        clock.start();
        QApplication::sendEvent(canvas, &event);
        // The repaint the input asked for, as the next frame draws it.
        QApplication::processEvents();
        perEvent.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const int rendersDuringStroke = canvas->committedLayer()->renders() - rendersBefore;
    QMouseEvent up(QEvent::MouseButtonRelease, strokePoint(kStrokePoints - 1, area),
                   canvas->mapToGlobal(strokePoint(kStrokePoints - 1, area)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &up);
    QApplication::processEvents();

    double sum = 0;
    for (double v : perEvent) sum += v;
    std::printf(
        "stroke of %d points over %d strokes, repaint per input event: mean %.3f ms, "
        "p99 %.3f ms, worst %.3f ms (target 8 ms); committed layer redrawn %d time(s) "
        "during the stroke\n",
        kStrokePoints, kEarlierStrokes, sum / double(perEvent.size()), percentile(perEvent, 0.99),
        *std::max_element(perEvent.begin(), perEvent.end()), rendersDuringStroke);

    std::vector<double> saves;
    qsizetype bytes = 0;
    for (int i = 0; i < kSaves; ++i) {
        clock.start();
        const std::optional<QByteArray> png = DrawingCanvas::exportPng(*page.state(), area);
        saves.push_back(double(clock.nsecsElapsed()) / 1e6);
        bytes = png ? png->size() : -1;
    }
    std::printf(
        "saving the %dx%d drawing as a %dx%d PNG (%lld bytes): median %.1f ms, worst "
        "%.1f ms (target 300 ms)\n",
        area.width(), area.height(), area.width() * 2, area.height() * 2,
        static_cast<long long>(bytes), percentile(saves, 0.5),
        *std::max_element(saves.begin(), saves.end()));
    return 0;
}

}  // namespace
}  // namespace brevola

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    return brevola::run();
}
