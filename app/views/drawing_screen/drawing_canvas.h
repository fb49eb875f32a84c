#pragma once
// The drawing page's canvas: the committed layer (paper, background picture and every
// committed sketch, kept as one picture and redrawn only when the list, the paper or the
// picture changes) under the current-stroke layer, which follows the pointer. Pointer input
// becomes sketches through the page's state.

#include "views/drawing_screen/sketch.h"

#include <QPixmap>
#include <QWidget>

namespace brevola {

class DrawingState;

// The committed layer: one picture of what is committed, painted by a blit.
class CommittedLayer : public QWidget {
    Q_OBJECT
public:
    CommittedLayer(DrawingState* state, QWidget* parent);
    // How often the picture was redrawn (tests and the benchmark see that a stroke does not).
    int renders() const { return _renders; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void invalidate();
    void render();

    DrawingState* _state;
    QPixmap _picture;
    bool _stale = true;
    int _renders = 0;
};

// The current stroke, transparent above the committed layer.
class CurrentSketchLayer : public QWidget {
    Q_OBJECT
public:
    CurrentSketchLayer(DrawingState* state, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onCurrentChanged();

    DrawingState* _state;
    QRectF _lastBounds;
};

class DrawingCanvas : public QWidget {
    Q_OBJECT
public:
    DrawingCanvas(DrawingState* state, QWidget* parent = nullptr);

    CommittedLayer* committedLayer() const { return _committed; }
    CurrentSketchLayer* currentLayer() const { return _currentLayer; }

    // The committed layer at twice the canvas's logical size, as PNG; none when it cannot be
    // rendered or encoded.
    static std::optional<QByteArray> exportPng(const DrawingState& state, QSize logicalSize);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DrawingState* _state;
    CommittedLayer* _committed;
    CurrentSketchLayer* _currentLayer;
};

}  // namespace brevola
