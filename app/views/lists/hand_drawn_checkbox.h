#pragma once
// The hand-drawn check box of the list items: a slightly tilted square with a rounded check
// mark. A tap flips the shown value at once; ticking plays the completion feedback and a
// short bounce; 700 ms after every tap the owner is told, and the owner toggles the stored
// value itself. A new value from the owner replaces the shown one. 25 square (48 with larger
// tap targets); Space ticks it from the keyboard.

#include <QAbstractButton>
#include <QColor>

#include <chrono>
#include <functional>

class QPainter;

namespace brevola {

class ScheduledAnimation;

// The glyph (`_HandBoxGlyph`): a square of `size` centred at `centre`, turned by `tilt`
// radians, with a check mark of 1.5 × size when checked.
void paintHandBoxGlyph(QPainter& painter, QPointF centre, double size, bool checked, double tilt,
                       const QColor& colour);

// The bounce's scale at a linear progress 0..1: 1 → 1.3 ease-out (35 %), 1.3 → 0.9 ease-in
// (30 %), 0.9 → 1 elastic-out (35 %).
double handBoxBounceScale(double progress);

class HandDrawnCheckbox : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReportDelay{700};
    static constexpr std::chrono::milliseconds kBounce{350};

    HandDrawnCheckbox(bool value, std::function<void()> onChanged, double glyphSize = 15,
                      double tilt = 0, QWidget* parent = nullptr);

    // The owner's value; taken when it differs from the previous one.
    void setValue(bool value);
    bool shownValue() const { return _contition; }
    // 48 with "a11y_larger_taps", else 25.
    int boxSize() const;
    int rippleRadius() const;
    ScheduledAnimation* bounce() const { return _bounce; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    void tapped();

    bool _value;
    bool _contition;
    std::function<void()> _onChanged;
    double _glyphSize;
    double _tilt;
    ScheduledAnimation* _bounce;
};

}  // namespace brevola
