#pragma once
// The pulsing glow behind a child while something is active: two discs in the glow colour
// grow from the centre and fade, in passes of 2 seconds with a pause of 100 ms between them.
// The glow fills a 48 by 48 square around the child.

#include <QColor>
#include <QWidget>

#include <chrono>

namespace brevola {

class ScheduledAnimation;

class AvatarGlow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSquare = 48;  // twice the glow radius 24
    static constexpr std::chrono::milliseconds kPass{2000};
    static constexpr std::chrono::milliseconds kPause{100};

    AvatarGlow(QWidget* child, QColor glowColour, QWidget* parent = nullptr);

    void setAnimate(bool animate);
    bool animate() const { return _animate; }
    void setGlowColour(const QColor& colour);

    // The discs of the current frame (0 while not animating), for tests and painting.
    double smallDiscDiameter() const;
    double bigDiscDiameter() const;
    double discOpacity() const;
    ScheduledAnimation* controller() const { return _controller; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startPass();

    QWidget* _child;
    QColor _colour;
    ScheduledAnimation* _controller;
    bool _animate = false;
    quint64 _generation = 0;  // a pause pending from an earlier run does nothing
};

}  // namespace brevola
