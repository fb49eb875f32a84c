#pragma once
// The entry point of the sign-in and registration page (Register, over the app scope's
// sign-in notifier). The page closes with true after a sign-in when its opener asked for
// that (popOnSuccess), else it is replaced by a new home frame; "Back" closes it with no
// value.

class QWidget;

namespace brevola {

QWidget* makeRegisterPage(bool popOnSuccess);

}  // namespace brevola
