#include "views/notes/notes_screen.h"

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
#include "views/notes/note_bottomsheet.h"
#include "views/notes/notes_app_bar.h"
#include "views/notes/notes_grid.h"
#include "widgets/scheduled_animation.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace brevola {
namespace {

constexpr int kMaxGridWidth = 550;

}  // namespace

NotesScreen::NotesScreen(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope),
      _search(new TextController(QString(), this)),
      _stack(new QStackedWidget(this)),
      _add(new QToolButton(this)) {
    setObjectName(QStringLiteral("notesScreen"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    NotesAppBar::Options bar;
    bar.search = _search;
    bar.onMenu = [this] {
        _drawer->open();
    };
    bar.onSettings = [this] {
        if (Navigator* nav = navigator())
            nav->open(makeSettingsPage());
    };
    bar.onTab = [this](int i) {
        setCurrentTab(i);
    };
    _appBar = new NotesAppBar(std::move(bar), this);
    _bottomBar = new MyBottomNavigationBar(
        Themes::tokens().primary, 1, [this](int i) { tappedItem(i); }, this);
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
        Notes::Options options;
        options.heading = [i] {
            return i == 0 ? currentTexts().allNotes() : currentTexts().favorites();
        };
        options.search = [this] {
            return _search->text();
        };
        options.tab = i;
        _grids[i] = new Notes(scope, std::move(options), slot);
        _grids[i]->setMaximumWidth(kMaxGridWidth);
        row->addWidget(_grids[i]);
        _stack->addWidget(slot);
    }
    connect(_search, &TextController::textChanged, this, [this] {
        for (Notes* grid : _grids) grid->refresh();
    });
    _add->setText(glyph(u"add"));
    _add->setObjectName(QStringLiteral("newNoteButton"));
    _add->setFocusPolicy(Qt::StrongFocus);
    connect(_add, &QToolButton::clicked, this, [this] {
        NoteBottomsheet::Options sheet;
        sheet.scope = _scope;
        async::fireAndForget(NoteBottomsheet::showAndWait(this, std::move(sheet)),
                             QStringLiteral("note sheet"));
    });
    _drawer = new DrawerHost([this] { return new HomeDrawer(_scope); }, this);
    if (_scope)
        async::fireAndForget(_scope->categories().loadCategories(),
                             QStringLiteral("categories load"));
    setCurrentTab(0);
    applyTheme(Themes::tokens());
    retranslate();
}

NotesScreen::~NotesScreen() = default;

int NotesScreen::currentTab() const {
    return _stack->currentIndex();
}

void NotesScreen::setCurrentTab(int tab) {
    if (tab < 0 || tab > 1)
        return;
    _stack->setCurrentIndex(tab);
    _appBar->setCurrentTab(tab);
}

void NotesScreen::tappedItem(int index) {
    if (index != 1) {
        replaceWithSection(this, index, _scope);
        return;
    }
    // The notes again: the shown grid back to the top over a second, decelerating.
    scrollToTopOverASecond(_grids[currentTab()]->view()->verticalScrollBar(), this);
}

void NotesScreen::placeAddButton() {
    placeFloatingButton(_add, _stack->geometry(), _drawer);
}

void NotesScreen::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    paintSectionBackground(this, _stack->geometry(), _background);
}

void NotesScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

void NotesScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    takeKeyboard(this);
}

void NotesScreen::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    if (_scope)
        _background = readBackgroundImage(_scope->prefs());
    _add->setFont(t.iconFont(t.icon.standard));
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:28px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    for (Notes* grid : _grids) grid->view()->viewport()->update();
    placeAddButton();
    update();
}

void NotesScreen::retranslate() {
    _add->setAccessibleName(QStringLiteral("New note"));
    _add->setToolTip(_add->accessibleName());
}

}  // namespace brevola
