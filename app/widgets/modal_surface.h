#pragma once
// The one modal base of sheets and dialogs: a scrim over the whole navigator with the route's
// widget on it (centred for a dialog, along the bottom for a sheet). A press on the scrim or
// Escape dismisses it (when the route allows); Tab and Shift+Tab cycle among its own
// controls only; the focus goes back where it was when it closes.

#include "shell/route.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace brevola {

class ModalSurface : public QWidget {
    Q_OBJECT
public:
    ModalSurface(QWidget* content, RouteKind kind, bool barrierDismissible,
                 QWidget* parent = nullptr);
    ~ModalSurface() override;

    QWidget* content() const { return _content.data(); }
    RouteKind kind() const { return _kind; }
    // Called on a press on the scrim or Escape (the navigator pops the route).
    void setOnDismiss(std::function<void()> onDismiss) { _onDismiss = std::move(onDismiss); }
    void dismiss();
    // Places the content for the current size.
    void place();
    // Gives the focus to the content's first control.
    void takeFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> focusChain() const;

    QPointer<QWidget> _content;
    RouteKind _kind;
    bool _barrierDismissible;
    std::function<void()> _onDismiss;
    QPointer<QWidget> _focusBefore;
};

}  // namespace brevola
