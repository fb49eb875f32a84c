#pragma once
// A filled and outlined circle or rounded rectangle painted behind one child that sits
// inside a fixed margin of 5. Only the shape, the fill colour and the border (colour and
// width) of the decoration are used; the corner radius is 8 unless given.

#include <QColor>
#include <QWidget>

#include <optional>

namespace brevola {

struct BoxDecoration {
    enum class Shape { rectangle, circle };
    Shape shape = Shape::rectangle;
    std::optional<QColor> fill;
    struct Border {
        QColor colour;
        double width = 1;
        bool operator==(const Border&) const = default;
    };
    std::optional<Border> border;
    bool operator==(const BoxDecoration&) const = default;
};

class CustomContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInnerMargin = 5;
    static constexpr double kDefaultRadius = 8;

    CustomContainer(BoxDecoration decoration, QWidget* child = nullptr,
                    std::optional<double> cornerRadius = {}, QWidget* parent = nullptr);

    // An equal decoration and radius request no repaint.
    void setDecoration(const BoxDecoration& decoration);
    void setCornerRadius(std::optional<double> radius);
    const BoxDecoration& decoration() const { return _decoration; }
    double cornerRadius() const { return _radius; }
    QWidget* child() const { return _child; }
    int repaintRequests() const { return _repaintRequests; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void requestRepaint();

    BoxDecoration _decoration;
    QWidget* _child;
    double _radius;
    int _repaintRequests = 0;
};

// A filled rounded rectangle (radius 15) exactly under its child, which takes the
// container's whole size.
class TaskContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 15;

    // cornerRadius is accepted as callers pass it; the container always paints 15.
    TaskContainer(QColor colour, QWidget* child = nullptr, double cornerRadius = kRadius,
                  QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return _colour; }
    QWidget* child() const { return _child; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor _colour;
    QWidget* _child;
};

}  // namespace brevola
