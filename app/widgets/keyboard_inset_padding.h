#pragma once
// Free space under a child as high as the on-screen keyboard covers of the view, and
// nothing on the other sides. Without a duration the space follows the inset at once; with
// one, changes are animated with the curve. A desktop without an on-screen keyboard has an
// inset of 0.

#include <QEasingCurve>
#include <QWidget>

#include <chrono>
#include <optional>

class QVBoxLayout;

namespace brevola {

class ScheduledAnimation;

// The height the on-screen keyboard covers now (0 when none is shown).
int keyboardInset();

class KeyboardInsetPadding : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardInsetPadding(QWidget* child,
                                  std::optional<std::chrono::milliseconds> duration = {},
                                  QEasingCurve curve = QEasingCurve::Linear,
                                  QWidget* parent = nullptr);

    int bottomSpace() const { return _space; }
    // What the inset reads (the input method's keyboard, or what a test sets).
    void setInset(int inset);

private:
    void applySpace(int space);

    QVBoxLayout* _layout = nullptr;
    ScheduledAnimation* _animation = nullptr;
    int _space = 0;
    int _from = 0;
    int _to = 0;
};

}  // namespace brevola
