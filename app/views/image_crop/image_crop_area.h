#pragma once
// The picture with its crop frame: drag the frame with the mouse, or move it with the arrow
// keys (Shift: larger steps) and size it with + and -. The frame is kept in fractions of the
// picture and keeps its aspect when one is set.

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace brevola {

class ImageCropArea : public QWidget {
    Q_OBJECT
public:
    explicit ImageCropArea(QWidget* parent = nullptr);

    void setPicture(QImage preview, double aspect);
    QRectF frame() const { return _frame; }
    void setFrame(QRectF frame);

    QSize sizeHint() const override { return {480, 360}; }

Q_SIGNALS:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF pictureRect() const;
    void moveBy(double dx, double dy);
    void scaleBy(double factor);

    QImage _preview;
    double _aspect = 0;
    QRectF _frame{0, 0, 1, 1};
    QPointF _dragStart;
    QRectF _frameAtDrag;
};

}  // namespace brevola
