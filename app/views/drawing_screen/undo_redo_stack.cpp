/*
 * Moves sketches between the state's committed list and a redo stack. Its own edits raise the same
 * sketchesChanged signal as a new stroke, so they set _sketchCount first and the listener can tell
 * the two apart.
 */
#include "views/drawing_screen/undo_redo_stack.h"

#include "views/drawing_screen/drawing_state.h"

namespace brevola {

UndoRedoStack::UndoRedoStack(DrawingState* state)
    : QObject(state), _state(state), _sketchCount(state->sketches()->size()) {
    connect(state, &DrawingState::sketchesChanged, this, [this] { sketchesCountListener(); });
}

void UndoRedoStack::sketchesCountListener() {
    const qsizetype length = _state->sketches()->size();
    if (length > _sketchCount) {
        _redoStack.clear();
        setCanRedo(false);
        _sketchCount = length;
    }
}

void UndoRedoStack::setCanRedo(bool canRedo) {
    if (_canRedo == canRedo)
        return;
    _canRedo = canRedo;
    Q_EMIT canRedoChanged(canRedo);
}

void UndoRedoStack::undo() {
    const QList<Sketch>& list = *_state->sketches();
    if (list.isEmpty())
        return;
    // With three sketches, undo leaves a count of 2, and the next stroke makes 3 and ends redo. A
    // count left at 3 would miss that stroke.
    _sketchCount -= 1;
    QList<Sketch> next = list;
    _redoStack.append(next.takeLast());
    _state->setSketches(makeSketchList(std::move(next)));
    setCanRedo(true);
    _state->setCurrent(std::nullopt);
}

void UndoRedoStack::redo() {
    if (_redoStack.isEmpty())
        return;
    Sketch sketch = _redoStack.takeLast();
    setCanRedo(!_redoStack.isEmpty());
    // Raised before setSketches, or the listener would drop the remaining redo steps.
    _sketchCount += 1;
    QList<Sketch> next = *_state->sketches();
    next.append(std::move(sketch));
    _state->setSketches(makeSketchList(std::move(next)));
}

void UndoRedoStack::clear() {
    _sketchCount = 0;
    _redoStack.clear();
    _state->setSketches(makeSketchList());
    setCanRedo(false);
    _state->setCurrent(std::nullopt);
}

}  // namespace brevola
