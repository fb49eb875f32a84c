/*
 * Builds the page of one category and its app bar, and keeps the shown kind, the search and the
 * add button in step. The bar's arrows only call back into the page, whose setKind switches the
 * stack and then tells the bar the new kind. Both use one text controller, owned by the page,
 * which outlives the search bars that are deleted and made again. The bar reports each opening or
 * closing of the search once, and the page hides or shows the add button in answer. Mouse events
 * of the views pass through the page's event filter, which turns sideways drags into kind changes.
 */
#include "views/categories/category_page.h"

#include "app_scope.h"
#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/categories/category_names.h"
#include "views/categories/category_page_views.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/tasks_stream_builder.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/reorder_drag.h"
#include "widgets/scheduled_animation.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace brevola {
namespace {

// Bar and ink take opposite ends of the same two colours from one flag, so they must change
// together. An unset flag counts as false: primary ink on the background colour.
QColor barColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.primary : t.background;
}
QColor inkColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.background : t.primary;
}

// The order is the kind number. The title, the arrow names and the placeholders all index into it,
// so it must match the order of _views.
QStringList kindNames() {
    const S s = currentTexts();
    return {s.tasks(), s.lists(), s.notes()};
}

// The view of a kind that nobody has installed yet: it says what it is.
QWidget* placeholder(const QString& kind, QWidget* parent) {
    auto* label = new QLabel(kind, parent);
    label->setObjectName(QStringLiteral("categoryKindPlaceholder"));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(kind);
    bindTheme(label, [label](const ThemeTokens& t) {
        label->setFont(t.font(TextRole::headlineSmall));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, t.primaryAt(0.6));
        label->setPalette(p);
    });
    return label;
}

}  // namespace

CategoryPageAppBar::CategoryPageAppBar(Options options, QWidget* parent)
    : QWidget(parent),
      _options(std::move(options)),
      _back(new QToolButton(this)),
      _previous(new QToolButton(this)),
      _title(new QLabel(this)),
      _next(new QToolButton(this)),
      _searchSlot(new QWidget(this)),
      _settings(new QToolButton(this)) {
    setObjectName(QStringLiteral("categoryPageAppBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    row->addWidget(_back);
    row->addStretch();
    row->addWidget(_previous);
    row->addWidget(_title);
    row->addWidget(_next);
    row->addStretch();
    row->addWidget(_searchSlot);
    row->addWidget(_settings);
    // The slot keeps the search bar's place in the row, because rebuildSearch deletes the bar and
    // adds a new one to this layout.
    new QHBoxLayout(_searchSlot);
    _searchSlot->layout()->setContentsMargins(0, 0, 0, 0);
    _back->setText(glyph(u"arrow_back"));
    _previous->setText(glyph(u"chevron_left"));
    _next->setText(glyph(u"chevron_right"));
    _settings->setText(glyph(u"settings"));
    _title->setAlignment(Qt::AlignCenter);
    for (QToolButton* b : {_back, _previous, _next, _settings}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(_back, &QToolButton::clicked, this, [this] {
        if (_options.onBack)
            _options.onBack();
    });
    connect(_settings, &QToolButton::clicked, this, [this] {
        if (_options.onSettings)
            _options.onSettings();
    });
    connect(_previous, &QToolButton::clicked, this, [this] {
        // Adding 2 modulo 3 is one step back without a negative value: 0 gives 2, and 2 gives 1.
        // The bar's own kind stays as it is until the page calls setKind.
        if (_options.onKind)
            _options.onKind((_options.kind + 2) % 3);
    });
    connect(_next, &QToolButton::clicked, this, [this] {
        if (_options.onKind)
            _options.onKind((_options.kind + 1) % 3);
    });
    bindTheme(this, [this](const ThemeTokens&) { applyTheme(); });
    retranslate();
}

// Does not call onKind, so the page can call it from its own setKind without a loop. Tasks and
// notes share a hint, so going from 0 to 2 keeps the search bar, while 0 to 1 makes a new one.
void CategoryPageAppBar::setKind(int kind) {
    const bool hintChanges = (kind == 1) != (_options.kind == 1);
    _options.kind = kind;
    retranslate();
    if (hintChanges)
        rebuildSearch();
}

void CategoryPageAppBar::rebuildSearch() {
    // The bar's colours, width and hint are fixed when it is made: made again when they change.
    const ThemeTokens& t = Themes::tokens();
    // Read before the delete, because the open state and the focus go with the old bar. The typed
    // text needs no saving: it is in the controller that the new bar is given.
    const bool wasOpen = _searchBar && _searchBar->expanded();
    const bool hadFocus = _searchBar && _searchBar->isAncestorOf(QApplication::focusWidget());
    delete _searchBar;
    ExpandableSearchbar::Options search;
    search.foreground = inkColour(t);
    search.background = barColour(t);
    // A width of 600 gives 380, 800 gives 550 through the upper limit, and anything under 220
    // gives 0.
    search.expandedWidth = std::clamp(width() - 220, 0, 550);
    search.controller = _options.search;
    search.hint = _options.kind == 1 ? currentTexts().searchInListContent()
                                     : currentTexts().searchInTaskContent();
    search.onClose = [this] {
        setSearching(false);
    };
    _searchBar = new ExpandableSearchbar(std::move(search), _searchSlot);
    _searchSlot->layout()->addWidget(_searchBar);
    // Opening is noticed when the animation starts forward, closing through onClose. Opening a
    // remade bar may report forward again, which setSearching drops because _searching is still
    // true.
    connect(_searchBar->animation(), &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                if (status == ScheduledAnimation::Status::forward)
                    setSearching(true);
            });
    if (wasOpen)
        _searchBar->_expand();
    if (hadFocus)
        _searchBar->field()->setFocus(Qt::OtherFocusReason);
}

// Passes on changes only. The page starts a delayed clearing of the text at each close, so a
// repeated report must not get through.
void CategoryPageAppBar::setSearching(bool open) {
    if (_searching == open)
        return;
    _searching = open;
    if (_options.onSearching)
        _options.onSearching(open);
}

void CategoryPageAppBar::closeSearch() {
    if (!_searching)
        return;
    if (_searchBar)
        _searchBar->_collapse();
    // If collapsing has already reported through onClose, this finds no change and does nothing;
    // otherwise the page hears of the close here.
    setSearching(false);
}

void CategoryPageAppBar::applyTheme() {
    const ThemeTokens& t = Themes::tokens();
    const QColor ink = inkColour(t);
    for (QToolButton* b : {_back, _previous, _next, _settings}) {
        b->setFont(t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.button, t.tap.button);
        // Half the side as radius makes the hover and focus shapes round. %1 stands in two places,
        // and the first arg fills both.
        b->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;color:%1;"
                                        "border-radius:%2px;}"
                                        "QToolButton:hover{background:%3;}"
                                        "QToolButton:focus{border:2px solid %1;}")
                             .arg(cssColour(ink))
                             .arg(t.tap.button / 2)
                             .arg(cssColour(ThemeTokens::withAlpha(ink, 0.12))));
    }
    QPalette p = _title->palette();
    p.setColor(QPalette::WindowText, ink);
    _title->setPalette(p);
    _title->setFont(t.text(16, 700));
    setFixedHeight(std::max(56, t.tap.button + 8));
    rebuildSearch();
    update();
}

void CategoryPageAppBar::retranslate() {
    const S s = currentTexts();
    // value() gives an empty string for an index that is missing, so a short list from the
    // callback leaves a name blank instead of failing.
    const QStringList names = _options.kindNames ? _options.kindNames() : kindNames();
    _title->setText(names.value(_options.kind));
    _title->setAccessibleName(_title->text());
    _back->setAccessibleName(s.back());
    _back->setToolTip(s.back());
    _previous->setAccessibleName(categoryNames::previousKind() + QStringLiteral(": ") +
                                 names.value((_options.kind + 2) % 3));
    _previous->setToolTip(_previous->accessibleName());
    _next->setAccessibleName(categoryNames::nextKind() + QStringLiteral(": ") +
                             names.value((_options.kind + 1) % 3));
    _next->setToolTip(_next->accessibleName());
    _settings->setAccessibleName(s.settings());
    _settings->setToolTip(s.settings());
}

void CategoryPageAppBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        rebuildSearch();
    }
    QWidget::changeEvent(event);
}

void CategoryPageAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), barColour(Themes::tokens()));
}

void CategoryPageAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width enters into the search bar's size, so a change of height alone, such as
    // applyTheme can cause, does not make another bar.
    if (event->oldSize().width() != width())
        rebuildSearch();
}

// The order of the steps matters: the search controller exists before the bar that takes it, the
// views are added in kind order, and applyTheme and retranslate come last because they use the add
// button and the stack. When no scope is given and none is current, all three views are
// placeholders.
CategoryPage::CategoryPage(CategoriesModel category, AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope ? scope : AppScope::current()),
      _category(std::move(category)),
      _search(new TextController(QString(), this)),
      _appBar(nullptr),
      _stack(new QStackedWidget(this)),
      _add(new QToolButton(this)) {
    setObjectName(QStringLiteral("categoryPage"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    CategoryPageAppBar::Options bar;
    bar.search = _search;
    bar.kindNames = kindNames;
    bar.onKind = [this](int kind) {
        setKind(kind);
    };
    bar.onSearching = [this](bool open) {
        // _addVisible holds what the search allows, apart from the button's real state, so that
        // showAddButton below cannot bring the button back while the search is open.
        _addVisible = !open;
        _add->setVisible(_addVisible);
        if (!open) {
            // The text goes a moment after the bar has closed.
            QPointer<TextController> search = _search;
            Timer::singleShot(kClearDelay, this, [search] {
                if (search)
                    search->clear();
            });
        }
    };
    bar.onBack = [this] {
        leave();
    };
    bar.onSettings = [this] {
        if (Navigator* nav = navigator())
            nav->open(makeSettingsPage());
    };
    _appBar = new CategoryPageAppBar(std::move(bar), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_appBar);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 8, 0, 0);
    body->addWidget(_stack);
    column->addLayout(body, 1);
    _stack->setMaximumWidth(kMaxWidth);

    if (_scope) {
        TasksStreamBuilder::Options tasks;
        tasks.title = [name = _category.name] {
            return name;
        };
        tasks.category = _category.categoryID;
        tasks.orderKey = QStringLiteral("categoryOrder");
        tasks.searchText = [this] {
            return _search->text().trimmed();
        };
        tasks.hideAddButton = [this] {
            _add->hide();
        };
        tasks.showAddButton = [this] {
            _add->setVisible(_addVisible);
        };
        tasks.heroEnabled = [this] {
            return _heroEnabled;
        };
        _tasks = new TasksStreamBuilder(_scope, std::move(tasks), _stack);
        _views[0] = _tasks;
    } else {
        _views[0] = placeholder(currentTexts().tasks(), _stack);
    }
    // Entry 0 is kind 1 and entry 1 is kind 2, hence the i - 1 below. The installed views are read
    // only here: one installed later appears in the next page made, not in this one.
    const CategoryKindView* kinds[2] = {&categoryListsView(), &categoryNotesView()};
    const QStringList names = kindNames();
    for (int i = 1; i < 3; ++i) {
        const CategoryKindView& kind = *kinds[i - 1];
        _views[i] = kind.view && _scope ? kind.view(_scope, _category, _search, _stack)
                                        : placeholder(names.value(i), _stack);
    }
    // The stack index must equal the kind number, because setKind hands the kind straight to
    // setCurrentIndex.
    for (QWidget* view : _views) {
        _stack->addWidget(view);
        watchDrags(view);
    }
    // Without a scope there is no task view to filter. A hidden one is only marked, which saves a
    // refresh for each letter typed while another kind is shown.
    connect(_search, &TextController::textChanged, this, [this] {
        if (_tasks) {
            _tasks->markDirty();
            if (_tasks->isVisible())
                _tasks->refresh();
        }
    });

    _add->setObjectName(QStringLiteral("categoryAddButton"));
    _add->setText(glyph(u"add"));
    _add->setFocusPolicy(Qt::StrongFocus);
    connect(_add, &QToolButton::clicked, this, [this] { add(); });
    Timer::singleShot(kHeroDelay, this, [this] { _heroEnabled = true; });
    applyTheme(Themes::tokens());
    retranslate();
}

// A mouse event goes first to the widget under the pointer, so a filter on the view alone could
// miss a drag that begins on a child. Descendants made later are added in eventFilter.
void CategoryPage::watchDrags(QWidget* root) {
    root->installEventFilter(this);
    for (QWidget* child : root->findChildren<QWidget*>()) child->installEventFilter(this);
}

void CategoryPage::setKind(int kind) {
    // Brings any number into 0 to 2. A single % would keep the minus sign: -1 stays -1, and adding
    // 3 makes it 2, while 4 becomes 1, then 4, then 1 again.
    kind = ((kind % 3) + 3) % 3;
    _kind = kind;
    _stack->setCurrentIndex(kind);
    _appBar->setKind(kind);
    retranslate();
}

void CategoryPage::previousKind() {
    setKind(_kind + 2);
}

void CategoryPage::nextKind() {
    setKind(_kind + 1);
}

// The adders are looked up at each click, so one installed after the page was made works at once.
// The checks are needed because calling an empty std::function throws.
void CategoryPage::add() {
    const QString key = _category.categoryID;
    switch (_kind) {
        case 0:
            TaskBottomsheet::showForCategory(this, key);
            break;
        case 1:
            if (categoryListsView().add)
                categoryListsView().add(this, key);
            break;
        default:
            if (categoryNotesView().add)
                categoryNotesView().add(this, key);
            break;
    }
}

// Escape only closes an open search, but this closes it and leaves in the same call. The page
// looks for its own route, which need not be the top one, and returns right after the pop so that
// the loop does not go on over a changed list. Without a navigator or a route of its own, the page
// stays.
void CategoryPage::leave() {
    _appBar->closeSearch();
    if (Navigator* nav = navigator()) {
        for (Route* route : nav->routes()) {
            if (route->content() == this) {
                nav->popRoute(route);
                return;
            }
        }
    }
}

bool CategoryPage::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Global, because a widget's own coordinates shift when it moves under the
                // pointer.
                _dragFrom = mouse->globalPosition().toPoint();
                _dragStart = *_dragFrom;
                _dragSwitched = false;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!_dragFrom || !(mouse->buttons() & Qt::LeftButton))
                break;
            if (reorderDragUnderWay(watched)) {
                _dragFrom.reset();  // a lifted card or row: the drag moves it
                break;
            }
            const QPoint at = mouse->globalPosition().toPoint();
            const int dx = at.x() - _dragFrom->x();
            // _dragFrom follows each move, so dx is the step since the last one, while _dragStart
            // stays and gives the whole way. From (100, 100), a move to (95, 101) has dx -5 and a
            // whole of (-5, 1), which goes to the next kind.
            _dragFrom = at;
            const QPoint whole = at - _dragStart;
            // One switch per drag: a movement of more than 2 to the right goes back a kind,
            // one of more than 2 to the left on. A mostly upright drag (a lifted row being
            // moved, a scroll) is not one.
            if (!_dragSwitched && std::abs(dx) > 2 && std::abs(whole.x()) > std::abs(whole.y())) {
                _dragSwitched = true;
                if (dx > 0)
                    previousKind();
                else
                    nextKind();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            _dragFrom.reset();
            if (_dragSwitched) {
                _dragSwitched = false;
                return true;  // the drag changed the kind: the release is not a click
            }
            break;
        case QEvent::ChildAdded: {
            // Views that make their parts later are watched too.
            auto* child = static_cast<QChildEvent*>(event)->child();
            // The child may still be under construction here, so it is only asked whether it is a
            // widget. The filter on it then catches the children it gets later.
            if (child->isWidgetType())
                child->installEventFilter(this);
            break;
        }
        default:
            break;
    }
    return Page::eventFilter(watched, event);
}

void CategoryPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (_appBar->searching())
            _appBar->closeSearch();
        else
            leave();
        return;
    }
    Page::keyPressEvent(event);
}

void CategoryPage::placeAddButton() {
    const ThemeTokens& t = Themes::tokens();
    const int side = 56;  // a fixed button: it does not grow with the text
    // Takes the full page width, not the centred column, so in a wide window the button sits in
    // the corner of the page. It is in no layout: it is placed by hand after each resize, show and
    // theme change, and raised because it overlaps the views.
    const QRect area(0, _stack->geometry().top(), width(), _stack->geometry().height());
    _add->setGeometry(area.right() - side - t.space.l, area.bottom() - side - t.space.l, side,
                      side);
    _add->raise();
}

void CategoryPage::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    if (!_background)
        return;
    // bottom() is the last row inside the bar, hence the + 1 and - 1: a bar 56 high at the top
    // ends at row 55, so on a page 600 high the area starts at 56 and is 544 high.
    const QRect area(0, _appBar->geometry().bottom() + 1, width(),
                     height() - _appBar->geometry().bottom() - 1);
    QPainter painter(this);
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(_background->placeIn(area), _background->image);
}

void CategoryPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
}

void CategoryPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    // Escape reaches keyPressEvent only when the page or something inside it has the focus. A
    // focus already inside is left where it is.
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void CategoryPage::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    // The image is read only here, so a new choice appears at the next applyTheme. Without a scope
    // there is none, and paintEvent stops early.
    if (_scope)
        _background = readBackgroundImage(_scope->prefs());
    _add->setFont(t.iconFont(t.icon.standard));
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:16px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    placeAddButton();
    update();
}

// Called by setKind too, because the button's name carries the kind, as in "Add: Tasks".
void CategoryPage::retranslate() {
    const QString kind = kindNames().value(_kind);
    const QString name = categoryNames::addItem() + QStringLiteral(": ") + kind;
    _add->setAccessibleName(name);
    _add->setToolTip(name);
    setAccessibleName(_category.name);
}

}  // namespace brevola
