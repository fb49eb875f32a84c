#pragma once
// One picture alone on a black page, zoomed between 0.5 and 4 times (wheel, + and -) and
// panned by dragging (or the arrow keys). A thin bar with the way back floats over the top
// and hides 3 seconds after each time it appears; a click shows or hides it.

#include "shell/page.h"

#include <QImage>

class QToolButton;

namespace brevola {

class ImageFullScreen : public Page {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAutoHide{3000};
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 4.0;

    explicit ImageFullScreen(QImage image, QWidget* parent = nullptr);

    bool controlsShown() const { return _controls; }
    double zoom() const { return _zoom; }
    QToolButton* backButton() const { return _back; }
    void toggleControls();
    void setZoom(double zoom);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void autoHideControls();
    void leave();

    QImage _image;
    bool _controls = true;
    bool _opened = false;
    double _zoom = 1.0;
    QPointF _pan;
    QPointF _pressAt;
    bool _dragged = false;
    QWidget* _bar;
    QToolButton* _back;
};

}  // namespace brevola
