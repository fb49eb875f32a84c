#pragma once
// The HSV palette of the colour picker: a hue ring around a saturation/value square. The
// ring and the square are each focusable: arrows move the hue (Left/Right) or the
// saturation and value (arrows in the square), Shift moves ten times as far.

#include <QColor>
#include <QWidget>

namespace brevola {

class HueRingPicker : public QWidget {
    Q_OBJECT
public:
    explicit HueRingPicker(QColor colour, QWidget* parent = nullptr);

    QColor colour() const;
    void setColour(const QColor& colour);  // no signal
    double hue() const { return _hue; }    // 0..360
    double saturation() const { return _sat; }
    double value() const { return _val; }

    QSize sizeHint() const override { return {300, 300}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    // Focus parts, for keyboard use and tests.
    enum class Part { ring, square };
    Part focusedPart() const { return _part; }

Q_SIGNALS:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QRectF squareRect() const;
    double ringWidth() const;
    void pickAt(const QPointF& pos, bool start);
    void emitChange();

    double _hue = 0;
    double _sat = 0;
    double _val = 0;
    Part _part = Part::ring;
    Part _dragging = Part::ring;
};

}  // namespace brevola
