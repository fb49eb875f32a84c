/*
 * Runs the sign-in operations as coroutines that meet in changePage. An e-mail or Google success
 * goes through startInitAuth to initAuth, which reloads a current user and then calls changePage,
 * or, with no user yet, leaves a listener on authStateChanged that calls it later; the guest
 * choice goes there directly. The notifier or the page can go away during a wait, so the waiting
 * coroutines keep a QPointer to the notifier and test it before using members again, and test
 * isMounted before using the page. The state's gettingBackUp flag is raised for the length of
 * changePage.
 */
#include "view_models/notifiers/register/register_notifier.h"

#include "base/async/delay.h"
#include "base/async/fire_and_forget.h"
#include "base/async/timeout.h"
#include "cloud/auth/auth_client.h"
#include "cloud/cloud_error.h"
#include "generated/current_texts.h"
#include "services/crash_reporter.h"
#include "services/debug_console.h"
#include "services/shared_preferences_service.h"

#include <stdexcept>

namespace brevola {
namespace {

// Thrown inside the callers' try blocks, so a missing client takes the same path as a refusal by
// the service and authErrorMessage turns its code into signInNotEnabled.
cloud::AuthError notConfigured() {
    return cloud::AuthError(QStringLiteral("operation-not-allowed"),
                            QStringLiteral("no cloud configuration"));
}

// Does not wait for the reporter, so the error snackbar that follows in signInWithGoogle is not
// held up. The exception_ptr keeps the exception alive after the catch block has ended.
void report(std::exception_ptr error, QString context) {
    async::fireAndForget(CrashReporter::recordError(error, std::nullopt, std::move(context)),
                         QStringLiteral("[register] report"));
}

}  // namespace

RegisterNotifier::RegisterNotifier(Options options, QObject* parent)
    : StateNotifier<RegisterState>(RegisterState{}, parent), _options(std::move(options)) {}

// Ends the wait for a user that listenForUser may have left open.
RegisterNotifier::~RegisterNotifier() {
    QObject::disconnect(_subscription);
}

QString RegisterNotifier::authErrorMessage(const QString& code) {
    const S& s = currentTexts();
    if (code == QLatin1String("operation-not-allowed"))
        return s.signInNotEnabled();
    if (code == QLatin1String("account-exists-with-different-credential"))
        return s.accountExistsDifferentCredential();
    // Four codes share one text, so the message does not tell whether the address or the password
    // was wrong.
    if (code == QLatin1String("invalid-credential") || code == QLatin1String("wrong-password") ||
        code == QLatin1String("user-not-found") ||
        code == QLatin1String("INVALID_LOGIN_CREDENTIALS"))
        return s.wrongEmailOrPassword();
    if (code == QLatin1String("invalid-email"))
        return s.invalidEmailMessage();
    if (code == QLatin1String("email-already-in-use"))
        return s.emailAlreadyInUse();
    if (code == QLatin1String("weak-password"))
        return s.weakPassword();
    if (code == QLatin1String("too-many-requests"))
        return s.tooManyRequests();
    if (code == QLatin1String("network-request-failed"))
        return s.networkErrorCheckConnection();
    if (code == QLatin1String("user-disabled"))
        return s.accountDisabled();
    // A code with no entry above still gets a text, so callers need not check for an empty
    // message.
    return s.authenticationFailed();
}

// Tests the address first and stops at the first fault, so at most one snackbar is shown. With a
// null context the answer is the same, but nothing is shown.
bool RegisterNotifier::validateCredentials(const Context& context, const QString& email,
                                           const QString& password) {
    const S& s = currentTexts();
    // Only a rough test: "a@" passes here and is left to the authentication service to refuse.
    if (email.trimmed().isEmpty() || !email.contains(QLatin1Char('@'))) {
        if (context) {
            context->clearSnackbars();
            context->showError(s.invalidEmailTitle(), s.invalidEmailMessage());
        }
        return false;
    }
    // The length is counted without outer blanks: "abc" followed by three blanks has six
    // characters but counts as 3 and is refused. An accepted password still goes out with its
    // blanks.
    if (password.isEmpty() || password.trimmed().size() < 6) {
        if (context) {
            context->clearSnackbars();
            context->showError(s.invalidPasswordTitle(), s.invalidPasswordMessage());
        }
        return false;
    }
    return true;
}

QCoro::Task<void> RegisterNotifier::signInWithEmailAndPassword(Context context, QString email,
                                                               bool popOnSuccess,
                                                               QString password) {
    // The task of withEmail is handed back as it is, so its failures reach whoever awaits this
    // one.
    return withEmail(std::move(context), std::move(email), popOnSuccess, std::move(password),
                     false);
}

QCoro::Task<void> RegisterNotifier::createUserWithEmailAndPassword(Context context, QString email,
                                                                   bool popOnSuccess,
                                                                   QString password) {
    return withEmail(std::move(context), std::move(email), popOnSuccess, std::move(password), true);
}

// Shared path of sign-in and registration; createAccount picks the client call and whether
// snackbars are cleared at the end. The arguments are taken by value because they must live in the
// coroutine across the wait.
QCoro::Task<void> RegisterNotifier::withEmail(Context context, QString email, bool popOnSuccess,
                                              QString password, bool createAccount) {
    QPointer<RegisterNotifier> self(this);
    if (!validateCredentials(context, email, password))
        co_return;
    // Carries a refusal out of the catch block, so that the check for a living notifier comes
    // before the error is shown.
    std::optional<cloud::AuthError> refused;
    try {
        if (!_options.auth)
            throw notConfigured();
        // The address without its blanks, the password exactly as typed.
        auto asking = createAccount
                          ? _options.auth->createUserWithEmailAndPassword(email.trimmed(), password)
                          : _options.auth->signInWithEmailAndPassword(email.trimmed(), password);
        co_await std::move(asking);
    } catch (const cloud::AuthError& error) {
        refused = error;
    }
    if (!self)
        co_return;
    if (refused) {
        if (isMounted(context)) {
            context->clearSnackbars();
            context->showError(currentTexts().authenticationFailed(),
                               authErrorMessage(refused->code()));
        }
        co_return;
    }
    if (!isMounted(context))
        co_return;
    // Not awaited: this operation can end while the account is still settling and the page is
    // still shown.
    startInitAuth(context, popOnSuccess);
    if (!createAccount)
        context->clearSnackbars();
}

// Gets a credential from the browser flow, then signs in with it. Refusals and other failures are
// both reported but lead to different messages, so they are told apart after the try block.
QCoro::Task<void> RegisterNotifier::signInWithGoogle(Context context, bool popOnSuccess) {
    QPointer<RegisterNotifier> self(this);
    // An AuthError fills both this and failure, while another exception fills failure alone; the
    // code below chooses its branch by this one.
    std::optional<cloud::AuthError> refused;
    std::exception_ptr failure;
    try {
        if (!_options.googleCredential)
            throw std::runtime_error("no Google sign-in on this build");
        auto asking = _options.googleCredential();
        const std::optional<cloud::GoogleCredential> credential = co_await std::move(asking);
        // The notifier is tested before _options is read again, because the browser flow may have
        // outlasted it.
        if (!self || !credential)
            co_return;  // the user did not finish in time: nothing is shown
        if (!_options.auth)
            throw notConfigured();
        auto signingIn = _options.auth->signInWithCredential(*credential);
        co_await std::move(signingIn);
        if (!self)
            co_return;
        if (isMounted(context))
            startInitAuth(context, popOnSuccess);
        co_return;
    } catch (const cloud::AuthError& error) {
        refused = error;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    const S& s = currentTexts();
    if (refused) {
        debugPrint(QStringLiteral("[GoogleSignIn] FirebaseAuthException ") + refused->code() +
                   QStringLiteral(": ") + refused->message());
        report(failure, QStringLiteral("Google Sign-In Firebase failure (") + refused->code() +
                            QStringLiteral(")"));
        if (isMounted(context))
            context->showError(s.googleSignInFailed(), authErrorMessage(refused->code()));
        co_return;
    }
    debugPrint(QStringLiteral("[GoogleSignIn] Unexpected error: ") +
               CrashReporter::describe(failure));
    report(failure, QStringLiteral("Google Sign-In unexpected error"));
    if (isMounted(context))
        context->showError(s.googleSignInFailed(), s.somethingWentWrong());
}

// Neither the stored preference nor the page change is awaited, so the returned task is finished
// at once and does not tell when the page is left.
QCoro::Task<void> RegisterNotifier::continueAsGuest(Context context, bool popOnSuccess) {
    // The preference is in memory at once; the file follows.
    if (_options.prefs)
        async::fireAndForget(_options.prefs->setGuest(), QStringLiteral("[register] guest"));
    async::fireAndForget(changePage(context, popOnSuccess));
    co_return;
}

void RegisterNotifier::startInitAuth(Context context, bool popOnSuccess) {
    async::fireAndForget(initAuth(context, popOnSuccess));
}

// A user known already is reloaded before the page change; otherwise the change is left to
// listenForUser. Without a client there is no user, and listenForUser returns without connecting.
QCoro::Task<void> RegisterNotifier::initAuth(Context context, bool popOnSuccess) {
    QPointer<RegisterNotifier> self(this);
    _initAuth = _options.auth;
    // A local guarded pointer, so the code up to the reload does not depend on the member, which
    // another run may replace.
    const QPointer<cloud::AuthClient> auth = _initAuth;
    const std::optional<cloud::AuthUser> user = auth ? auth->currentUser() : std::nullopt;
    if (!user) {
        listenForUser(context, popOnSuccess);
        co_return;
    }
    auto reloading = auth->reload();
    co_await std::move(reloading);
    if (!self)
        co_return;
    debugPrint(QStringLiteral("Current user ready: ") + user->uid);
    if (isMounted(context)) {
        auto leaving = changePage(context, popOnSuccess);
        co_await std::move(leaving);
    }
}

void RegisterNotifier::listenForUser(Context context, bool popOnSuccess) {
    // The earlier listener goes first. Two sign-in attempts would otherwise leave two connections,
    // and one emission would start changePage twice.
    QObject::disconnect(_subscription);
    if (!_initAuth)
        return;
    // With this as the receiver, Qt drops the connection when the notifier is destroyed, so the
    // lambda can use its members. The page is captured as a QPointer and may have become null by
    // the time of the signal.
    _subscription =
        connect(_initAuth.data(), &cloud::AuthClient::authStateChanged, this,
                [this, context, popOnSuccess](const std::optional<cloud::AuthUser>& next) {
                    debugPrint(QStringLiteral("AuthStateChanges emitted: ") +
                               (next ? next->uid : QStringLiteral("null")));
                    // An emission without a user changes nothing and the listener keeps waiting.
                    if (!next)
                        return;
                    setState(current().copyWith(*next));
                    if (isMounted(context))
                        async::fireAndForget(changePage(context, popOnSuccess));
                });
}

QCoro::Task<void> RegisterNotifier::changePage(Context context, bool popOnSuccess) {
    QPointer<RegisterNotifier> self(this);
    // The nullopt keeps the user already in the state; only the flag changes.
    setState(current().copyWith(std::nullopt, true));
    std::exception_ptr failure;
    bool reachedSync = false;
    try {
        const QPointer<cloud::AuthClient> auth = _options.auth;
        // A guest normally has no current user and goes straight to the pause.
        if (auth && auth->currentUser()) {
            try {
                auto reloading = async::withTimeout(auth->reload(), _options.reloadLimit);
                co_await std::move(reloading);
            } catch (...) {
                // A failed or slow reload does not keep the user on the page.
            }
        }
        if (self && isMounted(context)) {
            auto settling = async::delay(_options.settleDelay);
            co_await settling;
            // Tested again because the page may have been closed during the pause; no
            // synchronisation is then started for it.
            if (self && isMounted(context)) {
                // Set before the request, so a failed, slow or absent synchronisation still lets
                // the page be left.
                reachedSync = true;
                if (_options.requestForcedSync) {
                    try {
                        auto syncing =
                            async::withTimeout(_options.requestForcedSync(), _options.syncLimit);
                        co_await std::move(syncing);
                    } catch (...) {
                        // The run goes on in the background; the page is left all the same.
                    }
                }
            }
        }
    } catch (...) {
        // Held back instead of passed on at once, so that the loader flag is lowered before the
        // failure leaves.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (current().gettingBackUp)
        setState(current().copyWith(std::nullopt, false));
    if (failure)
        std::rethrow_exception(failure);
    // The synchronisation may have taken seconds, so the page is tested once more before it is
    // told to leave.
    if (reachedSync && isMounted(context))
        context->leave(popOnSuccess);
}

}  // namespace brevola
