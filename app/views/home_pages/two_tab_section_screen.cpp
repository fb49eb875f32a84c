/*
 * Assembles a two-tab section page in two phases and then keeps its parts working together. The
 * constructor makes only what needs no subclass; the section then builds its app bar from
 * appBarOptions, creates its views and calls finish, which creates the remaining parts and lays
 * them out. After that, setCurrentTab is the one path for changing tabs and keeps the stack, the
 * chips and the collapsing bar on the same tab. The bottom bar either leaves for another section
 * or scrolls the shown tab to its top.
 */
#include "views/home_pages/two_tab_section_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/categories_notifier.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/home_pages/section_chrome.h"
#include "views/home_pages/sections.h"
#include "widgets/collapsing_app_bar.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {

// The section description is held by reference and read later, so it must outlive the screen. The
// pure virtual tabView cannot be called from here, which is why the rest waits for finish.
TwoTabSectionScreen::TwoTabSectionScreen(AppScope* scope, const Section& section, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _section(section),
      _search(new TextController(QString(), this)),
      _stack(new QStackedWidget(this)),
      _add(new QToolButton(this)) {
    setObjectName(QString::fromLatin1(section.objectName));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    _add->setText(glyph(u"add"));
    _add->setObjectName(QString::fromLatin1(section.addButtonName));
    _add->setFocusPolicy(Qt::StrongFocus);
    connect(_add, &QToolButton::clicked, this, [this] { addTapped(); });
}

SectionTabsAppBar::Options TwoTabSectionScreen::appBarOptions() {
    SectionTabsAppBar::Options bar;
    bar.search = _search;
    bar.onMenu = [this] {
        // The drawer does not exist yet when these options are made; the pointer is read at the
        // tap, after finish has set it.
        _drawer->open();
    };
    bar.onSettings = [this] {
        if (Navigator* nav = navigator())
            nav->open(makeSettingsPage());
    };
    bar.onTab = [this](int i) {
        setCurrentTab(i);
    };
    return bar;
}

// tabView must already return both views when this is called, because setCurrentTab and applyTheme
// at the end use them.
void TwoTabSectionScreen::finish(SectionTabsAppBar* appBar, std::array<QWidget*, 2> tabs) {
    _sectionAppBar = appBar;
    _bottomBar = new MyBottomNavigationBar(
        Themes::tokens().primary, _section.index, [this](int i) { tappedItem(i); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _collapsing = new CollapsingAppBar(_sectionAppBar, this);
    column->addWidget(_collapsing);
    column->addWidget(_stack, 1);
    column->addWidget(_bottomBar);
    for (QWidget* tab : tabs) {
        // The slot takes the stack's whole width while the view inside stops at its maximum: on a
        // page 900 wide, the slot is 900 and the view 550.
        auto* slot = new QWidget(_stack);
        auto* row = new QHBoxLayout(slot);
        row->setContentsMargins(0, 8, 0, 0);
        tab->setParent(slot);
        tab->setMaximumWidth(kMaxTabWidth);
        row->addWidget(tab);
        _stack->addWidget(slot);
    }
    _drawer = new DrawerHost([this] { return new HomeDrawer(_scope); }, this);
    if (_scope)
        async::fireAndForget(_scope->categories().loadCategories(),
                             QStringLiteral("categories load"));
    // Needs the app bar, the collapsing bar and both stack pages, so it comes after all of them
    // are in place.
    setCurrentTab(0);
    applyTheme(Themes::tokens());
    retranslate();
}

int TwoTabSectionScreen::currentTab() const {
    return _stack->currentIndex();
}

void TwoTabSectionScreen::setCurrentTab(int tab) {
    // Any index other than 0 or 1 is ignored and the shown tab stays.
    if (tab < 0 || tab > 1)
        return;
    _stack->setCurrentIndex(tab);
    _sectionAppBar->setCurrentTab(tab);
    // Each tab has its own scroll bar, so the collapsing bar must be pointed at the one now shown,
    // or it would go on following the hidden tab.
    _collapsing->follow(tabView(tab)->verticalScrollBar());
}

void TwoTabSectionScreen::setAddButtonShown(bool shown) {
    _add->setVisible(shown);
    if (shown)
        placeAddButton();
}

void TwoTabSectionScreen::tappedItem(int index) {
    if (index != _section.index) {
        replaceWithSection(this, index, _scope);
        return;
    }
    // The section again: the shown tab back to the top over a second, decelerating.
    scrollToTopOverASecond(tabView(currentTab())->verticalScrollBar(), this);
}

void TwoTabSectionScreen::placeAddButton() {
    // The stack and the button share this page as parent, so the stack's geometry can be used
    // directly, and it keeps the button above the bottom bar. Before finish the drawer is null,
    // which placeFloatingButton accepts.
    placeFloatingButton(_add, _stack->geometry(), _drawer);
}

void TwoTabSectionScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    paintSectionBackground(this, _stack->geometry(), _background);
}

void TwoTabSectionScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

void TwoTabSectionScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    takeKeyboard(this);
}

void TwoTabSectionScreen::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    // The picture is read from the preferences at each re-theme and kept for painting, so
    // paintEvent does not read it again. Without a scope there is no picture.
    if (_scope)
        _background = readBackgroundImage(_scope->prefs());
    _add->setFont(t.iconFont(t.icon.standard));
    // The radius of 28 is half the fixed side of 56 set in placeFloatingButton, so the button is a
    // circle; change the two together.
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:28px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    for (int i = 0; i < 2; ++i) tabView(i)->viewport()->update();
    placeAddButton();
    update();
}

void TwoTabSectionScreen::retranslate() {
    _add->setAccessibleName(QString::fromLatin1(_section.addButtonLabel));
    _add->setToolTip(_add->accessibleName());
}

}  // namespace brevola
