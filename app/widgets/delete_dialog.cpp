/*
 * Asks a yes-or-no question through showGenericDialog and reduces its optional answer to a plain
 * bool.
 */
#include "widgets/delete_dialog.h"

#include "widgets/generic_dialog.h"
#include "widgets/shell_texts.h"

namespace brevola {

QCoro::Task<bool> showDeleteDialog(QPointer<QWidget> context, bool hideWarning) {
    // Stays unset when hideWarning is true, and the dialog then builds no message label.
    std::optional<QString> content;
    if (!hideWarning)
        content = shellTexts().deleteWorning();
    std::function<DialogOptions<bool>()> options = [] {
        return DialogOptions<bool>{{shellTexts().yes(), true}, {shellTexts().cancel(), false}};
    };
    auto asking =
        showGenericDialog<bool>(std::move(context), shellTexts().deleteAsk(), std::move(content),
                                MaterialIcon::deleteForever, std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // A dismissal, or a context without a navigator, yields no value and counts as false, so only
    // a press of the first button confirms.
    co_return answer.value_or(false);
}

}  // namespace brevola
