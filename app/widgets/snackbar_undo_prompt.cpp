#include "widgets/snackbar_undo_prompt.h"

#include "shell/navigator.h"
#include "widgets/app_snackbar.h"
#include "widgets/delete_dialog.h"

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

QCoro::Task<bool> UiNotifierServices::confirmDelete() {
    QPointer<QWidget> context = navigatorKey().currentContext();
    if (!context)
        co_return false;
    auto asking = showDeleteDialog(context, true);
    co_return co_await std::move(asking);
}

}  // namespace brevola
