#pragma once
// The account step: e-mail and password sign-in and registration, the desktop Google
// sign-in, the choice to go on as a guest. After a success it lets the account settle,
// asks for a forced synchronisation (each wait limited), and leaves the sign-in page
// through the page's context. Every operation takes the page's context and its
// popOnSuccess flag; failures show on the page as error snackbars while it is mounted.

#include "cloud/auth/auth_user.h"
#include "view_models/notifier.h"
#include "view_models/notifiers/register/register_state.h"
#include "view_models/notifiers/register/sign_in_context.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class SharedPreferencesService;
namespace cloud {
class AuthClient;
}

class RegisterNotifier : public StateNotifier<RegisterState> {
    Q_OBJECT
public:
    using Context = QPointer<SignInContext>;

    struct Options {
        // None when the program has no cloud configuration: every sign-in then fails with
        // "operation-not-allowed".
        QPointer<cloud::AuthClient> auth;
        std::shared_ptr<SharedPreferencesService> prefs;
        // The browser flow's credential; none when the user did not finish in time.
        std::function<QCoro::Task<std::optional<cloud::GoogleCredential>>()> googleCredential;
        // A forced synchronisation run (force: true); none: nothing is asked.
        std::function<QCoro::Task<void>()> requestForcedSync;
        std::chrono::milliseconds reloadLimit = std::chrono::seconds(8);
        std::chrono::milliseconds settleDelay = std::chrono::milliseconds(200);
        std::chrono::milliseconds syncLimit = std::chrono::seconds(20);
    };

    explicit RegisterNotifier(Options options, QObject* parent = nullptr);
    ~RegisterNotifier() override;

    // Failures other than the authentication service's refusals leave the operation.
    QCoro::Task<void> signInWithEmailAndPassword(Context context, QString email, bool popOnSuccess,
                                                 QString password);
    QCoro::Task<void> createUserWithEmailAndPassword(Context context, QString email,
                                                     bool popOnSuccess, QString password);
    // Catches and reports every failure.
    QCoro::Task<void> signInWithGoogle(Context context, bool popOnSuccess);
    QCoro::Task<void> continueAsGuest(Context context, bool popOnSuccess);
    QCoro::Task<void> initAuth(Context context, bool popOnSuccess);
    QCoro::Task<void> changePage(Context context, bool popOnSuccess);

    // The text shown for an authentication code (compared exactly, letter case counts).
    static QString authErrorMessage(const QString& code);

private:
    QCoro::Task<void> withEmail(Context context, QString email, bool popOnSuccess, QString password,
                                bool createAccount);
    bool validateCredentials(const Context& context, const QString& email, const QString& password);
    void startInitAuth(Context context, bool popOnSuccess);
    void listenForUser(Context context, bool popOnSuccess);
    static bool isMounted(const Context& context) { return context && context->mounted(); }

    Options _options;
    QPointer<cloud::AuthClient> _initAuth;  // the instance the last initAuth read
    QMetaObject::Connection _subscription;
};

}  // namespace brevola
