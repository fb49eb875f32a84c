/*
 * Watches a widget for its first paint event, reacts once the event loop runs again, and then
 * deletes itself.
 */
#include "shell/first_frame_probe.h"

#include "services/debug_console.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace brevola {

void FirstFrameProbe::watch(QWidget* root) {
    // The root is the parent, so a root destroyed before it paints takes the probe with it.
    auto* probe = new FirstFrameProbe(root);
    root->installEventFilter(probe);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!_seen && event->type() == QEvent::Paint) {
        // Further paints can arrive before deleteLater takes effect; the flag keeps them from
        // queuing a second timer.
        _seen = true;
        // After this paint has been handed to the window system.
        QTimer::singleShot(0, this, [this] {
            if (qEnvironmentVariableIntValue("BREVOLA_QUIT_AFTER_FIRST_FRAME") == 1) {
                debugPrint(QStringLiteral("[startup] first frame"));
                QCoreApplication::quit();
            }
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace brevola
