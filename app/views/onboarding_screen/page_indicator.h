#pragma once
// The pager's dots: three dots 12 x 12, 4 apart, black at 26 %, the active one in the primary
// colour stretching like a worm as the pages move.

#include <QWidget>

namespace brevola {

class PageIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PageIndicator(int count, QWidget* parent = nullptr);
    void setPosition(double position);  // 0 .. count-1, fractional while moving
    double position() const { return _position; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _count;
    double _position = 0;
};

}  // namespace brevola
