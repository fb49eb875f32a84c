/*
 * Keeps one plain widget whose margin-free layout stretches the app's root widget over the whole
 * view, and reports each change of root through rootChanged.
 */
#include "qt_view.h"

#include <QVBoxLayout>

#include <algorithm>

namespace brevola::engine {

QtView::QtView(int width, int height) : _widget(new QWidget) {
    _widget->setObjectName(QStringLiteral("engineView"));
    auto* layout = new QVBoxLayout(_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _widget->resize(std::max(width, 1), std::max(height, 1));
    _widget->setFocusPolicy(Qt::StrongFocus);
}

QtView::~QtView() {
    // The pointer reads null once the host's window has deleted the widget, and deleting null does
    // nothing.
    delete _widget.data();
}

NativeWindow QtView::nativeWindow() const {
    return reinterpret_cast<NativeWindow>(_widget.data());
}

void QtView::setRootWidget(QWidget* root) {
    if (_widget == nullptr || root == _root)
        return;
    delete _root.data();
    _root = root;
    if (root != nullptr) {
        _widget->layout()->addWidget(root);
        _widget->setFocusProxy(root);
    }
    if (rootChanged)
        rootChanged();
}

}  // namespace brevola::engine
