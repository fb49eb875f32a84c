#pragma once
// The task's picture on its page: the width of the page, 220 high, cropped to cover, with a
// close button at its top right; a click elsewhere opens the picture full screen. A picture
// that cannot be shown leaves a 120-high placeholder.

#include <QImage>
#include <QWidget>

#include <functional>

class QToolButton;

namespace brevola {

class TaskPictureCard : public QWidget {
    Q_OBJECT
public:
    explicit TaskPictureCard(QWidget* parent = nullptr);

    // A null image shows the placeholder.
    void setPicture(QImage picture);
    const QImage& picture() const { return _picture; }
    QToolButton* closeButton() const { return _close; }

    std::function<void()> onRemove;
    std::function<void()> onOpen;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage _picture;
    QToolButton* _close;
};

}  // namespace brevola
