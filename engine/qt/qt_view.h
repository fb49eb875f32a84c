#pragma once

#include "brevola/engine/view_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace brevola::engine {

// The view on Linux: a plain widget that the app's root widget fills.
class QtView final : public View {
public:
    QtView(int width, int height);
    ~QtView() override;

    NativeWindow nativeWindow() const override;
    QWidget* widget() const { return _widget; }

    // Replaces the app's root widget (the old one is deleted); the view owns it.
    void setRootWidget(QWidget* root);
    QWidget* rootWidget() const { return _root; }

    std::function<void()> rootChanged;

private:
    // The host reparents the widget into its window, which may delete it first.
    QPointer<QWidget> _widget;
    QPointer<QWidget> _root;
};

}  // namespace brevola::engine
