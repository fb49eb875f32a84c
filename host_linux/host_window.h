#pragma once
// The host's one top-level window: it has the engine run the app in a child view, registers
// the plug-ins and stays hidden until the app's first frame has been drawn.

#include "host_plugins.h"

#include "brevola/engine/project.h"
#include "brevola/engine/view_controller.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <memory>

namespace brevola::host {

class HostWindow : public QWidget {
public:
    explicit HostWindow(engine::Project project);
    // Plug-ins first, then the view and the engine.
    ~HostWindow() override;

    // Origin and size are in units of 96 DPI. False when the engine or its view cannot be
    // made; the window is then never shown.
    bool create(const QString& title, QPoint origin, QSize size);
    void setQuitWhenClosed(bool quit) { _quitWhenClosed = quit; }

    engine::ViewController* viewController() const { return _controller.get(); }

    // The 96-DPI value scaled to a screen of the given DPI, truncated toward zero.
    static int scaled(int value, unsigned dpi);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool onCreated();
    void release();

    engine::Project _project;
    std::unique_ptr<engine::ViewController> _controller;
    std::unique_ptr<HostPlugins> _plugins;
    bool _quitWhenClosed = false;
};

}  // namespace brevola::host
