#include "qt_engine.h"

#include "qt_view.h"

#include <QApplication>
#include <QLayout>
#include <QTimer>
#include <QtDebug>

#include <exception>

namespace brevola::engine {

class QtEngine::Context final : public AppContext {
public:
    explicit Context(QtEngine* engine) : _engine(engine) {}
    BinaryMessenger* messenger() override { return _engine->messenger(); }
    ServiceRegistry& services() override { return _engine->services(); }
    const std::vector<std::string>& arguments() const override {
        return _engine->_project.entrypointArguments;
    }
    void setRootWidget(QWidget* widget) override { _engine->_view->setRootWidget(widget); }

private:
    QtEngine* _engine;
};

class QtEngine::Registrar final : public PluginRegistrar {
public:
    Registrar(std::string name, QtEngine* engine) : _name(std::move(name)), _engine(engine) {}
    const std::string& pluginName() const override { return _name; }
    BinaryMessenger* messenger() override { return _engine->messenger(); }
    ServiceRegistry& services() override { return _engine->services(); }
    View* view() override { return _engine->view(); }

private:
    std::string _name;
    QtEngine* _engine;
};

QtEngine::QtEngine(const Project& project, QtView* view)
    : _project(project), _view(view), _context(std::make_unique<Context>(this)) {
    _view->rootChanged = [this] {
        if (!_frameCallbacks.empty())
            scheduleFrame();
    };
}

QtEngine::~QtEngine() {
    _registrars.clear();
    _services.clear();
}

bool QtEngine::start() {
    const QString path = QString::fromStdString(_project.appLibraryPath.string());
    _library.setFileName(path);
    if (!_library.load()) {
        qWarning().noquote() << "[engine] cannot load the app library:" << _library.errorString();
        return false;
    }
    const std::string symbol =
        _project.entrypoint.empty() ? std::string(kAppEntryPointSymbol) : _project.entrypoint;
    auto entry = reinterpret_cast<AppEntryPoint>(_library.resolve(symbol.c_str()));
    if (entry == nullptr) {
        qWarning().noquote() << "[engine] the app library has no entry point"
                             << QString::fromStdString(symbol);
        return false;
    }
    int status = 0;
    try {
        status = entry(_context.get());
    } catch (const std::exception& e) {
        qWarning().noquote() << "[engine] the app's entry point failed:" << e.what();
        return false;
    } catch (...) {
        // Whatever the app throws, the host must see a failed start, not end on it.
        qWarning().noquote() << "[engine] the app's entry point failed with an unknown error";
        return false;
    }
    if (status != 0) {
        qWarning().noquote() << "[engine] the app's entry point returned" << status;
        return false;
    }
    return true;
}

PluginRegistrar* QtEngine::registrarForPlugin(const std::string& name) {
    auto& registrar = _registrars[name];
    if (!registrar)
        registrar = std::make_unique<Registrar>(name, this);
    return registrar.get();
}

void QtEngine::setNextFrameCallback(std::function<void()> callback) {
    if (!callback)
        return;
    _frameCallbacks.push_back(std::move(callback));
    scheduleFrame();
}

void QtEngine::scheduleFrame() {
    if (_frameScheduled)
        return;
    _frameScheduled = true;
    // After the work already queued (the app's start, pending layouts), like a frame would.
    QTimer::singleShot(0, &_timerContext, [this] { drawFrame(); });
}

// A frame is the app's root laid out and rendered once at the view's size. The window may
// still be hidden (the host shows it after this), so the frame is rendered off screen.
// Before the app has set its root there is nothing to draw: the callbacks wait for it.
void QtEngine::drawFrame() {
    _frameScheduled = false;
    if (_frameCallbacks.empty() || _view == nullptr || _view->rootWidget() == nullptr)
        return;
    QWidget* widget = _view->widget();
    if (widget->layout() != nullptr)
        widget->layout()->activate();
    (void)widget->grab();
    auto callbacks = std::move(_frameCallbacks);
    _frameCallbacks.clear();
    for (auto& callback : callbacks) callback();
}

void QtEngine::reloadSystemFonts() {
    // Qt keeps its own font database; re-applying the application font makes every widget
    // lay its text out again with the fonts the system now has.
    QApplication::setFont(QApplication::font());
}

}  // namespace brevola::engine
