/*
 * Paints one image from two pieces of state, _zoom and _pan, which the wheel, mouse and key
 * handlers change before asking for a repaint. Press, move and release work together through
 * _pressAt and _dragged to tell a click, which toggles the bar, from a drag, which pans. The bar's
 * visibility is mirrored in _controls, and each time it is shown through toggleControls() a new
 * hide timer starts. The bar is laid over the picture by hand in resizeEvent(), outside any
 * layout.
 */
#include "views/task_screen/full_screen_task/image_full_screen.h"

#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/tool_buttons.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace brevola {

namespace {
// The viewer is black whatever the theme: a photo reads best on it.
const QColor kPage(Qt::black);
// Black at 102 of 255, or 40 percent opacity, so the picture shows through the bar.
const QColor kBar(0, 0, 0, 102);
// In pixels, as horizontal plus vertical distance: a move of (2, 1) is still a click, while (2, 2)
// starts a drag.
constexpr double kDragSlop = 4;
}  // namespace

ImageFullScreen::ImageFullScreen(QImage image, QWidget* parent)
    : Page(parent), _image(std::move(image)), _bar(new QWidget(this)) {
    setObjectName(QStringLiteral("imageFullScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // A plain child widget does not fill its background unless told to, and the palette colour set
    // below would not show.
    _bar->setAutoFillBackground(true);
    QPalette bar = _bar->palette();
    bar.setColor(QPalette::Window, kBar);
    _bar->setPalette(bar);
    auto* line = new QHBoxLayout(_bar);
    _back = makeIconButton(_bar, u"arrow_back", currentTexts().back());
    _back->setStyleSheet(
        QStringLiteral("QToolButton{background:transparent;color:white;border:none;}"));
    line->addWidget(_back);
    line->addStretch();
    connect(_back, &QToolButton::clicked, this, [this] { leave(); });
}

// Without a navigator the page stays. Nothing here touches the page after pop().
void ImageFullScreen::leave() {
    if (Navigator* nav = navigator())
        nav->pop();
}

void ImageFullScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // The bar starts out visible without passing through toggleControls(), so its first hide is
    // scheduled here. Later show events, such as after the page was covered, must not do it again.
    if (!_opened) {
        _opened = true;
        autoHideControls();
        setFocus();
    }
}

void ImageFullScreen::autoHideControls() {
    // Every appearance schedules its own hide; none is cancelled.
    QPointer<ImageFullScreen> self(this);
    // The page may be gone when the timer fires, hence the guarded pointer. If the bar is already
    // hidden, the timer does nothing.
    Timer::singleShot(kAutoHide, this, [self] {
        if (self && self->_controls) {
            self->_controls = false;
            self->_bar->hide();
        }
    });
}

void ImageFullScreen::toggleControls() {
    _controls = !_controls;
    _bar->setVisible(_controls);
    if (_controls)
        autoHideControls();
}

// Limits every zoom, whatever its source: at 4.0 a step in asks for 5.0 and stays at 4.0. The
// steps 1.25 and 0.8 are inverses, so one in and one out return to the same zoom unless a limit
// was hit.
void ImageFullScreen::setZoom(double zoom) {
    _zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    update();
}

void ImageFullScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    _bar->setGeometry(0, 0, width(), Themes::tokens().tap.row);
    _back->setFont(Themes::tokens().iconFont(Themes::tokens().icon.standard));
}

void ImageFullScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPage);
    const ThemeTokens t = Themes::tokens();
    if (_image.isNull()) {
        p.setPen(QColor(255, 255, 255, 102));
        p.setFont(t.iconFont(48));
        // Taking 60 off the bottom lifts the centre by 30, and adding 60 at the top lowers it by
        // 30, so icon and text sit 60 pixels apart around the middle.
        const QRect centre = rect();
        p.drawText(centre.adjusted(0, 0, 0, -60), Qt::AlignCenter, glyph(u"broken_image"));
        p.setPen(QColor(255, 255, 255, 128));
        p.setFont(t.text(14));
        p.drawText(centre.adjusted(0, 60, 0, 0), Qt::AlignCenter,
                   currentTexts().imageNotAvailable());
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Zoom 1 means fitted to the page, not the image's own size. A 2000 x 1000 image on an 800 x
    // 600 page is drawn at 800 x 400 from (0, 100); at zoom 2 it is 1600 x 800 from (-400, -100),
    // before _pan is added.
    const QSizeF fitted = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatio) * _zoom;
    const QPointF topLeft =
        QPointF(width() - fitted.width(), height() - fitted.height()) / 2 + _pan;
    p.drawImage(QRectF(topLeft, fitted), _image);
}

void ImageFullScreen::mousePressEvent(QMouseEvent* event) {
    _pressAt = event->position();
    _dragged = false;
}

void ImageFullScreen::mouseMoveEvent(QMouseEvent* event) {
    const QPointF delta = event->position() - _pressAt;
    // Until the threshold is reached _pressAt stays put, so small moves add up. The first pan then
    // includes them and the picture stays under the pointer.
    if (!_dragged && delta.manhattanLength() < kDragSlop)
        return;
    _dragged = true;
    _pan += delta;
    _pressAt = event->position();
    update();
}

void ImageFullScreen::mouseReleaseEvent(QMouseEvent*) {
    if (!_dragged)
        toggleControls();
}

void ImageFullScreen::wheelEvent(QWheelEvent* event) {
    setZoom(_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
}

void ImageFullScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            leave();
            return;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            setZoom(_zoom * 1.25);
            return;
        case Qt::Key_Minus:
            setZoom(_zoom * 0.8);
            return;
        case Qt::Key_Space:
            toggleControls();
            return;
        case Qt::Key_Left:
            // The arrows move the view, so the picture goes the other way: Left shifts it right
            // and uncovers its left side.
            _pan.rx() += 40;
            update();
            return;
        case Qt::Key_Right:
            _pan.rx() -= 40;
            update();
            return;
        case Qt::Key_Up:
            _pan.ry() += 40;
            update();
            return;
        case Qt::Key_Down:
            _pan.ry() -= 40;
            update();
            return;
        default:
            Page::keyPressEvent(event);
    }
}

}  // namespace brevola
