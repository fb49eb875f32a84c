#pragma once
// The drawing page: the canvas above the tool panel, over an optional background picture.
// Its one product is the PNG it is popped with on Save (a QByteArray), none otherwise.

#include "shell/page.h"

#include <optional>

namespace brevola {

class CanvasSideBar;
class DrawingCanvas;
class DrawingState;

class DrawingPage : public Page {
    Q_OBJECT
public:
    // background: the path of a picture to draw over, none for plain paper.
    explicit DrawingPage(std::optional<QString> background, QWidget* parent = nullptr);

    DrawingState* state() const { return _state; }
    DrawingCanvas* canvas() const { return _canvas; }
    CanvasSideBar* sideBar() const { return _sideBar; }

    void applyTheme(const ThemeTokens& tokens) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadBackground();

    std::optional<QString> _backgroundPath;
    bool _loaded = false;
    DrawingState* _state;
    DrawingCanvas* _canvas;
    CanvasSideBar* _sideBar;
};

}  // namespace brevola
