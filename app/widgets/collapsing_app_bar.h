#pragma once
// A page's app bar that collapses as the content under it scrolls and expands as it scrolls
// back: it shows its bar less the content's scrolled distance (at most the bar's height), the
// bar sliding up inside it and the content taking the room. It stands where the bar stood in
// the page's column. The page tells it which scroll bar the shown content has; the bar opens
// fully while the keyboard is on one of its controls.

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace brevola {

class CollapsingAppBar : public QWidget {
    Q_OBJECT
public:
    explicit CollapsingAppBar(QWidget* bar, QWidget* parent = nullptr);
    ~CollapsingAppBar() override;

    // The content the bar follows from now on (none: the bar stays open).
    void follow(QScrollBar* scrollBar);
    QWidget* bar() const { return _bar; }
    QScrollBar* followed() const { return _scroll; }
    // How much of the bar is scrolled away.
    int collapsed() const { return _collapsed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    int barHeight() const;

    QWidget* _bar;
    QPointer<QScrollBar> _scroll;
    QMetaObject::Connection _following;
    QMetaObject::Connection _focusWatch;
    int _collapsed = 0;
    bool _keyboardInside = false;
};

}  // namespace brevola
