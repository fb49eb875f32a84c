#pragma once
// The left/right switcher: a left arrow, a label and a right arrow in one colour. The arrows
// (and Left/Right while it has the focus) call previous and next; a drag across it reports
// the drag's movement.

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace brevola {

class SelectType : public QWidget {
    Q_OBJECT
public:
    struct DragDetails {
        QPoint delta;
        QPoint position;
    };

    SelectType(std::function<void()> onPrevious, std::function<void()> onNext,
               std::function<void(const DragDetails&)> onDrag, QColor colour, QString label,
               QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QToolButton* previousButton() const { return _previous; }
    QToolButton* nextButton() const { return _next; }
    QLabel* label() const { return _label; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragTo(const QPoint& global);

    std::function<void()> _onPrevious;
    std::function<void()> _onNext;
    std::function<void(const DragDetails&)> _onDrag;
    QColor _colour;
    QToolButton* _previous;
    QLabel* _label;
    QToolButton* _next;
    QPoint _lastDrag;
    bool _dragging = false;
};

}  // namespace brevola
