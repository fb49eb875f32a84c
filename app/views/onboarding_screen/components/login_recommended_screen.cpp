/*
 * Builds a page whose button opens the sign-in page and reports success through a callback. Layout
 * is made once in the constructor; colours and fonts are set by applyTheme() and texts by
 * retranslate(), so a theme or language change touches only its own half. The sign-in runs as a
 * coroutine that can outlive the page, so it holds its own copy of the callback and a guarded
 * pointer.
 */
#include "views/onboarding_screen/components/login_recommended_screen.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/view_icons.h"
#include "views/onboarding_screen/onboarding_look.h"
#include "views/register/register.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace brevola {
namespace {

struct Benefit {
    const char16_t* icon;
    // A pointer to a member getter rather than a text, so that the label is looked up in the
    // current language at each retranslate().
    QString (S::*label)() const;
};
const Benefit kBenefits[3] = {{u"sync", &S::obSyncDevices},
                              {u"backup", &S::obFullBackup},
                              {u"restore", &S::obRestoreAnytime}};

// Both parameters are taken by value and live in the coroutine's frame, so they stay valid while
// the sign-in page is open.
QCoro::Task<void> signIn(QPointer<LoginRecommendedScreen> page, std::function<void()> onSignedIn) {
    QPointer<Navigator> nav = page ? Navigator::of(page) : nullptr;
    auto pushing = pushFor<bool>(nav, makeRegisterPage(true));
    const std::optional<bool> result = co_await std::move(pushing);
    // The guarded pointer is null if this page was destroyed during the wait, and then the
    // callback is skipped. An empty result or false counts as not signed in.
    if (page && result && *result && onSignedIn)
        onSignedIn();
}

}  // namespace

LoginRecommendedScreen::LoginRecommendedScreen(std::function<void()> onSignedIn, QWidget* parent)
    : QWidget(parent),
      _onSignedIn(std::move(onSignedIn)),
      _button(new QPushButton(this)),
      _note(new QLabel(this)) {
    setObjectName(QStringLiteral("loginRecommendedScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 120);
    column->setSpacing(12);
    _header = std::make_unique<OnboardingHeader>(
        addOnboardingHeader(column, QStringLiteral("cloud_sync"), this));
    column->addSpacing(12);
    for (int i = 0; i < 3; ++i) {
        auto* row = new QLabel(this);
        row->setMinimumHeight(60);
        _benefits.append(row);
        column->addWidget(row);
    }
    column->addSpacing(16);
    column->addWidget(_button);
    _note->setAlignment(Qt::AlignCenter);
    column->addWidget(_note);
    column->addStretch();
    _button->setMinimumHeight(52);
    // Must be set on the button before bindTheme below, because applyTheme() casts and uses the
    // button's effect without a null check.
    auto* shadow = new QGraphicsDropShadowEffect(_button);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    _button->setGraphicsEffect(shadow);
    connect(_button, &QPushButton::clicked, this, [this] { openSignIn(); });
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
}

// Defined here, where OnboardingHeader is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
LoginRecommendedScreen::~LoginRecommendedScreen() = default;

void LoginRecommendedScreen::openSignIn() {
    async::fireAndForget(signIn(this, _onSignedIn));
}

void LoginRecommendedScreen::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    const OnboardingLook look = OnboardingLook::current();
    styleOnboardingHeader(*_header, look);
    for (QLabel* row : _benefits) {
        row->setFont(t.text(15, 600));
        row->setStyleSheet(
            QStringLiteral("QLabel{background:%1;color:%2;border-radius:16px;padding:0 16px;}")
                .arg(cssColour(look.card), cssColour(look.title)));
    }
    _button->setFont(t.text(16, 700));
    _button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:16px;}"
                       "QPushButton:focus{border:2px solid %2;}")
            .arg(cssColour(t.primary), cssColour(look.title)));
    static_cast<QGraphicsDropShadowEffect*>(_button->graphicsEffect())->setColor(t.primaryAt(0.3));
    _note->setFont(t.text(12));
    QPalette p = _note->palette();
    p.setColor(QPalette::WindowText, look.body);
    _note->setPalette(p);
}

void LoginRecommendedScreen::retranslate() {
    const S s = currentTexts();
    _header->title->setText(s.obSignInTitle());
    _header->text->setText(s.obOptionalPowerful());
    // The badge glyph and the label in one rich text line.
    const QString family = ThemeTokens::iconFamily();
    for (int i = 0; i < 3; ++i) {
        const QString label = (s.*kBenefits[i].label)();
        _benefits[i]->setTextFormat(Qt::RichText);
        // The label is escaped because the row is rich text: "Sync & Restore" goes in as "Sync
        // &amp; Restore". All three arguments are filled in by one call, so a "%1" inside a label
        // would not be replaced in turn.
        _benefits[i]->setText(
            QStringLiteral(
                "<span style=\"font-family:'%1';font-size:20px;vertical-align:middle;\">%2</span>"
                "&nbsp;&nbsp;&nbsp;%3")
                .arg(family, glyph(kBenefits[i].icon), label.toHtmlEscaped()));
        // The plain label alone, so that a screen reader is not given the icon glyph and markup.
        _benefits[i]->setAccessibleName(label);
    }
    _button->setText(s.registerOrLogin());
    _button->setAccessibleName(s.registerOrLogin());
    _note->setText(s.obNoAccount());
}

void LoginRecommendedScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
