#pragma once
// The undo offer of deletions as the one feedback snackbar: showing it clears the snackbar
// shown before, whose close handler then commits that earlier deletion.

#include "view_models/notifiers/undo_prompt.h"

namespace brevola {

class SnackbarUndoPrompt : public UndoPrompt {
public:
    void show(UndoRequest request) override;
};

}  // namespace brevola
