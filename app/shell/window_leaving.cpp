/*
 * Collects the open pages from the top down, then lets each one that implements LeavesWithWindow
 * finish its work before the next begins.
 */
#include "shell/window_leaving.h"

#include "shell/navigator.h"

namespace brevola {

QCoro::Task<void> leavePagesWithWindow(QPointer<Navigator> navigator) {
    if (!navigator)
        co_return;
    // Pages can be deleted while another one is being awaited. The guarded pointers then become
    // null, the cast below yields null and the page is skipped. The navigator itself is not used
    // after this list is built.
    QList<QPointer<QWidget>> pages;
    const QList<Route*> routes = navigator->routes();
    for (auto it = routes.crbegin(); it != routes.crend(); ++it) {
        if (*it && (*it)->content())
            pages.append((*it)->content());
    }
    for (const QPointer<QWidget>& page : pages) {
        auto* leaving = dynamic_cast<LeavesWithWindow*>(page.data());
        if (!leaving)
            continue;
        auto writing = leaving->leaveWithWindow();
        co_await std::move(writing);
    }
}

}  // namespace brevola
