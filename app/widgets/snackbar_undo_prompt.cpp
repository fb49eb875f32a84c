/*
 * Turns an undo request into snackbar options, moving both of its callbacks out of the request,
 * and hands them with the title to AppSnackbar.
 */
#include "widgets/snackbar_undo_prompt.h"

#include "widgets/app_snackbar.h"

namespace brevola {

void SnackbarUndoPrompt::show(UndoRequest request) {
    SnackOptions options;
    options.message = request.message;
    options.actionLabel = request.actionLabel;
    options.onAction = std::move(request.onUndo);
    options.onClosed = std::move(request.onClosed);
    options.duration = request.duration;
    AppSnackbar::show(request.title, std::move(options));
}

}  // namespace brevola
