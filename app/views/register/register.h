#pragma once
// The entry point of the sign-in and registration page. The page closes with true after a
// sign-in when its opener asked for that (popOnSuccess); until the page itself is built it
// says what it is, and leaving it closes it with no value.

class QWidget;

namespace brevola {

QWidget* makeRegisterPage(bool popOnSuccess);

}  // namespace brevola
