#pragma once
// Shows the drawer over its page: a scrim of black at 40 % and the drawer sliding in from the
// left edge. It opens by its page's menu button or by a drag to the right that starts within
// 100 px of the page's left edge. A press on the scrim, Escape or the drawer's own back
// action closes it; while open, Tab cycles within the drawer. The drawer is made at each
// opening.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace brevola {

class HomeDrawer;
class ScheduledAnimation;

class DrawerHost : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEdgeDragWidth = 100;

    DrawerHost(std::function<HomeDrawer*()> makeDrawer, QWidget* page);

    void open();
    void close();
    bool isOpen() const { return _drawer != nullptr && !_closing; }
    HomeDrawer* drawer() const { return _drawer.data(); }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    class EdgeDrag;

    std::function<HomeDrawer*()> _makeDrawer;
    QPointer<HomeDrawer> _drawer;
    QPointer<QWidget> _focusBefore;
    ScheduledAnimation* _slide;
    bool _closing = false;
};

}  // namespace brevola
