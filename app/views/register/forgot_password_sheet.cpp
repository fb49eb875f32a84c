/*
 * Collects an address and, on a valid send, starts a detached coroutine that may outlive the
 * sheet. Return in the field and a click on the button both reach sendReset, which checks the
 * text, turns the button's face to the loader and starts closeAndSend. That coroutine is static
 * and works on guarded pointers and its own copy of the address, because it takes the sheet's
 * route away before it talks to the authentication client. Colours, fonts and margins are set in
 * applyTheme, while paintEvent draws the background and the handle.
 */
#include "views/register/forgot_password_sheet.h"

#include "app_scope.h"
#include "base/async/delay.h"
#include "base/async/fire_and_forget.h"
#include "cloud/auth/auth_client.h"
#include "cloud/cloud_error.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/register/register_field.h"
#include "views/register/register_page_context.h"
#include "widgets/app_snackbar.h"
#include "widgets/keyboard_inset_padding.h"
#include "widgets/pencil_button_loader.h"
#include "widgets/theme_binding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>

#include <chrono>
#include <optional>

namespace brevola {
namespace {

// The time the loader stays in view. The mail request starts only after this wait.
constexpr std::chrono::milliseconds kCloseAfter{1200};
constexpr int kFieldMaxWidth = 600;
constexpr int kHandleWidth = 36;
// Also added to the top margin in applyTheme, so that the title begins below the painted handle.
constexpr int kHandleHeight = 4;

}  // namespace

// Members are initialised in the header's order, so the button exists before its layout and label
// take it as parent. The loader has no parent here and gets one when it is added to the button's
// stacked layout.
ForgotPasswordSheet::ForgotPasswordSheet(AppScope* scope, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _title(new QLabel(this)),
      _email(new RegisterField(QStringLiteral("mail_outline"), false, this)),
      _send(new QPushButton(this)),
      _sendFace(new QStackedLayout(_send)),
      _sendLabel(new QLabel(_send)),
      _sendLoader(new PencilButtonLoader(20)) {
    setObjectName(QStringLiteral("forgotPasswordSheet"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(_title);
    // Centred, as wide as the sheet up to its limit.
    auto* centring = new QHBoxLayout;
    // Stretches of 1, 1000 and 1 give the field nearly the whole row until it reaches its maximum
    // width; the outer two then share the rest. A row 800 wide leaves about 100 on each side of a
    // field of 600.
    centring->addStretch(1);
    centring->addWidget(_email, 1000);
    centring->addStretch(1);
    column->addLayout(centring);
    column->addWidget(_send);
    _email->setMaximumWidth(kFieldMaxWidth);
    _email->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QLineEdit* email = _email->edit();
    email->setObjectName(QStringLiteral("resetEmail"));
    // Hints for on-screen keyboards only. They do not check what is typed; sendReset does that.
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    connect(email, &QLineEdit::returnPressed, this, [this] { sendReset(); });

    _send->setObjectName(QStringLiteral("sendEmail"));
    _send->setCursor(Qt::PointingHandCursor);
    _send->setFocusPolicy(Qt::StrongFocus);
    _sendLabel->setAlignment(Qt::AlignCenter);
    // Label and loader lie over the button, so the mouse has to pass through them for the button
    // itself to get hover and clicks.
    _sendLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    _sendLoader->setAttribute(Qt::WA_TransparentForMouseEvents);
    _sendFace->addWidget(_sendLabel);
    _sendFace->addWidget(_sendLoader);
    connect(_send, &QPushButton::clicked, this, [this] { sendReset(); });

    const S& s = currentTexts();
    _title->setText(s.resetPassword());
    email->setPlaceholderText(s.hintEmail());
    email->setAccessibleName(s.hintEmail());
    _sendLabel->setText(s.sendEmail());
    _send->setAccessibleName(s.sendEmail());
    // The callback drops its argument because applyTheme reads the current tokens itself.
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
}

ForgotPasswordSheet::~ForgotPasswordSheet() {
    _busy = false;
}

QLineEdit* ForgotPasswordSheet::emailField() const {
    return _email->edit();
}

void ForgotPasswordSheet::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    // Room for the handle at the top; above the on-screen keyboard at the bottom.
    layout()->setContentsMargins(t.space.xl, t.space.s + kHandleHeight + t.space.l, t.space.xl,
                                 t.space.xl + keyboardInset());
    // The cast relies on the constructor installing a QVBoxLayout; a layout that is not a box
    // layout would break it.
    static_cast<QBoxLayout*>(layout())->setSpacing(t.space.l);
    _title->setFont(t.text(18, 700));
    QPalette p = _title->palette();
    p.setColor(QPalette::WindowText, t.primary);
    _title->setPalette(p);
    _email->applyTheme(t);
    _send->setMinimumHeight(t.tap.button);
    _sendLabel->setFont(t.font(TextRole::labelLarge));
    QPalette lp = _sendLabel->palette();
    lp.setColor(QPalette::WindowText, t.fontColor);
    _sendLabel->setPalette(lp);
    // Each arg call fills the lowest markers still left, so the calls must stay in the order of
    // the numbers. The disabled colour is the one seen behind the loader.
    _send->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:%2px;}"
                                        "QPushButton:focus{border:2px solid %3;}"
                                        "QPushButton:disabled{background:%4;}")
                             .arg(cssColour(t.primary))
                             .arg(t.radius.large)
                             .arg(cssColour(t.fontColorAt(0.8)), cssColour(t.primaryAt(0.7))));
    update();
}

void ForgotPasswordSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _email->edit()->setFocus(Qt::OtherFocusReason);
}

void ForgotPasswordSheet::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    const int r = t.radius.sheet;
    // The rectangle reaches r below the widget, so the lower round corners are clipped away and
    // only the upper ones show. With a height of 300 and r of 20 it ends at 320.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.setBrush(t.primaryAt(0.2));
    p.drawRoundedRect(
        QRectF((width() - kHandleWidth) / 2.0, t.space.s, kHandleWidth, kHandleHeight),
        kHandleHeight / 2.0, kHandleHeight / 2.0);
}

// Drops the keyboard focus first, even when the text is then refused.
void ForgotPasswordSheet::sendReset() {
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString email = _email->edit()->text();
    // A rough check without a message: "abc" stops here, " a@b " goes on and is sent as "a@b".
    if (email.trimmed().isEmpty() || !email.contains(QLatin1Char('@')))
        return;
    _busy = true;
    _send->setEnabled(false);
    _sendFace->setCurrentWidget(_sendLoader);
    // Without a scope the client is null, which closeAndSend reports as a failure after the wait.
    QPointer<cloud::AuthClient> auth = _scope ? _scope->auth() : nullptr;
    async::fireAndForget(closeAndSend(this, auth, email.trimmed()),
                         QStringLiteral("[register] password reset"));
}

// The parameters are taken by value, so they live in the coroutine's frame across both waits.
QCoro::Task<void> ForgotPasswordSheet::closeAndSend(QPointer<ForgotPasswordSheet> sheet,
                                                    QPointer<cloud::AuthClient> auth,
                                                    QString email) {
    auto waiting = async::delay(kCloseAfter);
    co_await waiting;
    // The user may have closed the sheet during the wait; the mail is still requested. routeOf
    // skips finished routes, so a sheet already closing is not popped again.
    if (sheet) {
        if (Route* route = RegisterPageContext::routeOf(sheet))
            if (Navigator* nav = Navigator::of(sheet))
                nav->popRoute(route);
    }
    bool failed = false;
    try {
        // Thrown as an AuthError so that a missing client ends in the same handler as a refusal by
        // the service.
        if (!auth)
            throw cloud::AuthError(QStringLiteral("operation-not-allowed"),
                                   QStringLiteral("no cloud configuration"));
        auto sending = auth->sendPasswordResetEmail(email);
        co_await std::move(sending);
    } catch (const cloud::AuthError& error) {
        // An address without an account looks like one with an account.
        failed = error.code() != QLatin1String("user-not-found");
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        SnackOptions options;
        options.type = SnackType::error;
        AppSnackbar::show(currentTexts().somethingWentWrong(), std::move(options));
    }
}

}  // namespace brevola
