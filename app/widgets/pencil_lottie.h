#pragma once
// A pencil animation played in a loop at a given height (the width follows from the
// animation's ratio), rendered by rlottie into an image with the colours of its named
// layers overridden: the pencil's parts are shades of one colour, blended toward the
// background for the wood and the eraser.

#include "widgets/pencil_animation.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace rlottie {
class Animation;
}

namespace brevola {

class Timer;

struct LottieColourOverride {
    enum class Property { fillColour, strokeColour };
    QString layer;  // addressed by the key path ("**", layer)
    Property property;
    QColor value;
    bool operator==(const LottieColourOverride&) const = default;
};

class PencilLottie : public QWidget {
    Q_OBJECT
public:
    // The overrides, in order, for a colour on a background.
    static std::vector<LottieColourOverride> delegatesFor(const QColor& colour,
                                                          const QColor& background);
    // The colour with its HSL lightness lowered by amount, clamped to 0..1.
    static QColor _shade(const QColor& colour, double amount);

    // colour: default the theme's primary; background: default the theme's background.
    PencilLottie(PencilAnimation animation, std::optional<double> height = {},
                 std::optional<QColor> colour = {}, std::optional<QColor> background = {},
                 QWidget* parent = nullptr);
    ~PencilLottie() override;

    PencilAnimation animation() const { return _animation; }
    void setAnimationHeight(double height);
    double animationHeight() const { return _height; }
    bool isLoaded() const { return static_cast<bool>(_player); }
    int frameCount() const;
    int currentFrame() const { return _frame; }
    void setPlaying(bool playing);
    bool isPlaying() const { return _playing; }

    // The frame as drawn at a size (tests and the share preview render it this way).
    QImage renderFrame(int frame, QSize size) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyColours();
    void advanceFrame();
    void updateTimer();

    PencilAnimation _animation;
    double _aspect;
    double _height;
    bool _fixedHeight;
    std::optional<QColor> _colour;
    std::optional<QColor> _background;
    std::unique_ptr<rlottie::Animation> _player;
    Timer* _timer = nullptr;
    int _frame = 0;
    bool _playing = true;
};

}  // namespace brevola
