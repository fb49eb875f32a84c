/*
 * Places a top-level window on its screen and fills it with the engine's view. create sets the
 * geometry, then onCreated builds the controller, the plug-ins and the layout; the window appears
 * only when the next-frame callback runs. release takes this down, both before a repeated create
 * and on destruction.
 */
#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace brevola::host {

HostWindow::HostWindow(engine::Project project) : _project(std::move(project)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

HostWindow::~HostWindow() {
    release();
}

void HostWindow::release() {
    // The plug-ins hold pointers into the controller's engine, so they must go first.
    _plugins.reset();
    _controller.reset();
}

int HostWindow::scaled(int value, unsigned dpi) {
    return static_cast<int>(value * (static_cast<double>(dpi) / 96.0));
}

bool HostWindow::create(const QString& title, QPoint origin, QSize size) {
    release();
    QScreen* screen = QGuiApplication::screenAt(origin);
    // No screen contains the origin, for example when it lies outside the desktop.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const unsigned dpi = engine::dpiForMonitor(reinterpret_cast<intptr_t>(screen));
    // Scaled in device pixels, then back to Qt's device-independent units (the nearest one
    // where a fractional scale puts a pixel between two units).
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    auto toQt = [&](int value) {
        // At 120 DPI and ratio 1.25, 10 scales to 12, and 12 / 1.25 = 9.6 rounds to 10.
        return qRound(scaled(value, dpi) / ratio);
    };
    setWindowTitle(title);
    move(toQt(origin.x()), toQt(origin.y()));
    resize(toQt(size.width()), toQt(size.height()));
    return onCreated();
}

bool HostWindow::onCreated() {
    _controller = engine::ViewController::create(width(), height(), _project);
    engine::Engine* engine = _controller->engine();
    engine::View* view = _controller->view();
    if (engine == nullptr || view == nullptr)
        return false;
    _plugins = std::make_unique<HostPlugins>(*engine, [this] { close(); });

    auto* child = reinterpret_cast<QWidget*>(view->nativeWindow());
    layout()->addWidget(child);
    setFocusProxy(child);  // an activated window gives the keyboard to the view
    child->setFocus();

    // Set before the redraw is forced, so that frame cannot slip past unseen and leave the window
    // hidden.
    engine->setNextFrameCallback([this] { showNormal(); });
    _controller->forceRedraw();
    return true;
}

void HostWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A refused close must not quit.
    if (event->isAccepted() && _quitWhenClosed)
        QCoreApplication::quit();
}

}  // namespace brevola::host
