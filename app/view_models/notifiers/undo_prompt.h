#pragma once
// The undo offer of a deletion inside its undo window, shown by the user interface (the one
// feedback snackbar) without the notifiers knowing any widget. With no prompt installed
// nothing is shown and the window's timer alone commits.

#include <QString>

#include <chrono>
#include <functional>

namespace brevola {

struct UndoRequest {
    QString title;
    QString message;  // empty: no second line
    QString actionLabel;
    std::chrono::milliseconds duration{5000};
    std::function<void()> onUndo;    // the action
    std::function<void()> onClosed;  // once, when the offer closes for any reason
};

class UndoPrompt {
public:
    virtual ~UndoPrompt() = default;
    // Replaces any offer shown before (whose close handler then runs).
    virtual void show(UndoRequest request) = 0;
};

}  // namespace brevola
