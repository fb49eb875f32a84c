#include "views/drawing_screen/drawing_canvas.h"

#include "services/images/band_png_writer.h"
#include "views/drawing_screen/drawing_state.h"
#include "views/drawing_screen/sketch_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace brevola {

namespace {

// The export's pixel ratio: the saved picture is twice the canvas's logical size.
constexpr double kExportRatio = 2.0;
// Qt's PNG writer maps quality 80 to zlib level 1: for drawings (large flat areas) the file is
// barely larger than at the default level and is written several times faster.
constexpr int kPngLevel = 1;  // the fastest zlib level
constexpr int kMaxBands = 8;

// The part of the canvas a sketch may cover: its points' bounds grown by its stroke.
QRectF boundsOf(const Sketch& sketch) {
    if (sketch.points.isEmpty())
        return {};
    const QRectF box = SketchPainter::pathOf(sketch).controlPointRect();
    const double grow = sketch.size / 2 + 2;
    return box.adjusted(-grow, -grow, grow, grow);
}

}  // namespace

CommittedLayer::CommittedLayer(DrawingState* state, QWidget* parent)
    : QWidget(parent), _state(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(state, &DrawingState::sketchesChanged, this, [this] { invalidate(); });
    connect(state, &DrawingState::paperChanged, this, [this] { invalidate(); });
}

void CommittedLayer::invalidate() {
    _stale = true;
    update();
}

void CommittedLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    invalidate();
}

void CommittedLayer::render() {
    const double ratio = devicePixelRatioF();
    _picture = QPixmap(size() * ratio);
    _picture.setDevicePixelRatio(ratio);
    _picture.fill(_state->backgroundColor());
    QPainter painter(&_picture);
    SketchPainter(_state->sketches(), _state->background(), _state->paper()).paint(painter, size());
    _stale = false;
    ++_renders;
}

void CommittedLayer::paintEvent(QPaintEvent* event) {
    if (_stale || _picture.isNull())
        render();
    QPainter painter(this);
    const QRect dirty = event->rect();
    const double ratio = _picture.devicePixelRatio();
    painter.drawPixmap(dirty, _picture,
                       QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio,
                              dirty.height() * ratio));
}

CurrentSketchLayer::CurrentSketchLayer(DrawingState* state, QWidget* parent)
    : QWidget(parent), _state(state) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(state, &DrawingState::currentChanged, this, [this] { onCurrentChanged(); });
}

void CurrentSketchLayer::onCurrentChanged() {
    const std::optional<Sketch>& current = _state->current();
    // A scribble that grows changes only its end: the last three points decide the new
    // segment, so only their neighbourhood is repainted. Anything else repaints its bounds.
    QRectF bounds;
    if (current && current->type == SketchType::scribble && current->points.size() > 3) {
        const QList<QPointF>& p = current->points;
        QRectF tail;
        for (qsizetype j = p.size() - 3; j < p.size(); ++j)
            tail = tail.united(QRectF(p[j], QSizeF(0.01, 0.01)));
        const double grow = current->size / 2 + 2;
        bounds = tail.adjusted(-grow, -grow, grow, grow);
        update(bounds.toAlignedRect());
        _lastBounds = _lastBounds.united(bounds);
        return;
    }
    bounds = current ? boundsOf(*current) : QRectF();
    update(_lastBounds.united(bounds).toAlignedRect());
    _lastBounds = bounds;
}

void CurrentSketchLayer::paintEvent(QPaintEvent* event) {
    const std::optional<Sketch>& current = _state->current();
    if (!current || current->points.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    SketchPainter::paintSketch(painter, *current);
}

DrawingCanvas::DrawingCanvas(DrawingState* state, QWidget* parent)
    : QWidget(parent),
      _state(state),
      _committed(new CommittedLayer(state, this)),
      _currentLayer(new CurrentSketchLayer(state, this)) {
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("canvas"));
}

void DrawingCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _committed->setGeometry(rect());
    _currentLayer->setGeometry(rect());
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event) {
    _state->pointerDown(event->position());
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton)
        _state->pointerMove(event->position());
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent*) {
    _state->pointerUp();
}

std::optional<QByteArray> DrawingCanvas::exportPng(const DrawingState& state, QSize logicalSize) {
    if (logicalSize.isEmpty())
        return std::nullopt;
    // An opaque paper (the colour dialog has no alpha) needs no alpha channel, which keeps the
    // file smaller and its encoding faster.
    const QImage::Format format = state.backgroundColor().alpha() == 255
                                      ? QImage::Format_RGB32
                                      : QImage::Format_ARGB32_Premultiplied;
    QImage picture(logicalSize * kExportRatio, format);
    if (picture.isNull())
        return std::nullopt;
    // The picture is painted in horizontal bands on the global pool, each band a view of the
    // one buffer: a full-window drawing is ready in a fraction of the time of one painter.
    uchar* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const int height = picture.height();
    const int bands = std::clamp(QThread::idealThreadCount(), 1, kMaxBands);
    const int bandHeight = (height + bands - 1) / bands;
    QList<int> starts;
    for (int y = 0; y < height; y += bandHeight) starts << y;
    const SketchPainter painter(state.sketches(), state.background(), state.paper());
    const QColor paper = state.backgroundColor();
    const int width = picture.width();
    auto paintBand = [&](int top) {
        const int rows = std::min(bandHeight, height - top);
        QImage band(bits + top * stride, width, rows, stride, format);
        band.setDevicePixelRatio(kExportRatio);
        band.fill(paper);
        QPainter p(&band);
        p.translate(0, -top / kExportRatio);
        const QRectF area(0, top / kExportRatio, logicalSize.width(), rows / kExportRatio);
        painter.paint(p, QSizeF(logicalSize), area);
    };
    QtConcurrent::blockingMap(starts, paintBand);
    // Encoded in bands at the same time too.
    return encodePngInBands(picture, {.level = kPngLevel, .maxBands = kMaxBands});
}

}  // namespace brevola
