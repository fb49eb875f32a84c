#pragma once
// The tool panel under the canvas: paper templates, tools and colours, size, the filled
// toggle and polygon sides, undo / redo / clear and Save. Every control shows and sets the
// page's state directly; the panel keeps only the undo and redo stack.

#include "views/drawing_screen/sketch.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QSlider;
class QToolButton;

namespace brevola {

class DrawingState;
class UndoRedoStack;
struct ThemeTokens;

class CanvasSideBar : public QWidget {
    Q_OBJECT
public:
    // canvasSize: the logical size of the canvas area at the moment of the export.
    CanvasSideBar(DrawingState* state, std::function<QSize()> canvasSize,
                  QWidget* parent = nullptr);

    // The PNG of the committed layer at twice the canvas size, none when that fails.
    QCoro::Task<std::optional<QByteArray>> getBytes();

    UndoRedoStack* undoStack() const { return _stack; }
    QToolButton* templateChip(BackgroundTemplate paper) const { return _templates.value(paper); }
    QToolButton* toolButton(DrawingMode mode) const { return _tools.value(mode); }
    QToolButton* penSwatch() const { return _penSwatch; }
    QToolButton* backgroundSwatch() const { return _backgroundSwatch; }
    QSlider* sizeSlider() const { return _slider; }
    QLabel* sizeLabel() const { return _sizeLabel; }
    QToolButton* filledToggle() const { return _filled; }
    QToolButton* sidesMinus() const { return _minus; }
    QToolButton* sidesPlus() const { return _plus; }
    QLabel* sidesLabel() const { return _sides; }
    QToolButton* undoButton() const { return _undo; }
    QToolButton* redoButton() const { return _redo; }
    QToolButton* clearButton() const { return _clear; }
    QToolButton* saveButton() const { return _save; }

    // Save: the result of getBytes, handed to the page (which pops with it).
    std::function<void(std::optional<QByteArray>)> onSaved;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildTemplateRow();
    QWidget* buildToolsRow();
    QWidget* buildSizeRow();
    QWidget* buildActionRow();
    void refresh();
    void retranslate();
    void applyTheme(const ThemeTokens& t);
    QCoro::Task<void> pickColour(bool pen);
    QCoro::Task<void> save();

    DrawingState* _state;
    std::function<QSize()> _canvasSize;
    UndoRedoStack* _stack;
    QMap<BackgroundTemplate, QToolButton*> _templates;
    QMap<DrawingMode, QToolButton*> _tools;
    QToolButton* _penSwatch = nullptr;
    QToolButton* _backgroundSwatch = nullptr;
    QSlider* _slider = nullptr;
    QLabel* _sizeIcon = nullptr;
    QLabel* _sizeLabel = nullptr;
    QToolButton* _filled = nullptr;
    QWidget* _stepper = nullptr;
    QToolButton* _minus = nullptr;
    QLabel* _sides = nullptr;
    QToolButton* _plus = nullptr;
    QToolButton* _undo = nullptr;
    QToolButton* _redo = nullptr;
    QToolButton* _clear = nullptr;
    QToolButton* _save = nullptr;
};

}  // namespace brevola
