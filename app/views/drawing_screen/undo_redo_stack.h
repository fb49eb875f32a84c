#pragma once
// Undo and redo over the drawing page's sketch list. A new stroke (the list grew past what
// the stack accounted for) ends the redo history; changes of settings leave it alone, and
// nothing cleared comes back.

#include "views/drawing_screen/sketch.h"

#include <QObject>

namespace brevola {

class DrawingState;

class UndoRedoStack : public QObject {
    Q_OBJECT
public:
    explicit UndoRedoStack(DrawingState* state);

    void undo();
    void redo();
    void clear();
    bool canRedo() const { return _canRedo; }

Q_SIGNALS:
    void canRedoChanged(bool canRedo);

private:
    void sketchesCountListener();
    void setCanRedo(bool canRedo);

    DrawingState* _state;
    qsizetype _sketchCount;
    QList<Sketch> _redoStack;
    bool _canRedo = false;
};

}  // namespace brevola
