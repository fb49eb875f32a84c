#pragma once
// The password-reset sheet: an address field and "Send Email". A valid send shows the
// button's loader, closes the sheet after 1.2 seconds and then asks the authentication
// service for the reset mail. An address without an account looks the same as one with an
// account (nothing is shown); any other failure shows "Something went wrong".

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace brevola {

class AppScope;
class PencilButtonLoader;
class RegisterField;
namespace cloud {
class AuthClient;
}

class ForgotPasswordSheet : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordSheet(AppScope* scope, QWidget* parent = nullptr);
    ~ForgotPasswordSheet() override;

    QLineEdit* emailField() const;
    QPushButton* sendButton() const { return _send; }
    bool busy() const { return _busy; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sendReset();
    void applyTheme();
    static QCoro::Task<void> closeAndSend(QPointer<ForgotPasswordSheet> sheet,
                                          QPointer<cloud::AuthClient> auth, QString email);

    QPointer<AppScope> _scope;
    bool _busy = false;
    QLabel* _title;
    RegisterField* _email;
    QPushButton* _send;
    QStackedLayout* _sendFace;
    QLabel* _sendLabel;
    PencilButtonLoader* _sendLoader;
};

}  // namespace brevola
