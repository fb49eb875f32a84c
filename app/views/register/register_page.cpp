/*
 * Builds the form and the loader into one stacked layout and hands the user's actions to the
 * register notifier. The sign-in buttons start notifier tasks without waiting for them and pass
 * along the page's RegisterPageContext, which can show errors and leave the page. State comes back
 * through the notifier's changed signal: refresh reads it and chooses between form and loader.
 * Back and the forgotten-password button work on the navigator directly. Looks are set in
 * applyTheme and wording in retranslate, apart from construction, so that each can run again
 * alone.
 */
#include "views/register/register_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/auth/desktop_google_sign_in.h"
#include "shell/navigator.h"
#include "view_models/notifiers/register/register_notifier.h"
#include "views/register/forgot_password_sheet.h"
#include "views/register/register_field.h"
#include "views/register/register_page_context.h"
#include "widgets/pencil_loader.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>

namespace brevola {
namespace {

// The form's widest extent and its side space.
constexpr int kFormMaxWidth = 420;
// Used for all four margins of the form and for the gap above the address field.
constexpr int kSideSpace = 28;

// Names of the eye button (icon only); the catalogue has no text for it.
QString showPasswordName() {
    return QStringLiteral("Show password");
}
QString hidePasswordName() {
    return QStringLiteral("Hide password");
}

QPushButton* button(const QString& objectName, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A separator one pixel high; its colour is a style sheet background that applyTheme sets.
QWidget* thinLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

// Initialisation follows the header's order, which puts _form before the widgets that take it as
// parent. _form and _loader start without a parent and get one when they are placed in the
// centring widget and in the stack.
Register::Register(AppScope* scope, bool popOnSuccess, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _popOnSuccess(popOnSuccess),
      _context(new RegisterPageContext(this, scope)),
      _stack(new QStackedLayout(this)),
      _scroll(new QScrollArea(this)),
      _form(new QWidget),
      _icon(new QLabel(_form)),
      _name(new QLabel(_form)),
      _subtitle(new QLabel(_form)),
      _email(new RegisterField(QStringLiteral("mail_outline"), false, _form)),
      _password(new RegisterField(QStringLiteral("lock_outline"), true, _form)),
      _forgot(button(QStringLiteral("forgotPassword"), _form)),
      _login(button(QStringLiteral("login"), _form)),
      _register(button(QStringLiteral("register"), _form)),
      _or(new QLabel(QStringLiteral("or"), _form)),
      _lines{thinLine(_form), thinLine(_form)},
      _guest(button(QStringLiteral("continueWithoutAccount"), _form)),
      _back(button(QStringLiteral("back"), _form)),
      _loader(new PencilLoader(PencilAnimation::writing, 150, currentTexts().restoringBackup())) {
    setObjectName(QStringLiteral("register"));
    // Lets the page paint the style sheet background that applyTheme sets by the object name
    // above.
    setAttribute(Qt::WA_StyledBackground);

    // The form: centred, at most 420 wide, scrolling vertically.
    auto* column = new QVBoxLayout(_form);
    column->setContentsMargins(kSideSpace, kSideSpace, kSideSpace, kSideSpace);
    // This stretch and the one at the end centre the form vertically in a tall window. In a low
    // one they shrink to nothing and the scroll area scrolls.
    column->addStretch();
    column->addWidget(_icon, 0, Qt::AlignHCenter);
    column->addWidget(_name, 0, Qt::AlignHCenter);
    column->addWidget(_subtitle, 0, Qt::AlignHCenter);
    column->addSpacing(kSideSpace);
    column->addWidget(_email);
    column->addWidget(_password);
    column->addWidget(_forgot, 0, Qt::AlignRight);
    column->addWidget(_login);
    column->addWidget(_register);
    auto* separator = new QHBoxLayout;
    separator->addWidget(_lines[0], 1);
    separator->addWidget(_or);
    separator->addWidget(_lines[1], 1);
    column->addLayout(separator);
    // Where this sign-in is unavailable _google stays null, so the tab order, applyTheme and
    // retranslate each have to allow for that.
    if (DesktopGoogleSignIn::isAvailable()) {
        _google = button(QStringLiteral("signInGoogle"), _form);
        column->addWidget(_google);
        connect(_google, &QPushButton::clicked, this, [this] {
            async::fireAndForget(notifier().signInWithGoogle(_context, _popOnSuccess));
        });
    }
    column->addWidget(_guest);
    column->addWidget(_back);
    column->addStretch();
    _form->setMaximumWidth(kFormMaxWidth);

    // The scroll area stretches its widget to the viewport, so a plain wrapper takes that stretch
    // and the form keeps its own limit. In a viewport 1000 wide the form has 290 free on each
    // side.
    auto* centre = new QWidget;
    auto* centring = new QHBoxLayout(centre);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(_form);
    _scroll->setWidget(centre);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The first widget added becomes the current one, so the page begins with the form until
    // refresh decides otherwise.
    _stack->addWidget(_scroll);
    _stack->addWidget(_loader);

    QLineEdit* email = _email->edit();
    email->setObjectName(QStringLiteral("email"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    QLineEdit* password = _password->edit();
    password->setObjectName(QStringLiteral("password"));
    // Asks on-screen keyboards not to suggest, store or capitalise what is typed here.
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                  Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    _icon->setAccessibleName(QStringLiteral("Brevola"));
    _name->setText(QStringLiteral("Brevola"));
    _or->setAccessibleName(QStringLiteral("or"));

    // The keyboard's action key: from the address to the password, from the password to Login.
    connect(email, &QLineEdit::returnPressed, this, [password] { password->setFocus(); });
    // Return presses the Login button itself, so key and mouse share one path.
    connect(password, &QLineEdit::returnPressed, _login, &QPushButton::click);
    connect(_password->endButton(), &QToolButton::clicked, this, [this] { showPassword(); });
    connect(_forgot, &QPushButton::clicked, this, [this] { forgotPassword(); });
    // The texts are read at the click, not when the page is built. Mind the argument order here
    // and in the registration call: popOnSuccess stands between the address and the password.
    connect(_login, &QPushButton::clicked, this, [this] {
        async::fireAndForget(notifier().signInWithEmailAndPassword(
            _context, _email->edit()->text(), _popOnSuccess, _password->edit()->text()));
    });
    connect(_register, &QPushButton::clicked, this, [this] {
        async::fireAndForget(notifier().createUserWithEmailAndPassword(
            _context, _email->edit()->text(), _popOnSuccess, _password->edit()->text()));
    });
    connect(_guest, &QPushButton::clicked, this,
            [this] { async::fireAndForget(notifier().continueAsGuest(_context, _popOnSuccess)); });
    connect(_back, &QPushButton::clicked, this, [this] {
        // The route is looked up at the click and is null when the page is on no navigator or is
        // already closing; then nothing happens.
        if (Route* route = RegisterPageContext::routeOf(this))
            if (Navigator* nav = Navigator::of(this))
                nav->popRoute(route);
    });
    // The notifier belongs to the scope, not to the page. Naming the page as context object ends
    // the connection when the page is destroyed.
    connect(&notifier(), &Notifier::changed, this, [this] { refresh(); });

    // The keyboard goes through the page from top to bottom.
    QList<QWidget*> order = {email, password, _password->endButton(), _forgot, _login, _register};
    if (_google)
        order.append(_google);
    order << _guest << _back;
    // setTabOrder links two widgets at a time, so the loop starts at 1 and joins each widget to
    // the one before it: eight widgets need seven calls, nine with the Google button need eight.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // These three need the finished widgets: the mask also gives the eye button its glyph and
    // name, and refresh shows the loader at once if the notifier is already restoring.
    applyPasswordMask();
    retranslate();
    refresh();
}

Register::~Register() = default;

void Register::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // The keyboard starts in the address field.
    if (!showsLoader() && !focusWidget())
        _email->edit()->setFocus(Qt::OtherFocusReason);
}

// The scope is a plain pointer and is not checked here, so it must not be null and must outlive
// the page.
RegisterNotifier& Register::notifier() const {
    return _scope->registerNotifier();
}

QLineEdit* Register::emailField() const {
    return _email->edit();
}
QLineEdit* Register::passwordField() const {
    return _password->edit();
}
QToolButton* Register::eyeButton() const {
    return _password->endButton();
}

// Read from the stack instead of a flag of its own, so it cannot differ from what is on screen.
bool Register::showsLoader() const {
    return _stack->currentWidget() == _loader;
}

// Runs on every change of the notifier, also on those that leave gettingBackUp as it was. The
// early return then keeps the focus from jumping to the address while the user types.
void Register::refresh() {
    const bool loading = notifier().state().gettingBackUp;
    QWidget* target = loading ? static_cast<QWidget*>(_loader) : _scroll;
    if (_stack->currentWidget() == target)
        return;
    // The typed texts stay: the form is only hidden while the loader shows.
    _stack->setCurrentWidget(target);
    // Puts the keyboard back in the address field once the loader goes. A hidden page is left to
    // showEvent.
    if (!loading && isVisible())
        _email->edit()->setFocus();
}

void Register::showPassword() {
    _passwordHidden = !_passwordHidden;
    applyPasswordMask();
}

// Keeps echo mode, glyph and accessible name in step with _passwordHidden. The name tells what a
// press will do: while the text is masked it is "Show password".
void Register::applyPasswordMask() {
    _password->edit()->setEchoMode(_passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    // An open eye while the text is masked, a crossed-out eye while it can be read.
    _password->setEndButton(
        _passwordHidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
        _passwordHidden ? showPasswordName() : hidePasswordName());
}

// The sheet is created only once a navigator is found, so none is left without an owner. It has no
// parent here; it later finds its own route from its place in the widget tree.
void Register::forgotPassword() {
    if (Navigator* nav = Navigator::of(this))
        nav->open(new ForgotPasswordSheet(_scope),
                  {.name = QStringLiteral("/forgot-password"), .kind = RouteKind::sheet});
}

void Register::applyTheme(const ThemeTokens& t) {
    Page::applyTheme(t);
    setStyleSheet(QStringLiteral("#register{background:%1;}").arg(cssColour(t.background)));
    _scroll->setStyleSheet(
        QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:"
                       "transparent;}"));
    // The pixmap is drawn for the screen's pixel ratio, while the label keeps the logical size.
    const int iconPx = t.scaled(80);
    _icon->setPixmap(appIcon(iconPx, t, devicePixelRatioF()));
    _icon->setFixedSize(iconPx, iconPx);
    _name->setFont(t.text(24, 700));
    _subtitle->setFont(t.font(TextRole::bodyLarge));
    // Labels draw their text with WindowText and buttons with ButtonText; setting both lets the
    // helper serve either kind.
    auto colour = [](QWidget* w, const QColor& c) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::ButtonText, c);
        w->setPalette(p);
    };
    colour(_name, t.primary);
    colour(_subtitle, t.primaryAt(0.5));
    colour(_or, t.primaryAt(0.6));
    _or->setFont(t.font(TextRole::bodyMedium));
    for (QWidget* line : _lines)
        line->setStyleSheet(QStringLiteral("background:%1;").arg(cssColour(t.primaryAt(0.2))));
    static_cast<QBoxLayout*>(_form->layout())->setSpacing(t.space.m);
    _email->applyTheme(t);
    _password->applyTheme(t);

    const QString focusRing = cssColour(t.primaryAt(0.8));
    const int radius = t.radius.large;
    // The first pair of strings fills %1 and %2, the two numbers %3 and %4, the last pair %5 and
    // %6. A new marker has to be numbered to fit that order.
    const QString filled = QStringLiteral(
                               "QPushButton{background:%1;color:%2;border:none;border-radius:%3px;"
                               "padding:0 %4px;}QPushButton:focus{border:2px solid %5;}"
                               "QPushButton:pressed{background:%6;}")
                               .arg(cssColour(t.primary), cssColour(t.fontColor))
                               .arg(radius)
                               .arg(t.space.l)
                               .arg(cssColour(t.fontColorAt(0.8)), cssColour(t.primaryAt(0.8)));
    const QString outlined = QStringLiteral(
                                 "QPushButton{background:transparent;color:%1;border:1px solid "
                                 "%2;border-radius:%3px;padding:0 %4px;}"
                                 "QPushButton:focus{border:2px solid %5;}"
                                 "QPushButton:pressed{background:%6;}")
                                 .arg(cssColour(t.primary), cssColour(t.primaryAt(0.4)))
                                 .arg(radius)
                                 .arg(t.space.l)
                                 .arg(focusRing, cssColour(t.primaryAt(0.1)));
    // These buttons have no border, so focus shows as a faint background instead of a ring.
    const QString text = QStringLiteral(
                             "QPushButton{background:transparent;color:%1;border:none;"
                             "border-radius:%2px;padding:0 %3px;}"
                             "QPushButton:focus{background:%4;}")
                             .arg(cssColour(t.primary))
                             .arg(t.radius.small)
                             .arg(t.space.s)
                             .arg(cssColour(t.primaryAt(0.1)));
    // _google may be null in this list. The forgotten-password button gets a lower height and a
    // smaller font than the others.
    for (QPushButton* b : {_login, _register, _google, _guest, _back, _forgot}) {
        if (!b)
            continue;
        b->setMinimumHeight(b == _forgot ? t.tap.minimum : t.tap.button);
        b->setFont(b == _forgot ? t.font(TextRole::bodySmall) : t.font(TextRole::labelLarge));
    }
    _login->setStyleSheet(filled);
    _register->setStyleSheet(outlined);
    if (_google) {
        _google->setStyleSheet(outlined);
        const int logo = t.scaled(22);
        _google->setIcon(QIcon(googleMark(logo, t.primary, devicePixelRatioF())));
        _google->setIconSize(QSize(logo, logo));
    }
    _guest->setStyleSheet(text);
    _back->setStyleSheet(text);
    _forgot->setStyleSheet(text);
}

// Also run by the constructor for the first texts. The product name, "or" and the eye button's
// names are fixed strings and are not set here.
void Register::retranslate() {
    const S& s = currentTexts();
    _subtitle->setText(s.registerOrLogin());
    _email->edit()->setPlaceholderText(s.hintEmail());
    _email->edit()->setAccessibleName(s.hintEmail());
    _password->edit()->setPlaceholderText(s.hintPass());
    _password->edit()->setAccessibleName(s.hintPass());
    // The underscore in register_ is there because register is a reserved word in C++.
    const std::pair<QPushButton*, QString> texts[] = {
        {_forgot, s.forgotPassword()},        {_login, s.login()},
        {_register, s.register_()},           {_google, s.signInGoogle()},
        {_guest, s.continueWithoutAccount()}, {_back, s.back()},
    };
    for (const auto& [b, label] : texts) {
        if (!b)
            continue;
        b->setText(label);
        b->setAccessibleName(label);
    }
    // The loader's label can be null, in which case there is no text to renew.
    if (QLabel* label = _loader->label())
        label->setText(s.restoringBackup());
}

}  // namespace brevola
