#pragma once
// Tells the user when arming a reminder did not work: an error snackbar for a time already
// passed or a failed arming (which the review prompts also note); nothing otherwise.

#include "services/notifications_service.h"

namespace brevola {

void showReminderResult(ReminderResult result);

}  // namespace brevola
