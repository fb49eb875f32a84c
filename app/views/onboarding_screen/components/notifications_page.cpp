/*
 * Shows three reminder benefits and a button that asks the system for the notification permission.
 * Two flags drive the button: _busy while a request runs and _granted once permission is known;
 * retranslate() turns them into its label and enabled state, so it is called after every change of
 * either. The status is read once when the page is built and again through the button's request.
 * Both run as coroutines that may resume after the page is gone, so they check a guarded pointer
 * before touching members.
 */
#include "views/onboarding_screen/components/notifications_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "platform/services/permission_service.h"
#include "services/analytics/analytics_service.h"
#include "views/common/view_icons.h"
#include "views/onboarding_screen/onboarding_look.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace brevola {
namespace {

struct Item {
    const char16_t* icon;
    QString (S::*title)() const;
    QString (S::*subtitle)() const;
};

// retranslate() walks this table by index beside the label lists, so those lists must keep the
// table's order and length.
const Item kItems[3] = {
    {u"alarm", &S::obTaskReminders, &S::obNeverMissDeadlines},
    {u"wb_sunny", &S::obPlanYourDay, &S::obRemindersOnTime},
    {u"tune", &S::obChooseNotifications, &S::obStayNotified},
};

}  // namespace

NotificationsPage::NotificationsPage(AppScope* scope, QWidget* parent)
    : QWidget(parent), _scope(scope), _button(new QPushButton(this)) {
    setObjectName(QStringLiteral("notificationsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 120);
    column->setSpacing(12);
    _header = std::make_unique<OnboardingHeader>(
        addOnboardingHeader(column, QStringLiteral("notifications_active"), this));
    column->addSpacing(12);
    for (const Item& item : kItems) {
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        auto* badge = new QLabel(glyph(item.icon), this);
        badge->setFixedSize(44, 44);
        badge->setAlignment(Qt::AlignCenter);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(this);
        auto* subtitle = new QLabel(this);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        row->addWidget(badge, 0, Qt::AlignTop);
        row->addLayout(texts, 1);
        column->addLayout(row);
        // The three lists run in parallel: entry i of each belongs to row i. They are filled
        // before bindTheme and retranslate() below, which use them.
        _badges.append(badge);
        _titles.append(title);
        _subtitles.append(subtitle);
    }
    column->addSpacing(16);
    column->addWidget(_button);
    column->addStretch();
    _button->setMinimumHeight(48);
    connect(_button, &QPushButton::clicked, this,
            [this] { async::fireAndForget(_enableNotifications()); });
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
    async::fireAndForget(_refreshStatus());
}

// Defined here because the unique_ptr to OnboardingHeader needs the complete type, which the
// page's users need not see.
NotificationsPage::~NotificationsPage() = default;

QCoro::Task<void> NotificationsPage::_refreshStatus() {
    QPointer<NotificationsPage> self = this;
    // The shared pointer is held in the coroutine's frame, which keeps the service alive across
    // the wait even if the page goes away. The scope itself is used unchecked, so the page needs a
    // non-null one.
    const std::shared_ptr<PermissionService> permissions = _scope->platform().permissions;
    // On a platform without a permission service the page keeps _granted false and the button
    // stays enabled.
    if (!permissions)
        co_return;
    auto reading = permissions->status(Permission::notification);
    const PermissionStatus status = co_await std::move(reading);
    if (!self)
        co_return;
    _granted = status == PermissionStatus::granted;
    retranslate();
}

QCoro::Task<void> NotificationsPage::_enableNotifications() {
    QPointer<NotificationsPage> self = this;
    // Stops a second request while one is running and any request after permission was given.
    if (_busy || _granted)
        co_return;
    _busy = true;
    // Run before the wait, so the button is already disabled while the system's question is open.
    retranslate();
    const std::shared_ptr<PermissionService> permissions = _scope->platform().permissions;
    // Stays denied when there is no permission service, so that case ends as not granted.
    PermissionStatus status = PermissionStatus::denied;
    if (permissions) {
        // The failure is only noted in the handler, because C++ does not allow co_await inside a
        // catch block; the second query has to wait until after it.
        bool failed = false;
        try {
            auto asking = permissions->request(Permission::notification);
            status = co_await std::move(asking);
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed) {
            // A failed request: the status instead (not guarded: its failure leaves the button
            // busy).
            auto reading = permissions->status(Permission::notification);
            status = co_await std::move(reading);
        }
    }
    // Logged before the page check, so the answer is counted even if the page was closed
    // meanwhile. It is not awaited, so the button does not wait for it.
    async::fireAndForget(
        AnalyticsService::logOnboardingNotifications(status == PermissionStatus::granted),
        QStringLiteral("analytics"));
    if (!self)
        co_return;
    _busy = false;
    _granted = status == PermissionStatus::granted;
    retranslate();
}

void NotificationsPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The timeline's line joins each badge to the next: none above the first, none below the
    // last.
    const OnboardingLook look = OnboardingLook::current();
    QPainter p(this);
    p.setPen(QPen(Themes::tokens().primaryAt(look.dark ? 0.3 : 0.2), 2));
    // Draws one line fewer than there are badges: three badges give two lines. Comparing i + 1
    // with the size also makes an empty list draw nothing.
    for (qsizetype i = 0; i + 1 < _badges.size(); ++i) {
        const QRect from = _badges[i]->geometry();
        const QRect to = _badges[i + 1]->geometry();
        // QRect::bottom() is the last row inside the badge, so one is added to start just below
        // it. A 44 pixel badge with its top at 100 has bottom 143, and the line starts at 144; if
        // the next badge begins at 160 it ends at 159.
        p.drawLine(QPoint(from.center().x(), from.bottom() + 1),
                   QPoint(to.center().x(), to.top() - 1));
    }
}

void NotificationsPage::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    const OnboardingLook look = OnboardingLook::current();
    styleOnboardingHeader(*_header, look);
    for (QLabel* badge : _badges) {
        badge->setFont(t.iconFont(20));
        // The radius of 22 is half of the fixed 44 pixel badge, which makes it a circle; the two
        // numbers have to change together.
        badge->setStyleSheet(
            QStringLiteral("QLabel{color:%1;background:%2;border-radius:22px;}")
                .arg(cssColour(t.primary), cssColour(t.primaryAt(look.dark ? 0.18 : 0.12))));
    }
    for (QLabel* title : _titles) {
        title->setFont(t.text(16, 600));
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, look.title);
        title->setPalette(p);
    }
    for (QLabel* subtitle : _subtitles) {
        subtitle->setFont(t.text(13));
        QPalette p = subtitle->palette();
        p.setColor(QPalette::WindowText, look.body);
        subtitle->setPalette(p);
    }
    _button->setFont(t.text(15, 600));
    _button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:24px;}"
                       "QPushButton:disabled{background:%2;}"
                       "QPushButton:focus{border:2px solid %3;}")
            .arg(cssColour(t.primary), cssColour(t.primaryAt(0.4)), cssColour(look.title)));
}

void NotificationsPage::retranslate() {
    const S s = currentTexts();
    _header->title->setText(s.obStayNotified());
    _header->text->setText(s.obRemindersOnTime());
    for (int i = 0; i < 3; ++i) {
        _titles[i]->setText((s.*kItems[i].title)());
        _subtitles[i]->setText((s.*kItems[i].subtitle)());
    }
    // Once permission is granted the button repeats the page's title as a confirmation and is
    // disabled below.
    const QString label = _granted ? s.obStayNotified() : s.enableNotifications();
    _button->setText(label);
    _button->setAccessibleName(label);
    _button->setEnabled(!_granted && !_busy);
}

void NotificationsPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

}  // namespace brevola
