#include "views/lists/lists_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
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
#include "views/lists/list_bottomsheet.h"
#include "views/lists/list_cards_view.h"
#include "views/lists/lists_app_bar.h"
#include "views/lists/lists_stream_builder.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kMaxListWidth = 550;

}  // namespace

ListsScreen::ListsScreen(AppScope* scope, std::optional<qint64> listID, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _listID(listID),
      _search(new TextController(QString(), this)),
      _stack(new QStackedWidget(this)),
      _add(new QToolButton(this)) {
    setObjectName(QStringLiteral("listsScreen"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    ListsAppBar::Options bar;
    bar.search = _search;
    bar.onMenu = [this] {
        _drawer->open();
    };
    bar.onSettings = [this] {
        if (Navigator* nav = navigator())
            nav->open(makeSettingsPage());
    };
    bar.onSearching = [this](bool searching) {
        _searchOpen = searching;
    };
    bar.onTab = [this](int i) {
        setCurrentTab(i);
    };
    _appBar = new ListsAppBar(std::move(bar), this);
    _bottomBar = new MyBottomNavigationBar(
        Themes::tokens().primary, 3, [this](int i) { tappedItem(i); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_appBar);
    column->addWidget(_stack, 1);
    column->addWidget(_bottomBar);
    for (int i = 0; i < 2; ++i) {
        auto* slot = new QWidget(_stack);
        auto* row = new QHBoxLayout(slot);
        row->setContentsMargins(0, 8, 0, 0);
        ListsStreamBuilder::Options options;
        options.onShowFab = [this] {
            setFabVisible(true);
        };
        options.onHideFab = [this] {
            setFabVisible(false);
        };
        options.orderKey = i == 1 ? QStringLiteral("favoriteOrder") : QStringLiteral("listsOrder");
        options.title = [i] {
            return i == 0 ? currentTexts().allLists() : currentTexts().favorites();
        };
        options.search = [this] {
            return _search->text().trimmed();
        };
        options.index = i;
        options.highlightListID = _listID;
        _builders[i] = new ListsStreamBuilder(scope, std::move(options), slot);
        _builders[i]->setMaximumWidth(kMaxListWidth);
        row->addWidget(_builders[i]);
        _stack->addWidget(slot);
    }
    connect(_search, &TextController::textChanged, this, [this] {
        for (ListsStreamBuilder* builder : _builders) builder->refresh();
    });
    _add->setText(glyph(u"add"));
    _add->setObjectName(QStringLiteral("newListButton"));
    _add->setFocusPolicy(Qt::StrongFocus);
    connect(_add, &QToolButton::clicked, this, [this] {
        ListBottomsheet::Options sheet;
        sheet.scope = _scope;
        async::fireAndForget(ListBottomsheet::showAndWait(this, std::move(sheet)),
                             QStringLiteral("list sheet"));
    });
    _drawer = new DrawerHost([this] { return new HomeDrawer(_scope); }, this);
    if (_scope)
        async::fireAndForget(_scope->categories().loadCategories(),
                             QStringLiteral("categories load"));
    setCurrentTab(0);
    applyTheme(Themes::tokens());
    retranslate();
}

ListsScreen::~ListsScreen() = default;

int ListsScreen::currentTab() const {
    return _stack->currentIndex();
}

void ListsScreen::setCurrentTab(int tab) {
    if (tab < 0 || tab > 1)
        return;
    _stack->setCurrentIndex(tab);
    _appBar->setCurrentTab(tab);
}

void ListsScreen::setFabVisible(bool visible) {
    _fabVisible = visible;
    _add->setVisible(visible);
    if (visible)
        placeAddButton();
}

void ListsScreen::tappedItem(int index) {
    if (index != 3) {
        replaceWithSection(this, index, _scope);
        return;
    }
    // The lists again: the shown cards back to the top over a second, decelerating.
    scrollToTopOverASecond(_builders[currentTab()]->view()->verticalScrollBar(), this);
}

void ListsScreen::placeAddButton() {
    placeFloatingButton(_add, _stack->geometry(), _drawer);
}

void ListsScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    paintSectionBackground(this, _stack->geometry(), _background);
}

void ListsScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

void ListsScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    takeKeyboard(this);
}

void ListsScreen::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    if (_scope)
        _background = readBackgroundImage(_scope->prefs());
    _add->setFont(t.iconFont(t.icon.standard));
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:28px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    placeAddButton();
    update();
}

void ListsScreen::retranslate() {
    _add->setAccessibleName(QStringLiteral("New list"));
    _add->setToolTip(_add->accessibleName());
}

}  // namespace brevola
