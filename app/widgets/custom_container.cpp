/*
 * Provides two containers that paint a shape and place a single child over it without a layout
 * object. Both take their size from the child through childSize and set the child's geometry in
 * resizeEvent. The setters compare the new value with the stored one first and ask for a repaint
 * only on a change.
 */
#include "widgets/custom_container.h"

#include <QPainter>

#include <algorithm>

namespace brevola {
namespace {

// What a child asks for; a plain widget with a fixed size has no hint but its minimum.
QSize childSize(const QWidget* child) {
    // A widget without a layout reports a hint of -1 by -1. With a fixed size of 40 by 40 the
    // first step raises that to 40 by 40; with no minimum the last step makes it 0 by 0, so
    // callers never add margins to a negative size.
    return child ? child->sizeHint().expandedTo(child->minimumSize()).expandedTo(QSize(0, 0))
                 : QSize(0, 0);
}

}  // namespace

CustomContainer::CustomContainer(BoxDecoration decoration, QWidget* child,
                                 std::optional<double> cornerRadius, QWidget* parent)
    : QWidget(parent),
      _decoration(std::move(decoration)),
      _child(child),
      _radius(cornerRadius.value_or(kDefaultRadius)) {
    if (_child)
        _child->setParent(this);
}

void CustomContainer::requestRepaint() {
    // Counts requests made by the setters, not paint events: Qt may merge several updates into one
    // paint, and a resize paints without counting here.
    ++_repaintRequests;
    update();
}

void CustomContainer::setDecoration(const BoxDecoration& decoration) {
    if (decoration == _decoration)
        return;
    _decoration = decoration;
    requestRepaint();
}

void CustomContainer::setCornerRadius(std::optional<double> radius) {
    // An empty radius goes back to the default of 8; it does not keep the current one.
    const double r = radius.value_or(kDefaultRadius);
    if (r == _radius)
        return;
    _radius = r;
    requestRepaint();
}

QSize CustomContainer::sizeHint() const {
    // A child of 40 by 20 gives 50 by 30, as the margin counts on both sides.
    return childSize(_child) + QSize(2 * kInnerMargin, 2 * kInnerMargin);
}

QSize CustomContainer::minimumSizeHint() const {
    // As long as no minimum size is set, the full hint serves as the minimum, which keeps a layout
    // from squeezing the child.
    return minimumSize().isNull() ? sizeHint() : QWidget::minimumSizeHint();
}

void CustomContainer::resizeEvent(QResizeEvent*) {
    // The child is drawn where it is laid out and takes presses: inside the margin of 5.
    if (_child)
        _child->setGeometry(
            rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin));
}

void CustomContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const double borderWidth = _decoration.border ? _decoration.border->width : 0;
    if (_decoration.shape == BoxDecoration::Shape::circle) {
        const QPointF centre = box.center();
        // The shorter side decides, so a box of 100 by 60 gets a centred circle of radius 30. The
        // corner radius plays no part in this branch.
        const double radius = std::min(box.width(), box.height()) / 2;
        if (_decoration.fill) {
            p.setPen(Qt::NoPen);
            p.setBrush(*_decoration.fill);
            p.drawEllipse(centre, radius, radius);
        }
        if (_decoration.border) {
            // Stroked on the same radius: half the stroke lies outside.
            p.setPen(QPen(_decoration.border->colour, borderWidth));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, radius, radius);
        }
        return;
    }
    if (_decoration.fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(*_decoration.fill);
        // The fill stops where the straight edges of the border begin, so a translucent border is
        // not mixed with the fill there.
        const QRectF inner = box.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
        p.drawRoundedRect(inner, _radius, _radius);
    }
    if (_decoration.border) {
        // A pen paints half its width on each side of the path. With a width of 2 the path runs 1
        // inside the edge and the stroke covers 0 to 2, so it is not clipped.
        const double half = borderWidth / 2;
        p.setPen(QPen(_decoration.border->colour, borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(half, half, -half, -half), _radius, _radius);
    }
}

TaskContainer::TaskContainer(QColor colour, QWidget* child, double, QWidget* parent)
    : QWidget(parent), _colour(std::move(colour)), _child(child) {
    if (_child)
        _child->setParent(this);
}

void TaskContainer::setColour(const QColor& colour) {
    if (colour == _colour)
        return;
    _colour = colour;
    update();
}

QSize TaskContainer::sizeHint() const {
    return childSize(_child);
}

QSize TaskContainer::minimumSizeHint() const {
    // The minimum equals the hint, so a layout does not shrink the container below what its child
    // asks for.
    return childSize(_child);
}

void TaskContainer::resizeEvent(QResizeEvent*) {
    if (_child)
        _child->setGeometry(rect());
}

void TaskContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_colour);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

}  // namespace brevola
