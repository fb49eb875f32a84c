#pragma once
// The one reorderable list: a list view over a model whose rows are moved by a long press
// on the row itself (no drag handles), or from the keyboard with Ctrl+Up / Ctrl+Down
// (Alt+Up / Alt+Down too). The list does not move anything itself: it reports
// onReorder(oldIndex, newIndex) with newIndex counted before the move (moving row 0 below
// row 2 reports (0, 3)), and the host's model changes.

#include <QListView>
#include <QPixmap>
#include <QPoint>

#include <chrono>
#include <functional>

namespace brevola {

class Timer;

class AppReorderableListView : public QListView {
    Q_OBJECT
    Q_PROPERTY(bool reorderDragging READ dragging)  // see reorder_drag.h
public:
    static constexpr std::chrono::milliseconds kLongPress{500};

    struct Options {
        std::function<void(int oldIndex, int newIndex)> onReorder;
        QMargins padding = {};
        // Decorates the picture of the dragged row (a shade, a scale); none: a soft shade.
        std::function<QPixmap(const QPixmap&)> proxyDecorator = {};
        bool shrinkWrap = false;  // as tall as its rows, never scrolling itself
    };

    AppReorderableListView(QAbstractItemModel* model, Options options, QWidget* parent = nullptr);

    bool dragging() const { return _dragRow >= 0; }
    int dragRow() const { return _dragRow; }
    // The gap the dragged row would drop into (0..count), or -1.
    int dropGap() const { return _dropGap; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startDrag();
    void endDrag(bool drop);
    int gapAt(const QPoint& viewportPos) const;
    void report(int oldIndex, int newIndex);

    Options _options;
    Timer* _pressTimer;
    int _pressRow = -1;
    QPoint _pressPos;
    QPoint _mousePos;
    int _dragRow = -1;
    int _dropGap = -1;
    QPixmap _proxy;
    QPoint _grabOffset;
};

}  // namespace brevola
