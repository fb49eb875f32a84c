#include "widgets/require_ai_sign_in.h"

#include "widgets/app_snackbar.h"
#include "widgets/shell_texts.h"

namespace brevola {
namespace {

AiSignInGate& gate() {
    static AiSignInGate current;
    return current;
}

}  // namespace

bool requireAiSignIn() {
    if (gate().isSignedIn && gate().isSignedIn())
        return true;
    SnackOptions options;
    options.type = SnackType::info;
    if (gate().openSignIn)
        options.onTap = gate().openSignIn;
    AppSnackbar::show(shellTexts().aiSignInRequired(), std::move(options));
    return false;
}

AiSignInGate setAiSignInGate(AiSignInGate next) {
    AiSignInGate previous = std::move(gate());
    gate() = std::move(next);
    return previous;
}

}  // namespace brevola
