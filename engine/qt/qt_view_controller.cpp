#include "qt_engine.h"
#include "qt_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace brevola::engine {

namespace {

// The app's widgets go before the engine whose messenger and services they use.
void release(std::unique_ptr<QtView>& view, std::unique_ptr<QtEngine>& engine) {
    if (view != nullptr)
        view->rootChanged = nullptr;
    view.reset();
    engine.reset();
}

class QtViewController final : public ViewController {
public:
    QtViewController(std::unique_ptr<QtView> view, std::unique_ptr<QtEngine> engine)
        : _view(std::move(view)), _engine(std::move(engine)) {}

    ~QtViewController() override { release(_view, _engine); }

    Engine* engine() override { return _engine.get(); }
    View* view() override { return _view.get(); }

    std::optional<intptr_t> handleTopLevelWindowProc(NativeWindow, unsigned, uintptr_t,
                                                     intptr_t) override {
        return std::nullopt;  // Qt delivers its events to the widgets itself
    }

    void forceRedraw() override {
        if (_view != nullptr && _view->widget() != nullptr)
            _view->widget()->update();
    }

private:
    std::unique_ptr<QtView> _view;
    std::unique_ptr<QtEngine> _engine;
};

}  // namespace

std::unique_ptr<ViewController> ViewController::create(int width, int height,
                                                       const Project& project) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("[engine] a view needs a QApplication");
        return std::make_unique<QtViewController>(nullptr, nullptr);
    }
    auto view = std::make_unique<QtView>(width, height);
    auto engine = std::make_unique<QtEngine>(project, view.get());
    if (!engine->start())
        release(view, engine);
    return std::make_unique<QtViewController>(std::move(view), std::move(engine));
}

unsigned dpiForMonitor(intptr_t monitor) {
    auto* screen =
        monitor != 0 ? reinterpret_cast<QScreen*>(monitor) : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96;
    // Qt reports device-independent DPI; the monitor's own is that times its pixel ratio.
    const double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
    return dpi > 0 ? static_cast<unsigned>(std::lround(dpi)) : 96;
}

void resyncOutputStreams() {
    // Linux streams need no re-attachment; flush what is buffered so nothing is reordered.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace brevola::engine
