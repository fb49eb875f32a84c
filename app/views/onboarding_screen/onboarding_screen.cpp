/*
 * Runs the first-run pages as a stack with one current index, which drives the visible page, the
 * bottom bar, the dots and the logged step. Buttons, arrow keys and swipes all go through
 * goToPage(), which checks the range and starts the dots' animation. The last page swaps the pager
 * bar for a single continue button. Leaving by any route goes through _navigateToHome(), which
 * logs the finish and replaces this screen. Preference writes and analytics run as detached tasks,
 * so the interface does not wait for them.
 */
#include "views/onboarding_screen/onboarding_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "views/home_pages/home/home.h"
#include "views/onboarding_screen/components/login_recommended_screen.h"
#include "views/onboarding_screen/components/notifications_page.h"
#include "views/onboarding_screen/components/overview_page.h"
#include "views/onboarding_screen/components/select_language_screen.h"
#include "views/onboarding_screen/onboarding_look.h"
#include "views/onboarding_screen/page_indicator.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include "services/analytics/analytics_service.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace brevola {
namespace {

// Holds the service through its own shared pointer, so it stays alive until the write ends even if
// the screen has been replaced by then.
QCoro::Task<void> markOpened(std::shared_ptr<SharedPreferencesService> prefs) {
    try {
        auto writing = prefs->setfirstTimeOpenTheApp();
        co_await std::move(writing);
    } catch (const std::exception&) {
        // Without a store the onboarding shows again at the next start.
    }
}

// The start of the first-run pages is stored ("onboarding_started_at"), then its first step.
QCoro::Task<void> logStart() {
    // goToPage() logs only real moves, so step 0 has to be recorded here. It follows the awaited
    // start, and if that throws, the step is not logged.
    auto starting = AnalyticsService::logOnboardingStart();
    co_await std::move(starting);
    auto stepping = AnalyticsService::logOnboardingStep(0);
    co_await std::move(stepping);
}

}  // namespace

// The bars are created before the buttons that name them as parent. Members are initialised in the
// order the class declares them, so that order has to be kept in the header. Three dots serve four
// pages because the last page hides the bar they sit in.
OnboardingScreen::OnboardingScreen(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _pages(new QStackedWidget(this)),
      _pagerBar(new QWidget(this)),
      _skip(new QPushButton(_pagerBar)),
      _dots(new PageIndicator(3, _pagerBar)),
      _next(new QPushButton(_pagerBar)),
      _continueBar(new QWidget(this)),
      _continue(new QPushButton(_continueBar)),
      _move(
          new ScheduledAnimation(std::chrono::milliseconds(500), QEasingCurve::InOutCubic, this)) {
    setObjectName(QStringLiteral("onboardingScreen"));
    // The root keeps this page across a rebuild although "first_time_open" is now false.
    setProperty("keepsItsRoute", true);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // The order of these calls fixes the page numbers used for the dots and the logged steps.
    // Their count must equal kPages, and the sign-in page must come last because isLastPage() goes
    // by the index alone. The stack takes ownership of the pages.
    _pages->addWidget(new SelectLanguageScreen(scope));
    _pages->addWidget(new OverviewPage);
    _pages->addWidget(new NotificationsPage(scope));
    _pages->addWidget(
        new LoginRecommendedScreen([this] { _navigateToHome(QStringLiteral("sign_in")); }));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_pages, 1);
    auto* bar = new QHBoxLayout(_pagerBar);
    bar->setContentsMargins(20, 17, 20, 17);
    bar->setSpacing(16);
    // Skip and Next have the same stretch and share the width left over, with the dots between
    // them.
    bar->addWidget(_skip, 1);
    bar->addWidget(_dots);
    bar->addWidget(_next, 1);
    _pagerBar->setFixedHeight(80);
    column->addWidget(_pagerBar);
    auto* continueRow = new QHBoxLayout(_continueBar);
    continueRow->setContentsMargins(20, 8, 20, 8);
    continueRow->addWidget(_continue);
    column->addWidget(_continueBar);
    async::fireAndForget(markOpened(scope->sharedPrefs()));
    async::fireAndForget(logStart(), QStringLiteral("analytics"));

    connect(_skip, &QPushButton::clicked, this,
            [this] { _navigateToHome(QStringLiteral("skip")); });
    connect(_next, &QPushButton::clicked, this, [this] { goToPage(_current + 1); });
    connect(_continue, &QPushButton::clicked, this,
            [this] { _navigateToHome(QStringLiteral("continue")); });
    // Turns the animation's progress into a dot position: at t = 0.5 on the way from page 1 to
    // page 2 it is 1.5.
    connect(_move, &ScheduledAnimation::valueChanged, this,
            [this](double t) { _dots->setPosition(_moveFrom + (_current - _moveFrom) * t); });
    // Shown once: a user who quits in the middle gets the home frame at the next start.
    async::fireAndForget(markOpened(scope->sharedPrefs()));
    updateBars();
    applyTheme(Themes::tokens());
    retranslate();
}

// Returns null for an index outside the stack, as QStackedWidget::widget() does.
QWidget* OnboardingScreen::page(int index) const {
    return _pages->widget(index);
}

void OnboardingScreen::goToPage(int index) {
    // Callers pass _current + 1 or _current - 1 unchecked and rely on this: Left on page 0 asks
    // for -1 and nothing happens. Asking for the current page logs no step either.
    if (index < 0 || index >= kPages || index == _current)
        return;
    // The old index is kept as the start of the dots' move before _current is overwritten.
    // updateBars() below already needs the new value to choose the bar.
    _moveFrom = _current;
    _current = index;
    _pages->setCurrentIndex(index);
    async::fireAndForget(AnalyticsService::logOnboardingStep(index), QStringLiteral("analytics"));
    updateBars();
    _move->setValue(0);
    _move->forward();
}

void OnboardingScreen::updateBars() {
    _pagerBar->setVisible(!isLastPage());
    _continueBar->setVisible(isLastPage());
    // While a move runs, its valueChanged handler places the dots. Otherwise they go straight to
    // the page, capped at 2, the last of the three dots, when the page index is 3.
    if (!_move->isAnimating())
        _dots->setPosition(std::min(_current, 2));
}

void OnboardingScreen::_navigateToHome(const QString& via) {
    // Started before the replacement, so the page index is read while this screen is still in
    // place. Without a navigator the finish is logged but the screen stays.
    async::fireAndForget(AnalyticsService::logOnboardingFinish(via, _current),
                         QStringLiteral("analytics"));
    if (Navigator* nav = navigator())
        nav->replace(new Home(_scope));
}

void OnboardingScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier) {
        goToPage(_current + 1);
        // The key counts as handled even at either end, where goToPage() does nothing; other keys
        // and modified arrows go on to Page.
        return;
    }
    if (event->key() == Qt::Key_Left && event->modifiers() == Qt::NoModifier) {
        goToPage(_current - 1);
        return;
    }
    Page::keyPressEvent(event);
}

void OnboardingScreen::mousePressEvent(QMouseEvent* event) {
    _pressAt = event->position().toPoint();
}

void OnboardingScreen::mouseReleaseEvent(QMouseEvent* event) {
    const int dx = event->position().toPoint().x() - _pressAt.x();
    // A drag must cover more than a quarter of the width. At 400 wide, dx = -120 goes to the next
    // page, dx = 120 to the previous one, and 100 either way does nothing.
    if (std::abs(dx) > width() / 4)
        goToPage(_current + (dx < 0 ? 1 : -1));
}

void OnboardingScreen::paintEvent(QPaintEvent*) {
    const OnboardingLook look = OnboardingLook::current();
    QPainter p(this);
    p.fillRect(rect(), look.page);
    if (_continueBar->isVisible()) {
        p.setPen(QPen(look.dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 20), 1));
        // The bar is a direct child, so its y() is already in this widget's coordinates and the
        // line falls on its top edge.
        p.drawLine(0, _continueBar->y(), width(), _continueBar->y());
    }
}

void OnboardingScreen::applyTheme(const ThemeTokens& t) {
    const OnboardingLook look = OnboardingLook::current();
    QPalette p = palette();
    // Child widgets that set no Window colour of their own inherit this one.
    p.setColor(QPalette::Window, look.page);
    setPalette(p);
    const QString skipBackground = look.dark ? QStringLiteral("#212121") : cssColour(t.background);
    _skip->setFont(t.text(15, 600));
    _skip->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %2;border-radius:23px;}"
                       "QPushButton:focus{border:2px solid %2;}")
            .arg(skipBackground, cssColour(t.primary)));
    _next->setFont(t.text(15, 600));
    _next->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:23px;}"
                       "QPushButton:focus{border:2px solid %3;}")
            .arg(cssColour(t.primary), cssColour(t.fontColor), cssColour(look.title)));
    _continue->setFont(t.text(16, 600));
    _continue->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;color:%1;border:none;}"
                       "QPushButton:focus{border:2px solid %1;border-radius:12px;}")
            .arg(cssColour(t.primary)));
    update();
}

// Covers only the three buttons of the bars; the language and overview pages renew their own texts
// on a LanguageChange event.
void OnboardingScreen::retranslate() {
    const S s = currentTexts();
    _skip->setText(s.skip());
    _next->setText(s.next());
    _continue->setText(s.continue_());
}

}  // namespace brevola
