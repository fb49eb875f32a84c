/*
 * Puts the categories page together and sends its clicks on to the navigator, another section or
 * the editor sheet. The app bar knows nothing of the page: it gets two callbacks, and the screen's
 * applyTheme and retranslate pass colours and texts down to it. The list's scroll bar links the
 * parts, as the collapsing bar follows it and a tap on this section's own index winds it back. The
 * constructor makes all parts before it calls applyTheme and retranslate, which use them without
 * null checks.
 */
#include "views/categories/categories_screen.h"

#include "app_scope.h"
#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "shell/navigator.h"
#include "views/categories/categories.h"
#include "views/categories/categories_bottomsheet.h"
#include "views/common/frame_names.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/home_pages/section_chrome.h"
#include "views/home_pages/sections.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/collapsing_app_bar.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace brevola {
namespace {

// An unset useAltAppbar counts as false. inkColour must test the same flag the opposite way round,
// or the ink would have the colour of the bar.
QColor barColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.primary : t.background;
}
QColor inkColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.background : t.primary;
}

// A radius of half the side makes the hover patch a circle: a button of 48 gets 24. The hover fill
// is the ink at 12 percent, so it suits both bar styles.
void styleBarButton(QToolButton* b, const ThemeTokens& t, const QColor& ink) {
    b->setFont(t.iconFont(t.icon.standard));
    b->setFixedSize(t.tap.button, t.tap.button);
    b->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;color:%1;"
                                    "border-radius:%2px;}"
                                    "QToolButton:hover{background:%3;}"
                                    "QToolButton:focus{border:2px solid %1;}")
                         .arg(cssColour(ink))
                         .arg(t.tap.button / 2)
                         .arg(cssColour(ThemeTokens::withAlpha(ink, 0.12))));
}

}  // namespace

// Colours, height and texts are not set here: the bar needs applyTheme and retranslate before it
// is shown. Either callback may be empty; a click then does nothing.
CategoriesAppBar::CategoriesAppBar(std::function<void()> onMenu, std::function<void()> onSettings,
                                   QWidget* parent)
    : QWidget(parent),
      _menu(new QToolButton(this)),
      _date(new QLabel(this)),
      _settings(new QToolButton(this)) {
    setObjectName(QStringLiteral("categoriesAppBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(_menu);
    // Equal stretches on both sides keep the date in the middle, since styleBarButton gives the
    // two buttons the same size.
    row->addStretch();
    row->addWidget(_date);
    row->addStretch();
    row->addWidget(_settings);
    _menu->setText(glyph(u"menu"));
    _settings->setText(glyph(u"settings"));
    for (QToolButton* b : {_menu, _settings}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(_menu, &QToolButton::clicked, this, [onMenu] {
        if (onMenu)
            onMenu();
    });
    connect(_settings, &QToolButton::clicked, this, [onSettings] {
        if (onSettings)
            onSettings();
    });
}

void CategoriesAppBar::applyTheme(const ThemeTokens& t) {
    const QColor ink = inkColour(t);
    styleBarButton(_menu, t, ink);
    styleBarButton(_settings, t, ink);
    QPalette p = _date->palette();
    p.setColor(QPalette::WindowText, ink);
    _date->setPalette(p);
    _date->setFont(t.text(13));
    // Leaves 4 above and below the button, but never less than 56 in all: a button of 48 gives 56,
    // one of 60 gives 68.
    setFixedHeight(std::max(56, t.tap.button + 8));
    // paintEvent looks up the bar's colour itself while the ink is fixed here, so both change
    // together when this runs after a switch of style.
    update();
}

void CategoriesAppBar::retranslate() {
    // Formats the date of this call, so the label is as fresh as the last retranslate.
    _date->setText(
        SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale()).format(DateTime::now()));
    _date->setAccessibleName(_date->text());
    _menu->setAccessibleName(frameNames::openDrawer());
    _menu->setToolTip(frameNames::openDrawer());
    _settings->setAccessibleName(currentTexts().settings());
    _settings->setToolTip(currentTexts().settings());
}

void CategoriesAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), barColour(Themes::tokens()));
}

// scope must not be null: applyTheme, called at the end, reads the preferences through it.
CategoriesScreen::CategoriesScreen(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _appBar(nullptr),
      _body(new QWidget(this)),
      _list(nullptr),
      _add(new QToolButton(this)),
      _bottomBar(nullptr),
      _drawer(nullptr) {
    setObjectName(QStringLiteral("categoriesScreen"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    _appBar = new CategoriesAppBar([this] { openDrawer(); },
                                   [this] {
                                       // Looked up at the click and not kept, as the page need not
                                       // be on a navigator while it is being built.
                                       if (Navigator* nav = navigator())
                                           nav->open(makeSettingsPage());
                                   },
                                   this);
    _list = new Categories(
        scope, [] { return currentTexts().categories(); }, _body);
    _list->setMaximumWidth(kMaxWidth);
    auto* bodyRow = new QHBoxLayout(_body);
    bodyRow->setContentsMargins(0, 8, 0, 0);
    // Without an alignment the layout centres a widget that has reached its maximum width: a body
    // of 750 leaves 100 on each side of the 550.
    bodyRow->addWidget(_list);
    _bottomBar = new MyBottomNavigationBar(
        Themes::tokens().primary, 2, [this](int i) { tappedItem(i); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* collapsing = new CollapsingAppBar(_appBar, this);
    // Needs the list's scroll bar, so the list has to be made before this point.
    collapsing->follow(_list->listView()->verticalScrollBar());
    column->addWidget(collapsing);
    column->addWidget(_body, 1);
    column->addWidget(_bottomBar);
    _add->setObjectName(QStringLiteral("newCategoryButton"));
    _add->setText(glyph(u"add"));
    _add->setFocusPolicy(Qt::StrongFocus);
    // The button is in no layout and is moved by placeAddButton. As a sibling created after _body
    // it lies above the list.
    connect(_add, &QToolButton::clicked, this, [this] { CategoriesBottomsheet::show(this); });
    // The drawer's content comes from a factory, which reads _scope when it is called.
    _drawer = new DrawerHost([this] { return new HomeDrawer(_scope); }, this);
    applyTheme(Themes::tokens());
    retranslate();
}

void CategoriesScreen::openDrawer() {
    _drawer->open();
}

void CategoriesScreen::tappedItem(int index) {
    // 2 is this section's own index, the same that the bottom bar was given as its current one.
    if (index != 2) {
        replaceWithSection(this, index, _scope);
        return;
    }
    // This section again: the list back to its top over a second, decelerating.
    scrollToTopOverASecond(_list->listView()->verticalScrollBar(), this);
}

// Has to run again when the body's geometry or the button's look may have changed: on resize, on
// show and after a theme change.
void CategoriesScreen::placeAddButton() {
    placeFloatingButton(_add, _body->geometry(), _drawer);
}

void CategoriesScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    // Painted on the page itself, so the body's widgets come out on top. The image is the one that
    // applyTheme kept; nothing is loaded here.
    paintSectionBackground(this, _body->geometry(), _background);
}

void CategoriesScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // Qt lets the layout handle a resize before this handler runs, so _body already has its new
    // geometry.
    placeAddButton();
}

void CategoriesScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    takeKeyboard(this);
}

void CategoriesScreen::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    // Read again at each call, so a changed background image shows after the next applyTheme, with
    // no need for a new page.
    _background = readBackgroundImage(_scope->prefs());
    _appBar->applyTheme(t);
    _add->setFont(t.iconFont(t.icon.standard));
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:16px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    // Follows the new font and style sheet, which can change the button's size hint.
    placeAddButton();
    update();
}

// Passes the call on to the app bar, which has no language handling of its own. The add button
// shows a bare glyph, so its name and tooltip carry the text.
void CategoriesScreen::retranslate() {
    _appBar->retranslate();
    _add->setAccessibleName(currentTexts().newCategory());
    _add->setToolTip(currentTexts().newCategory());
}

}  // namespace brevola
