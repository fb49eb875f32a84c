#pragma once
// Everything the drawing page holds while it is open: the tool settings, the paper and the
// sketches. Each change is signalled so that only what shows the value redraws: the
// committed layer follows sketchesChanged and paperChanged, the current-stroke layer
// currentChanged, the tool panel settingsChanged.

#include "views/drawing_screen/sketch.h"

#include <QImage>
#include <QObject>

#include <optional>

namespace brevola {

class DrawingState : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 12;
    static constexpr double kMinSize = 1;
    static constexpr double kMaxSize = 50;

    explicit DrawingState(QObject* parent = nullptr);

    // ---- tool settings
    QColor penColor() const { return _penColor; }
    double strokeSize() const { return _strokeSize; }
    double eraserSize() const { return _eraserSize; }
    DrawingMode mode() const { return _mode; }
    bool filled() const { return _filled; }
    int sides() const { return _sides; }
    void setPenColor(QColor colour);
    void setSize(double size);  // the stroke and the eraser together, as the slider does
    void setMode(DrawingMode mode);
    void setFilled(bool filled);
    void setSides(int sides);  // kept within 3..12

    // ---- paper
    QImage background() const { return _background; }
    QColor backgroundColor() const { return _backgroundColor; }
    BackgroundTemplate paper() const { return _template; }
    void setBackground(QImage image);
    void setBackgroundColor(QColor colour);
    void setPaper(BackgroundTemplate paper);

    // ---- sketches
    const SketchList& sketches() const { return _sketches; }
    const std::optional<Sketch>& current() const { return _current; }
    void setSketches(SketchList sketches);
    void setCurrent(std::optional<Sketch> sketch);

    // ---- pointer input (logical canvas positions)
    void pointerDown(QPointF position);
    void pointerMove(QPointF position);
    void pointerUp();

Q_SIGNALS:
    void settingsChanged();
    void paperChanged();
    void sketchesChanged();
    void currentChanged();

private:
    // A sketch with these points and the current settings.
    Sketch made(QList<QPointF> points) const;

    QColor _penColor = QColor(0xFF000000u);
    double _strokeSize = 30;
    double _eraserSize = 30;
    DrawingMode _mode = DrawingMode::pencil;
    bool _filled = false;
    int _sides = 6;
    QImage _background;
    QColor _backgroundColor = QColor(0xFFFFFFFFu);
    BackgroundTemplate _template = BackgroundTemplate::blank;
    SketchList _sketches = makeSketchList();
    std::optional<Sketch> _current;
};

}  // namespace brevola
