#pragma once
// What shows behind a row while it is swiped away: a faint rounded box with the delete icon
// at its end side, 20 in from the end.

#include <QWidget>

namespace brevola {

class SwipeDeleteBackground : public QWidget {
    Q_OBJECT
public:
    explicit SwipeDeleteBackground(QWidget* parent = nullptr);

    // The same look painted into a rect (the list delegates draw it behind a sliding row).
    static void paint(QPainter& painter, const QRect& rect, Qt::LayoutDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brevola
