#pragma once
// The gate in front of the AI assistants: true while a user is signed in; otherwise the info
// snackbar "Sign in to use AI on this PC" (a tap opens the sign-in page) and false. The
// sign-in state and the page come from whoever installs them (the sign-in piece); without
// them nobody is signed in.

#include <functional>

class QWidget;

namespace brevola {

bool requireAiSignIn();

struct AiSignInGate {
    std::function<bool()> isSignedIn;
    std::function<void()> openSignIn;
};
// Installs the gate; gives the previous one.
AiSignInGate setAiSignInGate(AiSignInGate gate);

}  // namespace brevola
