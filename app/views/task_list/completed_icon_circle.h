#pragma once
// The round done toggle of steps: a filled circle with a check mark when done, an empty
// circle otherwise. A tap flips the shown value at once (ticking plays the completion
// feedback and the bounce) and schedules its own report 700 ms later, so two taps give two
// reports and the second takes the first back; the owner flips the stored value at each. A
// new value from the owner replaces the shown one; a value the owner keeps undoes no tap.
// Announced as a checkable button whose state is the shown value; its press and toggle
// actions are the tap.

#include <QAbstractButton>
#include <QColor>

#include <chrono>
#include <functional>
#include <optional>

namespace brevola {

class ScheduledAnimation;

class CompletedIconCircle : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReportDelay{700};
    static constexpr std::chrono::milliseconds kBounce{350};
    static constexpr std::chrono::milliseconds kFade{500};

    // colour: none draws in the theme's font colour.
    CompletedIconCircle(bool done, std::optional<QColor> colour, std::function<void()> onTap,
                        QWidget* parent = nullptr);

    // The owner's value; taken when it differs from the previous one.
    void setDone(bool done);
    bool shownDone() const { return _shown; }
    void setColour(std::optional<QColor> colour);
    // 8 around the icon, 12 with "a11y_larger_taps".
    int margin() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    void tapped();
    void showChecked();

    bool _input;
    bool _shown;
    bool _syncing = false;
    std::optional<QColor> _colour;
    std::function<void()> _onTap;
    ScheduledAnimation* _bounce;
    ScheduledAnimation* _fade;  // 1 while done is shown
};

}  // namespace brevola
