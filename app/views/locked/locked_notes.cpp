/*
 * Builds the locked tasks page: an app bar, a stack with one list per tab, a bottom bar and a
 * floating add button, all served by one LockedNotesState. Input goes to that state, and its
 * signals drive the view: changed refills the lists, tabChanged moves the bottom bar and starts
 * the cross-fade. Adding and editing share one sheet and two text controllers that belong to the
 * page. The sheet's button calls sheetPressed(), and showToDos() tidies up after the sheet has
 * closed. The coroutines hold the page through a QPointer, because it may be destroyed while they
 * wait.
 */
#include "views/locked/locked_notes.h"

#include "app_scope.h"
#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "views/common/frame_names.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/home_pages/section_chrome.h"
#include "views/home_pages/sections.h"
#include "views/locked/locked_bottom_bar.h"
#include "views/locked/locked_list_view.h"
#include "views/locked/locked_notes_state.h"
#include "views/locked/locked_to_do_sheet.h"
#include "views/task_list/main_body_title.h"
#include "views/task_screen/close_own_route.h"
#include "widgets/app_snackbar.h"
#include "widgets/delete_dialog.h"
#include "widgets/scheduled_animation.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace brevola {
namespace {

// barColour() and inkColour() must test the same condition: they swap the same two colours, and if
// they disagreed the title would have the colour of the bar. An unset useAltAppbar counts as
// false.
QColor barColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.primary : t.background;
}
QColor inkColour(const ThemeTokens& t) {
    return useAltAppbar.value_or(false) ? t.background : t.primary;
}

// Half the button's size as the radius makes the hover area a circle: a button of 48 gets 24. The
// ink fills both places marked %1.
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

// The numbers are the tab indexes of the stack and the bottom bar; anything but 1 and 2 is headed
// as all tasks.
QString headingOf(int tab) {
    const S s = currentTexts();
    switch (tab) {
        case 1:
            return s.favorites();
        case 2:
            return s.completed();
        default:
            return s.allTasks();
    }
}

// The tab that is left, as it was drawn, fading out over the one that comes in.
class FadingPicture : public QWidget {
public:
    // Lets clicks through and takes no focus, so the incoming tab can be used while the picture
    // still fades.
    FadingPicture(QPixmap picture, QWidget* parent)
        : QWidget(parent), _picture(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void setOpacity(double opacity) {
        _opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(_opacity);
        p.drawPixmap(0, 0, _picture);
    }

private:
    QPixmap _picture;
    double _opacity = 1.0;
};

}  // namespace

LockedTasksAppBar::LockedTasksAppBar(std::function<void()> onBack, std::function<void()> onSettings,
                                     QWidget* parent)
    : QWidget(parent),
      _back(new QToolButton(this)),
      _title(new QLabel(this)),
      _settings(new QToolButton(this)) {
    setObjectName(QStringLiteral("lockedTasksAppBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(_back);
    row->addWidget(_title, 1);
    row->addWidget(_settings);
    _back->setText(glyph(u"arrow_back"));
    _settings->setText(glyph(u"settings"));
    _title->setAlignment(Qt::AlignCenter);
    for (QToolButton* b : {_back, _settings}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(_back, &QToolButton::clicked, this, [onBack] {
        if (onBack)
            onBack();
    });
    connect(_settings, &QToolButton::clicked, this, [onSettings] {
        if (onSettings)
            onSettings();
    });
}

void LockedTasksAppBar::applyTheme(const ThemeTokens& t) {
    const QColor ink = inkColour(t);
    styleBarButton(_back, t, ink);
    styleBarButton(_settings, t, ink);
    QPalette p = _title->palette();
    p.setColor(QPalette::WindowText, ink);
    _title->setPalette(p);
    _title->setFont(t.text(16, 700));
    // Grows with the buttons: with a tap size of 56 the bar is at least 64 high.
    setFixedHeight(std::max(kHeight, t.tap.button + 8));
    update();
}

// The buttons' own text is an icon glyph, which says nothing when read aloud, so each needs an
// accessible name as well as a tooltip.
void LockedTasksAppBar::retranslate() {
    const S s = currentTexts();
    _title->setText(s.lockedNotes());
    _title->setAccessibleName(_title->text());
    _back->setAccessibleName(s.back());
    _back->setToolTip(s.back());
    _settings->setAccessibleName(s.settings());
    _settings->setToolTip(s.settings());
}

void LockedTasksAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), barColour(Themes::tokens()));
}

// Without a scope the current one is used. That may be null too, so the preferences and the
// background image are read only after a check.
LockedNotes::LockedNotes(AppScope* scope, QWidget* parent)
    : Page(parent),
      _scope(scope ? scope : AppScope::current()),
      _state(new LockedNotesState(this)),
      _titleText(new TextController({}, this)),
      _textText(new TextController({}, this)),
      _appBar(nullptr),
      _body(new QWidget(this)),
      _stack(new QStackedWidget(_body)),
      _bottomBar(nullptr),
      _add(new QToolButton(this)) {
    setObjectName(QStringLiteral("lockedNotes"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    _appBar = new LockedTasksAppBar([this] { goHome(); },
                                    [this] {
                                        if (Navigator* nav = navigator())
                                            nav->open(makeSettingsPage());
                                    },
                                    this);
    // The same preferences go to each tab's list; with null the cards are painted opaque.
    std::shared_ptr<SharedPreferencesService> prefs = _scope ? _scope->sharedPrefs() : nullptr;
    for (int tab = 0; tab < LockedNotesState::kTabCount; ++tab) {
        // Created without a parent: adding it to the stack below gives it one.
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(8);
        _headings[tab] = new MainBodyTitle(body);
        _headings[tab]->setObjectName(QStringLiteral("lockedHeading%1").arg(tab));
        column->addWidget(_headings[tab], 0, Qt::AlignHCenter);
        _lists[tab] = new LockedListView(prefs, body);
        _lists[tab]->setObjectName(QStringLiteral("lockedList%1").arg(tab));
        // The expand part does not arrive here, since the list handles it itself. The part travels
        // as an int and rowAction() casts it back.
        _lists[tab]->onAction = [this](const LockedToDo& row, LockedPart part) {
            rowAction(row, static_cast<int>(part));
        };
        column->addWidget(_lists[tab], 1);
        _tabBodies[tab] = body;
        _stack->addWidget(body);
    }
    _stack->setMaximumWidth(kMaxWidth);
    auto* bodyRow = new QHBoxLayout(_body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->addWidget(_stack);
    _bottomBar = new LockedBottomBar(
        0, [this](int i) { _tapedItem(i); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_appBar);
    column->addWidget(_body, 1);
    column->addWidget(_bottomBar);
    // The button is in no layout; it floats over the page, and placeAddButton() has to position
    // it.
    _add->setObjectName(QStringLiteral("lockedAddButton"));
    _add->setText(glyph(u"add"));
    _add->setFocusPolicy(Qt::StrongFocus);
    connect(_add, &QToolButton::clicked, this, [this] { _showToDos(); });
    // Connected before the first refreshToDos() below, so that its result reaches the lists.
    connect(_state, &Notifier::changed, this, [this] { showRows(); });
    connect(_state, &LockedNotesState::tabChanged, this, [this](int index) {
        _bottomBar->setSelectedIndex(index);
        crossFadeTo(index);
    });
    // Has to come after all the children are made, because it reaches into the app bar, the
    // headings, the lists and the add button.
    applyTheme(Themes::tokens());
    retranslate();
    // Page start: the lists, and the privacy note a little later.
    refreshToDos();
    Scheduler::current().callLater(kPrivacyInfoDelay, this, [this] { privicyInfo(); });
}

LockedNotes::~LockedNotes() = default;

LockedToDoSheet* LockedNotes::sheet() const {
    return _sheet.data();
}

// Does not fill the lists itself; that happens in showRows() when the state signals a change.
void LockedNotes::refreshToDos() {
    runWhileAlive(this, _state->refreshToDos(), QStringLiteral("locked tasks"));
}

void LockedNotes::privicyInfo() {
    // Only while the page is the one shown: a page left or covered within the 2 s says nothing.
    Navigator* nav = Navigator::of(this);
    if (!nav || nav->topPage() != this)
        return;
    AppSnackbar::show(currentTexts().privicyInfo(), SnackOptions{.type = SnackType::info});
}

// Refills the hidden tabs too, so switching tabs needs no loading.
void LockedNotes::showRows() {
    for (int tab = 0; tab < LockedNotesState::kTabCount; ++tab)
        _lists[tab]->setRows(_state->rowsOf(tab));
}

// Only tells the state. The bar and the stack follow through tabChanged, so they cannot drift
// apart from it.
void LockedNotes::_tapedItem(int index) {
    _state->tapedItem(index);
}

// Lays a picture of the old tab over the new one, then fades the picture out and the new tab in.
// If the old tab is not visible there is nothing to picture, and the switch is immediate.
void LockedNotes::crossFadeTo(int index) {
    if (_stack->currentIndex() == index)
        return;
    // A fade still running would leave its effect on the tab about to be pictured, so it is
    // brought to its end first.
    finishFade();
    QWidget* leaving = _stack->currentWidget();
    // Must be taken before the index changes, because the stack then hides the old tab.
    QPixmap picture = leaving && leaving->isVisible() ? leaving->grab() : QPixmap();
    _stack->setCurrentIndex(index);
    if (picture.isNull())
        return;
    auto* overlay = new FadingPicture(std::move(picture), _stack);
    overlay->setGeometry(leaving->geometry());
    overlay->show();
    overlay->raise();
    _fadeOverlay = overlay;
    auto* effect = new QGraphicsOpacityEffect(_stack->currentWidget());
    // Starts at 0, so the new tab does not flash at full strength before the first step.
    effect->setOpacity(0.0);
    _stack->currentWidget()->setGraphicsEffect(effect);
    _fade = new ScheduledAnimation(kFade, QEasingCurve::OutCubic, this);
    // The tab owns the effect and deletes it when another is set, so the animation keeps only a
    // guarded pointer.
    QPointer<QGraphicsOpacityEffect> incoming = effect;
    // The two opacities add up to 1: at 0.25 the old picture is at 0.75 and the new tab at 0.25.
    // With the overlay as context, the connection ends when the overlay is deleted.
    connect(_fade, &ScheduledAnimation::valueChanged, overlay, [overlay, incoming](double v) {
        overlay->setOpacity(1.0 - v);
        if (incoming)
            incoming->setOpacity(v);
    });
    connect(_fade, &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                if (status == ScheduledAnimation::Status::completed)
                    finishFade();
            });
    _fade->forward();
}

// Jumps to the end state: no overlay, and the tabs drawn without an effect. It can be called with
// no fade running, and then changes nothing.
void LockedNotes::finishFade() {
    if (_fade) {
        _fade->stop();
        // Deleted later rather than now, since this can run from inside the animation's own
        // statusChanged signal.
        _fade->deleteLater();
        _fade = nullptr;
    }
    if (_fadeOverlay) {
        delete _fadeOverlay;
        _fadeOverlay = nullptr;
    }
    // Goes through all the tabs, so nobody has to remember which one was coming in. Setting a null
    // effect deletes the old one.
    for (QWidget* body : _tabBodies) {
        if (body->graphicsEffect())
            body->setGraphicsEffect(nullptr);
    }
}

// A row without an id cannot be addressed in the state, so nothing happens for it.
void LockedNotes::rowAction(const LockedToDo& row, int part) {
    if (!row.id)
        return;
    const qint64 id = *row.id;
    switch (static_cast<LockedPart>(part)) {
        case LockedPart::doneBox:
            // The done mark is text, not a bool: "false" becomes "true", and any other value
            // becomes "false".
            runWhileAlive(this,
                          _state->updateState(id, row.isdone == QStringLiteral("false")
                                                      ? QStringLiteral("true")
                                                      : QStringLiteral("false")),
                          QStringLiteral("locked tasks"));
            break;
        case LockedPart::favorite:
            // 0 becomes 1, and any other value becomes 0.
            runWhileAlive(this, _state->addFavorite(id, row.favorite == 0 ? 1 : 0),
                          QStringLiteral("locked tasks"));
            break;
        case LockedPart::edit:
            _showToDos(id);
            break;
        case LockedPart::remove:
            _deleteDialog(id);
            break;
        default:
            break;
    }
}

// The task runs at once up to its first wait, and by then it has set _sheet, so a second tap meets
// the check.
void LockedNotes::_showToDos(std::optional<qint64> id) {
    if (_sheet)
        return;  // one sheet at a time
    runWhileAlive(this, showToDos(this, id), QStringLiteral("locked tasks"));
}

// Both arguments are taken by value: the coroutine outlives the call, and a reference could be
// stale once it resumes. Without an id the sheet is for a new task.
QCoro::Task<void> LockedNotes::showToDos(QPointer<LockedNotes> page, std::optional<qint64> id) {
    Navigator* nav = page ? Navigator::of(page.data()) : nullptr;
    if (!nav)
        co_return;
    if (id) {
        if (const std::optional<QVariantMap> row = page->_state->rowById(*id)) {
            page->_textText->setText(row->value(QStringLiteral("text")).toString());
            page->_titleText->setText(row->value(QStringLiteral("title")).toString());
        }
    }
    // The sheet edits the page's own controllers, which is how sheetPressed() can read the input
    // without asking the sheet.
    auto* sheet =
        new LockedToDoSheet(page->_titleText, page->_textText, id.has_value(), [page, id] {
            if (page)
                page->sheetPressed(id);
        });
    // Set before waiting: sheetPressed() ignores presses while it is empty, and _showToDos() uses
    // it to refuse a second sheet.
    page->_sheet = sheet;
    auto showing = nav->showSheet(
        sheet, RouteSettings{.name = QStringLiteral("lockedToDoSheet"), .kind = RouteKind::sheet});
    // Resumes once the sheet is gone. The page may have gone in the meantime, so it is checked
    // before it is touched again.
    co_await std::move(showing);
    if (!page)
        co_return;
    page->_sheet.clear();
    // However the sheet closed: the lists again, and the fields empty for the next one.
    page->refreshToDos();
    page->_titleText->clear();
    page->_textText->clear();
}

// Reached from the sheet's button alone; a sheet closed any other way saves nothing.
void LockedNotes::sheetPressed(std::optional<qint64> id) {
    // The button closes the sheet first; a second press of a closing sheet does nothing.
    if (!_sheet || !closeOwnRoute(_sheet))
        return;
    // Copies, because showToDos() clears both fields after the sheet has closed, while the saving
    // started below may still be running.
    const QString title = _titleText->text();
    const QString text = _textText->text();
    if (!id) {
        // Trimming is only for the test: a title of blanks is refused with a message, while " Milk
        // " is passed on with its spaces.
        if (title.trimmed().isEmpty()) {
            AppSnackbar::show(currentTexts().emptyTaskMessage(),
                              SnackOptions{.type = SnackType::error});
            return;
        }
        runWhileAlive(this, _state->addItem(title, text), QStringLiteral("locked tasks"));
        return;
    }
    // An existing task keeps whatever title it is given, a blank one too.
    runWhileAlive(this, _state->updateItem(*id, title, text), QStringLiteral("locked tasks"));
}

void LockedNotes::_deleteDialog(qint64 id) {
    runWhileAlive(this, deleteDialog(this, id), QStringLiteral("locked tasks"));
}

// Deletes only after a yes. The page is checked again after the dialog, which can stay open for
// any length of time; after the deletion it is not used, so no further check follows.
QCoro::Task<void> LockedNotes::deleteDialog(QPointer<LockedNotes> page, qint64 id) {
    if (!page)
        co_return;
    auto asking = showDeleteDialog(page.data());
    const bool yes = co_await std::move(asking);
    if (!yes || !page)
        co_return;
    auto deleting = page->_state->deleteItem(id);
    co_await std::move(deleting);
}

// The predicate answers false only for the route that holds this page, so the pages beneath it are
// not marked for removal.
void LockedNotes::goHome() {
    // Back goes forward to a new tasks home page, and the locked tasks leave the stack: no
    // later pop shows them again without a new device authentication.
    if (Navigator* nav = navigator())
        nav->pushAndRemoveUntil(makeSectionScreen(0, _scope),
                                [this](const Route& route) { return route.content() != this; });
}

// The button is a child of the page, not of _body, so the geometry of _body is already in the
// right coordinates. Called again whenever the page's size or the theme changes.
void LockedNotes::placeAddButton() {
    placeFloatingButton(_add, _body->geometry(), nullptr);
}

// The background covers only the area of _body, as the app bar paints itself. The picture was read
// in applyTheme(), which spares a read on every paint.
void LockedNotes::paintEvent(QPaintEvent* event) {
    Page::paintEvent(event);
    paintSectionBackground(this, _body->geometry(), _background);
}

void LockedNotes::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    placeAddButton();
    // The overlay is in no layout either, so it has to follow the stack by hand while a fade runs.
    if (_fadeOverlay)
        _fadeOverlay->setGeometry(_stack->rect());
}

void LockedNotes::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    placeAddButton();
    takeKeyboard(this);
}

// Runs once at the end of the constructor and can be run again at any time, since it only
// overwrites earlier settings.
void LockedNotes::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    if (_scope)
        _background = readBackgroundImage(_scope->prefs());
    _appBar->applyTheme(t);
    for (MainBodyTitle* heading : _headings) heading->setColours(t.background, t.primary);
    _add->setFont(t.iconFont(t.icon.standard));
    _add->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:16px;}"
                                       "QToolButton:focus{border:2px solid %2;}")
                            .arg(cssColour(t.primary), cssColour(t.fontColor)));
    // The delegate takes fonts and spacing from the theme on each call, but the view keeps the row
    // heights it has until it is told to lay out again.
    for (LockedListView* list : _lists) list->relayout();
    placeAddButton();
    update();
}

// Also supplies the first texts, as the constructor sets none besides the icons. Each list takes
// its heading as its accessible name, so a screen reader can tell the tabs apart. The texts on the
// cards are not set here: the delegate asks for the current ones whenever it paints.
void LockedNotes::retranslate() {
    _appBar->retranslate();
    for (int tab = 0; tab < LockedNotesState::kTabCount; ++tab) {
        _headings[tab]->setText(headingOf(tab));
        _headings[tab]->setAccessibleName(_headings[tab]->text());
        _lists[tab]->setAccessibleName(_headings[tab]->text());
    }
    _add->setAccessibleName(frameNames::newTask());
    _add->setToolTip(frameNames::newTask());
}

}  // namespace brevola
