#pragma once
// Closing the window is leaving every open page: a page that holds work the user has not
// saved yet implements LeavesWithWindow and writes it (or asks, as it does on Back) before
// the window goes. A window that is going shows no snackbars, so these paths show none.

#include <QCoro/QCoroTask>
#include <QPointer>

namespace brevola {

class Navigator;

class LeavesWithWindow {
public:
    virtual ~LeavesWithWindow() = default;
    // Completes once the page's work is written; the page stays on the stack.
    virtual QCoro::Task<void> leaveWithWindow() = 0;
};

// Leaves the navigator's pages that hold such work, the top one first.
QCoro::Task<void> leavePagesWithWindow(QPointer<Navigator> navigator);

}  // namespace brevola
