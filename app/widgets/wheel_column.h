#pragma once
// One column of a picker wheel: the chosen value in the middle with its neighbours fading
// above and below. It is a spin box underneath, so Up/Down, Page Up/Down, the mouse wheel
// and screen readers work as with any spin box; a drag turns it too.

#include <QColor>
#include <QSpinBox>

#include <functional>

namespace brevola {

class WheelColumn : public QSpinBox {
    Q_OBJECT
public:
    WheelColumn(QString name, int minimum, int maximum, bool wraps,
                std::function<QString(int)> format, QWidget* parent = nullptr);

    void setTextColour(const QColor& colour);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString textFromValue(int value) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowHeight() const;

    std::function<QString(int)> _format;
    QColor _colour;
    int _pressY = 0;
    int _pressValue = 0;
    bool _pressed = false;
};

}  // namespace brevola
