/*
 * Puts the canvas above the side bar, with one DrawingState shared by both, and closes itself with
 * the PNG as its result once the side bar reports a save. The background picture is loaded at the
 * first show.
 */
#include "views/drawing_screen/drawing_page.h"

#include "shell/navigator.h"
#include "views/drawing_screen/canvas_side_bar.h"
#include "views/drawing_screen/drawing_canvas.h"
#include "views/drawing_screen/drawing_state.h"

#include <QBoxLayout>
#include <QImageReader>

namespace brevola {

DrawingPage::DrawingPage(std::optional<QString> background, QWidget* parent)
    : Page(parent),
      _backgroundPath(std::move(background)),
      _state(new DrawingState(this)),
      _canvas(new DrawingCanvas(_state, this)),
      _sideBar(new CanvasSideBar(
          _state, [this] { return _canvas->size(); }, this)) {
    setObjectName(QStringLiteral("drawingPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_canvas, 1);
    column->addWidget(_sideBar);
    _sideBar->onSaved = [this](std::optional<QByteArray> bytes) {
        Navigator* nav = navigator();
        // The page may no longer be on top when the save reports back; popping then would close a
        // different page.
        if (!nav || nav->top() != this)
            return;
        // A failed export closes the page as well, but without a result.
        nav->pop(bytes ? std::optional<QVariant>(QVariant(*bytes)) : std::nullopt);
    };
}

void DrawingPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // Show events can come repeatedly. The flag is set before loading, so a failed load is not
    // tried again.
    if (!_loaded) {
        _loaded = true;
        loadBackground();
    }
}

// The task's picture is a file of the image folder; whatever cannot be read or decoded
// leaves plain paper, without a message.
void DrawingPage::loadBackground() {
    if (!_backgroundPath || _backgroundPath->isEmpty())
        return;
    QImageReader reader(*_backgroundPath);
    // Has to precede read: it applies the orientation stored in the file, which QImageReader
    // ignores by default.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (!image.isNull())
        _state->setBackground(std::move(image));
}

void DrawingPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
}

}  // namespace brevola
