/*
 * Shows a picture with a crop frame that can be moved and resized by keyboard and dragged by
 * mouse. The frame is stored in fractions of the picture, from 0 to 1, so it stays valid when the
 * widget is resized; pictureRect supplies the conversion to and from widget pixels. Keys and drags
 * all end in setFrame, which enforces the limits, repaints and announces the change.
 */
#include "views/image_crop/image_crop_area.h"

#include "services/images/image_crop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace brevola {

namespace {
// The steps and the smallest side are fractions of the picture, not pixels: an arrow key moves the
// frame by a hundredth of the width or height, and by a tenth with Shift.
constexpr double kStep = 0.01;
constexpr double kLargeStep = 0.1;
constexpr double kMinSide = 0.05;
}  // namespace

ImageCropArea::ImageCropArea(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Crop frame"));
    setAccessibleDescription(QStringLiteral(
        "Arrow keys move the frame, Shift for larger steps; plus and minus resize it"));
}

void ImageCropArea::setPicture(QImage preview, double aspect) {
    _preview = std::move(preview);
    _aspect = aspect;
    setFrame(initialCropFrame(_preview.size(), aspect));
}

// The size is limited before the position, because the furthest position depends on it: a frame
// 0.4 wide asked to start at 0.8 is moved back to 0.6. With the width at most 1, the upper limit
// never falls below 0.
void ImageCropArea::setFrame(QRectF frame) {
    frame.setWidth(std::clamp(frame.width(), kMinSide, 1.0));
    frame.setHeight(std::clamp(frame.height(), kMinSide, 1.0));
    frame.moveLeft(std::clamp(frame.left(), 0.0, 1.0 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), 0.0, 1.0 - frame.height()));
    // Pushing a frame against an edge it already touches changes nothing, so no repaint or signal
    // follows.
    if (frame == _frame) {
        return;
    }
    _frame = frame;
    update();
    Q_EMIT frameChanged();
}

QRectF ImageCropArea::pictureRect() const {
    if (_preview.isNull()) {
        return {};
    }
    // The picture is fitted whole and centred: 400 × 200 in a widget of 300 × 300 becomes 300 ×
    // 150 at (0, 75).
    const QSizeF fitted = QSizeF(_preview.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                  fitted);
}

void ImageCropArea::moveBy(double dx, double dy) {
    setFrame(_frame.translated(dx, dy));
}

void ImageCropArea::scaleBy(double factor) {
    const QPointF centre = _frame.center();
    double w = _frame.width() * factor;
    double h = _frame.height() * factor;
    if (w > 1 || h > 1) {  // keep the aspect when the frame meets an edge
        // Both sides shrink by the same factor: 1.25 × 0.5 becomes 1 × 0.4.
        const double shrink = 1 / std::max(w, h);
        w *= shrink;
        h *= shrink;
    }
    // The step is refused as a whole, since setFrame would raise only the side that is too short
    // and so change the aspect.
    if (w < kMinSide || h < kMinSide) {
        return;
    }
    QRectF next(0, 0, w, h);
    // Growth is around the old centre; near an edge, setFrame then slides the frame back inside
    // the picture.
    next.moveCenter(centre);
    setFrame(next);
}

void ImageCropArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF picture = pictureRect();
    if (picture.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture, _preview);
    const QRectF frame(picture.x() + _frame.x() * picture.width(),
                       picture.y() + _frame.y() * picture.height(),
                       _frame.width() * picture.width(), _frame.height() * picture.height());
    // A painter path fills by the odd-even rule by default, so the inner rectangle becomes a hole
    // and only the part outside the frame is shaded.
    QPainterPath outside;
    outside.addRect(picture);
    outside.addRect(frame);
    QColor shade = palette().color(QPalette::Window);
    shade.setAlpha(150);
    painter.fillPath(outside, shade);
    QPen pen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::WindowText));
    pen.setWidthF(2);
    painter.setPen(pen);
    painter.drawRect(frame);
}

void ImageCropArea::keyPressEvent(QKeyEvent* event) {
    const double step = event->modifiers() & Qt::ShiftModifier ? kLargeStep : kStep;
    switch (event->key()) {
        case Qt::Key_Left:
            moveBy(-step, 0);
            break;
        case Qt::Key_Right:
            moveBy(step, 0);
            break;
        case Qt::Key_Up:
            moveBy(0, -step);
            break;
        case Qt::Key_Down:
            moveBy(0, step);
            break;
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with the equals key, so the plain key enlarges too.
        case Qt::Key_Equal:
            scaleBy(1.1);
            break;
        case Qt::Key_Minus:
            scaleBy(1 / 1.1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ImageCropArea::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    _dragStart = event->position();
    _frameAtDrag = _frame;
}

void ImageCropArea::mouseMoveEvent(QMouseEvent* event) {
    const QRectF picture = pictureRect();
    if (!(event->buttons() & Qt::LeftButton) || picture.isEmpty()) {
        return;
    }
    const QPointF delta = event->position() - _dragStart;
    // The whole distance is applied to the frame as it was at the press, so limits met on the way
    // do not add up as drift. Dragging 30 pixels across a picture 300 wide moves the frame by 0.1.
    setFrame(_frameAtDrag.translated(delta.x() / picture.width(), delta.y() / picture.height()));
}

}  // namespace brevola
