/*
 * Builds the settings list from scratch in rebuild() and does so again when the authentication
 * state or the language changes, so the rows reflect the state at that moment. The row taps hold
 * the page through a QPointer, and the version and language work runs in static coroutines that
 * take the same kind of pointer, because the page may be gone when they resume. The version text
 * and the default services sit in function-local statics shared between pages. The column needs
 * its layout before the first rebuild(), and setBusy() swaps the list for the loader.
 */
#include "views/settings/settings_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "cloud/auth/auth_client.h"
#include "generated/current_texts.h"
#include "platform/services/package_info.h"
#include "platform/services/url_launcher.h"
#include "services/analytics/analytics_service.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "shell/my_app.h"
#include "shell/navigator.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/home_start_screen_notifier.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/common/frame_names.h"
#include "views/common/later_page.h"
#include "views/common/view_icons.h"
#include "views/drawer/drawer_actions.h"
#include "views/drawer/product_links.h"
#include "views/quick_add/quick_add_setup_page.h"
#include "views/register/register.h"
#include "views/settings/components/settings_parts.h"
#include "views/settings/components/sync_settings_tile.h"
#include "views/settings/settings_entries.h"
#include "widgets/collapsing_app_bar.h"
#include "widgets/control_names.h"
#include "widgets/pencil_loader.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace brevola {

namespace {

// Kept for the whole process, so a page opened later can show the version in its first rebuild(),
// before its own load has finished.
QString& versionText() {
    static QString text;
    return text;
}

// Shared store behind setDefaultServices() and defaultServices(). A page copies it when it is
// constructed, so a later change reaches new pages only.
SettingsPage::Services& defaults() {
    static SettingsPage::Services services;
    return services;
}

// Started and not awaited, so a tap goes on to its action without waiting for the analytics call.
void logEvent(SettingsEvents event) {
    async::fireAndForget(AnalyticsService::logScreen(event));
}

// The URL is taken by value, so the coroutine frame owns it after the click handler that started
// it has returned.
QCoro::Task<void> openExternal(AppScope* scope, QUrl url) {
    auto opening = openSocialPage(scope, std::move(url));
    co_await std::move(opening);
}

}  // namespace

// -- App bar

SettingsAppBar::SettingsAppBar(AppScope* scope, std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _onLogout(std::move(onLogout)),
      _back(new QToolButton(this)),
      _title(new QLabel(this)),
      _action(new QToolButton(this)) {
    setObjectName(QStringLiteral("settingsAppBar"));
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    _back->setText(glyph(u"arrow_back"));
    _back->setFocusPolicy(Qt::StrongFocus);
    _back->setAutoRaise(true);
    row->addWidget(_back);
    row->addWidget(_title, 1);
    _action->setFocusPolicy(Qt::StrongFocus);
    // The 32 by 32 size goes with the 16 pixel border radius in applyTheme(): half the side makes
    // the badge a circle. Change both together.
    _action->setFixedSize(32, 32);
    row->addWidget(_action);
    // The navigator is looked up at the click rather than stored, and without one the click does
    // nothing.
    connect(_back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });
    // One connection serves both roles of the badge: _login is read at the click, and refresh()
    // keeps it in step with the icon and name on show.
    connect(_action, &QToolButton::clicked, this, [this] {
        if (_login) {
            if (Navigator* nav = Navigator::of(this))
                nav->open(makeRegisterPage(false));
        } else if (_onLogout) {
            _onLogout();
        }
    });
    // The bar listens for itself, so the badge changes without the page having to pass the event
    // on. With no scope or no client it keeps the state found at construction until the next
    // refresh().
    if (cloud::AuthClient* auth = _scope ? _scope->auth() : nullptr)
        connect(auth, &cloud::AuthClient::authStateChanged, this, [this] { refresh(); });
    refresh();
    retranslate();
}

// Disabled buttons emit no clicks from mouse or keyboard, so the handlers need no check of their
// own.
void SettingsAppBar::setHeld(bool held) {
    _back->setEnabled(!held);
    _action->setEnabled(!held);
}

void SettingsAppBar::refresh() {
    cloud::AuthClient* auth = _scope ? _scope->auth() : nullptr;
    const bool user = auth && auth->currentUser();
    // A guest counts as someone who can leave: user signed in gives logout, no user but guest
    // gives logout, neither gives login. Without a scope there is neither, so the badge offers
    // login.
    _login = !user && !(_scope && _scope->prefs().isGuest());
    _action->setText(glyph(_login ? u"login" : u"logout"));
    // The button's text is an icon glyph, so the readable name has to go into the accessible name
    // and the tooltip.
    const QString name = _login ? currentTexts().login() : settingsNames::logout();
    _action->setAccessibleName(name);
    _action->setToolTip(name);
    applyTheme(Themes::tokens());
}

void SettingsAppBar::applyTheme(const ThemeTokens& t) {
    const QColor bar = t.appBarBackground;
    const QColor ink = t.appBarForeground;
    _back->setFont(t.iconFont(24));
    _title->setFont(t.text(21, 600));
    QPalette p = _title->palette();
    p.setColor(QPalette::WindowText, ink);
    _title->setPalette(p);
    _back->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;background:transparent;}"
                                        "QToolButton:focus{border:1px solid %1;border-radius:6px;}")
                             .arg(ink.name(QColor::HexArgb)));
    _action->setFont(t.iconFont(21));
    // The badge inverts the bar: its glyph takes the bar's background colour and its disc the
    // foreground colour. HexArgb keeps the alpha part of both.
    _action->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;background:%2;border:none;border-radius:16px;}"
                       "QToolButton:focus{border:2px solid %1;}")
            .arg(bar.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
    // The bar's fill is read from the tokens in paintEvent(), so a theme change shows there only
    // after a repaint.
    update();
}

void SettingsAppBar::retranslate() {
    _title->setText(currentTexts().settings());
    _back->setAccessibleName(currentTexts().back());
    _back->setToolTip(currentTexts().back());
    // The badge's name is translated as well, and refresh() is what sets it.
    refresh();
}

void SettingsAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Themes::tokens().appBarBackground);
}

// -- Page

SettingsPage::Services SettingsPage::setDefaultServices(Services services) {
    // Hands the old services back in the same step, so a caller can restore them later by passing
    // them in again.
    return std::exchange(defaults(), std::move(services));
}

const SettingsPage::Services& SettingsPage::defaultServices() {
    return defaults();
}

QString SettingsPage::versionLine() {
    return versionText();
}

// The logout callback captures the page itself, which is sound because the bar is its child. The
// column starts without a parent and gets one when it is added to the centred row below.
SettingsPage::SettingsPage(AppScope* scope, Services services, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _services(std::move(services)),
      _appBar(new SettingsAppBar(
          scope, [this] { logoutAlert(); }, this)),
      _scroll(new QScrollArea(this)),
      _column(new QWidget),
      _loader(new PencilLoadingIndicator(250, this)) {
    setObjectName(QStringLiteral("settingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* collapsing = new CollapsingAppBar(_appBar, this);
    collapsing->follow(_scroll->verticalScrollBar());
    layout->addWidget(collapsing);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    auto* centred = new QWidget;
    centred->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    _column->setMaximumWidth(kMaxWidth);
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretch factor of 100 lets the column take the width first, up to kMaxWidth, and the
    // side stretches share the rest. A viewport 1000 wide leaves 700 for the column and about 150
    // on each side; one 400 wide goes wholly to the column.
    row->addWidget(_column, 100);
    row->addStretch();
    _scroll->setWidget(centred);
    layout->addWidget(_scroll, 1);
    // The list and the loader share the space under the bar. A hidden widget takes no room in a
    // layout, so showing exactly one of them, as setBusy() does, fills the area.
    layout->addWidget(_loader, 1, Qt::AlignCenter);
    _loader->hide();
    // Must come before rebuild(), which fetches this layout from the column and casts it to
    // QVBoxLayout without a check.
    new QVBoxLayout(_column);
    rebuild();
    // Which account rows exist depends on the sign-in state, so a change rebuilds the list rather
    // than updating single rows.
    if (cloud::AuthClient* auth = _scope ? _scope->auth() : nullptr)
        connect(auth, &cloud::AuthClient::authStateChanged, this, [this] { rebuild(); });

    if (_scope)
        async::fireAndForget(_scope->themes().loadthemes());
    // Started after rebuild(), so the version label it fills in already exists.
    async::fireAndForget(loadBrevolaInfo(this));
    async::fireAndForget(AnalyticsService::logScreen(Screens::settings_screen));
}

SettingsPage::~SettingsPage() = default;

SyncService& SettingsPage::sync() const {
    return _services.sync ? *_services.sync : SyncService::instance();
}

// A missing scope or a missing client counts as signed out. Being a guest is a separate flag in
// the preferences and is not looked at here.
bool SettingsPage::signedIn() const {
    cloud::AuthClient* auth = _scope ? _scope->auth() : nullptr;
    return auth && auth->currentUser();
}

// A call with true needs a later call with false on each way out, failures included; otherwise the
// list stays hidden, the bar held and the route locked.
void SettingsPage::setBusy(bool busy) {
    _busy = busy;
    _scroll->setVisible(!busy);
    _loader->setVisible(busy);
    // Nothing leaves the page or starts a second sign-out until this one has ended.
    _appBar->setHeld(busy);
    if (Navigator* nav = Navigator::of(this)) {
        // Only the route whose content is this page is locked, so sheets or dialogs above it can
        // still be closed.
        for (Route* route : nav->routes()) {
            if (route->content() == this)
                route->setPopDisabled(busy);
        }
    }
}

void SettingsPage::addSection(QVBoxLayout* column, const QString& title) {
    column->addWidget(new SettingsSectionHeader(title, _column));
}

// Appends one tile and returns it. The pointer is good only until the next rebuild(), which
// schedules the tile for deletion.
SettingsTile* SettingsPage::addRow(QVBoxLayout* column, char16_t icon, QString title,
                                   std::optional<QString> subtitle, std::function<void()> tap,
                                   std::optional<QString> image) {
    auto* tile = new SettingsTile(std::move(image), icon, std::move(tap), std::move(title),
                                  std::move(subtitle), _column);
    column->addWidget(tile);
    return tile;
}

// Empties the column and fills it again in display order. Connections made here use a new tile or
// button as sender or context, so they go away with the old rows and do not pile up over repeated
// rebuilds.
void SettingsPage::rebuild() {
    auto* column = static_cast<QVBoxLayout*>(_column->layout());
    // Read before the rows are hidden, since hiding a focused widget moves the focus away. Only
    // the name is kept because the widget itself is about to be deleted.
    QWidget* focused = _column->focusWidget();
    const QString focusedName = focused ? focused->accessibleName() : QString();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, as a rebuild may start while a row is still
            // inside its own handler. Until then the old row remains a child of the column, and
            // being hidden keeps it out of the focus search at the end.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller. Spacings and stretches have no widget, so
        // for them this is the whole clean-up.
        delete item;
    }
    // The old label is among the widgets just scheduled for deletion. Null tells applyTheme() and
    // loadBrevolaInfo() that there is none to update for now.
    _version = nullptr;
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(0);
    const S& s = currentTexts();
    const bool user = signedIn();
    const bool guest = _scope && _scope->prefs().isGuest();
    // Captured by the row taps in place of this, so a tap or a later callback finds null once the
    // page has been destroyed.
    QPointer<SettingsPage> self = this;

    addSection(column, s.functionality());
    auto* syncTile = new SyncSettingsTile(_scope, _services.sync, _column);
    syncTile->refresh();
    column->addWidget(syncTile);
    // Guests are not signed in, so they get this row too, although their badge in the app bar
    // shows logout.
    if (!user)
        addRow(column, settingsIcon(u"account_circle"), s.registerOrLogin(), std::nullopt, [self] {
            if (Navigator* nav = self ? Navigator::of(self) : nullptr)
                nav->open(makeRegisterPage(false));
        });
    addRow(column, settingsIcon(u"language"), s.languageSelect(), std::nullopt, [self] {
        logEvent(SettingsEvents::change_language);
        if (self)
            self->pickLangSheet();
    });
    column->addSpacing(12);

    addSection(column, s.customization());
    addRow(column, settingsIcon(u"dashboard"), s.defaultThemes(), std::nullopt, [self] {
        if (self)
            self->defaultThemes();
    });
    addRow(column, settingsIcon(u"brush"), s.createTheme(), std::nullopt, [self] {
        logEvent(SettingsEvents::create_theme);
        if (self)
            showCreateThemePage(self);
    });
    addRow(column, settingsIcon(u"dashboard_customize"), s.generateThemeWithAI(), std::nullopt,
           [self] {
               logEvent(SettingsEvents::generate_theme_with_ai);
               if (!self)
                   return;
               // The generator may call back much later, so the weak pointer is passed on and the
               // two-argument applyTheme() does the null check. That overload stores and applies a
               // theme model; the one taking tokens only restyles the page.
               showGenerateTheme(self, [self](const ThemeModel& theme) {
                   async::fireAndForget(applyTheme(self, theme));
               });
           });
    addRow(column, settingsIcon(u"palette"), s.mytheme(), std::nullopt, [self] {
        logEvent(SettingsEvents::my_themes_open);
        if (self)
            self->gotoThemes();
    });
    addRow(column, settingsIcon(u"image"), s.pickBackgroundImage(), std::nullopt, [self] {
        if (self)
            self->pickImage();
    });
    addRow(column, settingsIcon(u"fit_screen"), s.changeImageFit(), std::nullopt, [self] {
        if (self)
            self->imageFitDialog();
    });
    addRow(column, settingsIcon(u"delete"), s.deleteImage(), std::nullopt, [self] {
        if (self)
            self->deleteBackgroundImage();
    });
    column->addSpacing(12);

    addSection(column, s.quickAndSmart());
    addRow(column, settingsIcon(u"tune"), s.customizeCreationForms(),
           s.customizeCreationFormsSubtitle(), [self] {
               logEvent(SettingsEvents::customize_creation_forms_open);
               if (self)
                   showModalCustomizationPage(self);
           });
    addRow(column, settingsIcon(u"category"), s.perCategoryDefaults(),
           s.perCategoryDefaultsSubtitle(), [self] {
               logEvent(SettingsEvents::category_defaults_open);
               if (self)
                   showCategoryDefaultsPage(self);
           });
    // Copied to a local so that the tile builders need not capture the page. It is a plain
    // pointer, so the scope has to outlive the tiles.
    AppScope* scope = _scope;
    // The builder reads the notifiers and the texts each time it runs, so a refresh shows the
    // current category name without a rebuild of the page.
    auto* defaultCategory = new LiveTile(
        [self, scope] {
            const S& texts = currentTexts();
            QString subtitle = texts.noDefaultCategory();
            if (scope) {
                if (const std::optional<QString> key = scope->defaultCategory().state()) {
                    // The stored key is resolved to a name. If the key is "c7" and the list holds
                    // only "c1" and "c2", the subtitle stays at the text for no default category.
                    for (const CategoriesModel& c : scope->categories().state())
                        if (c.categoryID == *key) {
                            subtitle = c.name;
                            break;
                        }
                }
            }
            return new SettingsTile(
                std::nullopt, settingsIcon(u"bookmark_border"),
                [self] {
                    logEvent(SettingsEvents::default_category_open);
                    if (self)
                        showDefaultCategorySheet(self);
                },
                texts.defaultCategory(), subtitle);
        },
        _column);
    defaultCategory->refresh();
    column->addWidget(defaultCategory);
    auto* startScreen = new LiveTile(
        [self, scope] {
            // Without a scope the tile describes value 0.
            const int value = scope ? static_cast<int>(scope->homeStartScreen().state()) : 0;
            return new SettingsTile(
                std::nullopt, settingsIcon(u"home"),
                [self] {
                    logEvent(SettingsEvents::start_screen_open);
                    if (self)
                        showStartScreenSheet(self);
                },
                currentTexts().startScreen(), describeStartScreen(value));
        },
        _column);
    startScreen->refresh();
    column->addWidget(startScreen);
    // Each tile is the context of its own connections, so its captured pointer cannot be used
    // after its deletion. The category tile follows two notifiers because its subtitle depends on
    // both the chosen key and the list of names.
    if (_scope) {
        connect(&_scope->defaultCategory(), &Notifier::changed, defaultCategory,
                [defaultCategory] { defaultCategory->refresh(); });
        connect(&_scope->categories(), &Notifier::changed, defaultCategory,
                [defaultCategory] { defaultCategory->refresh(); });
        connect(&_scope->homeStartScreen(), &Notifier::changed, startScreen,
                [startScreen] { startScreen->refresh(); });
    }
    addRow(column, settingsIcon(u"bolt"), s.quickAdd(), s.quickAddSubtitle(), [self] {
        logEvent(SettingsEvents::quick_add_open);
        if (self)
            QuickAddSetupPage::show(self);
    });
    addRow(column, settingsIcon(u"accessibility_new"), s.accessibility(), s.accessibilitySubtitle(),
           [self] {
               logEvent(SettingsEvents::accessibility_open);
               if (self)
                   showAccessibilityPage(self);
           });
    column->addSpacing(12);

    addSection(column, s.userReport());
    // Stricter than the row for registering: someone signed in whose guest flag is also set gets
    // neither that row nor this one.
    if (user && !guest)
        addRow(column, settingsIcon(u"person_remove"), s.deleteYourAccount(), std::nullopt, [self] {
            if (self)
                self->deleteAccountAlert();
        });
    addRow(column, settingsIcon(u"public"), s.website(), std::nullopt, [self] {
        logEvent(SettingsEvents::website_open);
        if (self)
            self->websiteUrl();
    });
    addRow(column, settingsIcon(u"support_agent"), s.contact(), std::nullopt, [self] {
        if (self)
            self->contactMail();
    });
    addRow(column, settingsIcon(u"share"), s.shareApplication(), std::nullopt, [self] {
        if (self)
            self->shareApplication();
    });

    column->addSpacing(20);
    auto* social = new QWidget(_column);
    auto* socialRow = new QHBoxLayout(social);
    socialRow->setContentsMargins(0, 0, 0, 0);
    socialRow->setSpacing(12);
    socialRow->addStretch();
    // Names and links are held as functions and called while the buttons are built, so a rebuild
    // asks for them again.
    struct Social {
        const char16_t* glyph;
        QString (*name)();
        QUrl (*url)();
        SettingsEvents event;
    };
    const Social socials[5] = {
        {u"facebook", &frameNames::facebook, &productLinks::facebook,
         SettingsEvents::social_media_facebook},
        {u"photo_camera", &frameNames::instagram, &productLinks::instagram,
         SettingsEvents::social_media_instagram},
        {u"tiktok", &frameNames::tiktok, &productLinks::tiktok,
         SettingsEvents::social_media_tiktok},
        {u"work", &frameNames::linkedin, &productLinks::linkedin,
         SettingsEvents::social_media_linkedin},
        {u"public", &frameNames::x, &productLinks::x, SettingsEvents::social_media_x},
    };
    for (const Social& entry : socials) {
        auto* button = new SettingsSocialIcon(glyph(entry.glyph), entry.name(), social);
        // Copied out of the entry because the table is a local array that no longer exists when
        // the button is clicked.
        const QUrl url = entry.url();
        const SettingsEvents event = entry.event;
        // Capturing this directly works here because the page is also the context object, so Qt
        // drops the connection when the page goes.
        connect(button, &QToolButton::clicked, this, [this, url, event] {
            logEvent(event);
            async::fireAndForget(openExternal(_scope, url));
        });
        socialRow->addWidget(button);
    }
    socialRow->addStretch();
    column->addWidget(social);
    column->addSpacing(16);
    // Empty on the first page of a run until the load ends; loadBrevolaInfo() then fills this
    // label, and later rebuilds read the stored text.
    _version = new QLabel(versionText(), _column);
    _version->setObjectName(QStringLiteral("settingsVersion"));
    _version->setAlignment(Qt::AlignCenter);
    _version->setAccessibleName(versionText());
    column->addWidget(_version);
    column->addSpacing(24);
    column->addStretch();
    // Has to follow the creation of the version label, which gets its font and colour only there.
    applyTheme(Themes::tokens());

    // Gives the focus to the first visible, focusable widget with the remembered name. If the
    // language has changed the name, nothing matches and the focus is left alone. Visibility is
    // tested relative to the column, so this also works while the page itself is not shown.
    if (!focusedName.isEmpty())
        for (QWidget* w : _column->findChildren<QWidget*>())
            if (w->isVisibleTo(_column) && w->focusPolicy() != Qt::NoFocus &&
                w->accessibleName() == focusedName) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
}

void SettingsPage::applyTheme(const ThemeTokens& t) {
    Page::applyTheme(t);
    _appBar->applyTheme(t);
    if (_version) {
        _version->setFont(t.text(11));
        QPalette p = _version->palette();
        p.setColor(QPalette::WindowText, t.primaryAt(0.4));
        _version->setPalette(p);
    }
}

// The rows take their texts when they are built, so new texts need new rows.
void SettingsPage::retranslate() {
    _appBar->retranslate();
    rebuild();
}

// Static, with a weak pointer, because the page may be closed during the wait. The scope is read
// before the first suspension, while the page is known to exist.
QCoro::Task<void> SettingsPage::loadBrevolaInfo(QPointer<SettingsPage> self) {
    AppScope* scope = self ? self->_scope : nullptr;
    auto loading = loadVersionLine(scope);
    const std::optional<QString> line = co_await std::move(loading);
    if (!line)
        co_return;
    // Stored even when the page has gone, so the next page starts with the text. A failed load
    // returns earlier and leaves the previous text in place.
    versionText() = *line;
    // The label is looked up after the wait, because a rebuild in the meantime may have replaced
    // it.
    if (self && self->_version) {
        self->_version->setText(*line);
        self->_version->setAccessibleName(*line);
    }
}

// -- Language

void SettingsPage::pickLangSheet() {
    async::fireAndForget(languageSheet(this));
}

// Returns before creating the sheet when there is no page or navigator, so no sheet is left
// without an owner. Each button stores its locale first and closes the sheet afterwards.
QCoro::Task<void> SettingsPage::languageSheet(QPointer<SettingsPage> self) {
    Navigator* nav = self ? Navigator::of(self) : nullptr;
    if (!nav)
        co_return;
    auto* sheet = new SettingsSheetFrame(12);
    sheet->setObjectName(QStringLiteral("languageSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 32, 16, 16);
    column->setSpacing(0);
    // The click handlers share ownership of the preferences, so storing a locale does not depend
    // on the page still being there.
    std::shared_ptr<SharedPreferencesService> prefs =
        self->_scope ? self->_scope->sharedPrefs() : nullptr;
    // Storing the locale suspends, and the sheet may be closed in that time; the guard then reads
    // null and the closing step is skipped.
    QPointer<QWidget> guard = sheet;
    for (const LanguageChoice& choice : supportedLocales()) {
        auto* button = new QPushButton(choice.label, sheet);
        button->setFlat(true);
        button->setAccessibleName(choice.label);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        const ThemeTokens& t = Themes::tokens();
        button->setFont(t.text(15));
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:8px;}"
                                             "QPushButton:focus{border:1px solid %1;"
                                             "border-radius:8px;}")
                                  .arg(t.primary.name(QColor::HexArgb)));
        const QString code = choice.locale;
        QObject::connect(button, &QPushButton::clicked, sheet, [prefs, code, guard] {
            // This coroutine lambda captures nothing and gets its values as parameters. Captures
            // would live in the lambda object, which ends with the click handler, whereas
            // parameters are copied into the coroutine frame and last until it finishes.
            auto store = [](std::shared_ptr<SharedPreferencesService> p, QString c,
                            QPointer<QWidget> g) -> QCoro::Task<void> {
                // Without preferences nothing is stored, but the sheet still closes.
                if (p) {
                    auto storing = p->setLocale(c);
                    co_await std::move(storing);
                }
                if (g)
                    if (Navigator* n = Navigator::of(g))
                        n->popRoute(n->topRoute());
            };
            async::fireAndForget(store(prefs, code, guard));
        });
        column->addWidget(button);
    }
    sheet->setMinimumWidth(360);
    auto showing =
        nav->showSheet(sheet, {.name = QStringLiteral("languageSheet"), .kind = RouteKind::sheet});
    co_await std::move(showing);
}

// -- Links

void SettingsPage::websiteUrl() {
    async::fireAndForget(openExternal(_scope, productLinks::website()));
}

void SettingsPage::contactMail() {
    async::fireAndForget(
        openExternal(_scope, QUrl(QStringLiteral("mailto:") + productLinks::supportMail() +
                                  QStringLiteral("?subject=&body="))));
}

void SettingsPage::shareApplication() {
    // The qualification is required: inside the class the plain name finds this member, which
    // takes no arguments, and hides the free function.
    async::fireAndForget(brevola::shareApplication(this, _scope));
}

}  // namespace brevola
