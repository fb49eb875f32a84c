/*
 * Returns early for both scheduled outcomes, so the code after that deals only with reminders that
 * were not armed.
 */
#include "widgets/reminder_result.h"

#include "base/async/fire_and_forget.h"
#include "services/review_service.h"
#include "widgets/app_snackbar.h"
#include "widgets/shell_texts.h"

namespace brevola {

void showReminderResult(ReminderResult result) {
    if (result == ReminderResult::scheduled || result == ReminderResult::scheduledInexact) {
        return;
    }
    // Only failed is noted; pastDate has its own message, and every other result here shows
    // reminderNotSet().
    if (result == ReminderResult::failed) {
        async::fireAndForget(ReviewService::instance().noteFailure(), QStringLiteral("review"));
    }
    const S texts = shellTexts();
    const QString title =
        result == ReminderResult::pastDate ? texts.reminderTimePassed() : texts.reminderNotSet();
    AppSnackbar::show(title, SnackOptions{.type = SnackType::error});
}

}  // namespace brevola
