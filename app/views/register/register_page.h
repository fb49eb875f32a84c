#pragma once
// The sign-in and registration page: e-mail and password with Login and Register, the
// password-reset sheet, the Google sign-in, going on without an account, and Back. Every
// action is the sign-in notifier's; the page holds only its fields and shows the notifier's
// loader ("Restoring backup...") in place of the form while the after-sign-in work runs.

#include "shell/page.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;

namespace brevola {

class AppScope;
class PencilLoader;
class RegisterField;
class RegisterNotifier;
class SignInContext;

class Register : public Page {
    Q_OBJECT
public:
    Register(AppScope* scope, bool popOnSuccess, QWidget* parent = nullptr);
    ~Register() override;

    bool popOnSuccess() const { return _popOnSuccess; }
    bool passwordHidden() const { return _passwordHidden; }
    bool showsLoader() const;

    QLineEdit* emailField() const;
    QLineEdit* passwordField() const;
    QToolButton* eyeButton() const;
    QPushButton* forgotPasswordButton() const { return _forgot; }
    QPushButton* loginButton() const { return _login; }
    QPushButton* registerButton() const { return _register; }
    QPushButton* googleButton() const { return _google; }  // null where unavailable
    QPushButton* guestButton() const { return _guest; }
    QPushButton* backButton() const { return _back; }
    PencilLoader* loader() const { return _loader; }

    void showPassword();
    void forgotPassword();

    void applyTheme(const ThemeTokens& t) override;
    void retranslate() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void applyPasswordMask();
    RegisterNotifier& notifier() const;

    AppScope* _scope;
    bool _popOnSuccess;
    bool _passwordHidden = true;
    QPointer<SignInContext> _context;
    QStackedLayout* _stack;
    QScrollArea* _scroll;
    QWidget* _form;
    QLabel* _icon;
    QLabel* _name;
    QLabel* _subtitle;
    RegisterField* _email;
    RegisterField* _password;
    QPushButton* _forgot;
    QPushButton* _login;
    QPushButton* _register;
    QLabel* _or;
    QWidget* _lines[2];
    QPushButton* _google = nullptr;
    QPushButton* _guest;
    QPushButton* _back;
    PencilLoader* _loader;
};

}  // namespace brevola
