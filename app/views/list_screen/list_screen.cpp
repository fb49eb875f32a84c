/*
 * Shows one list as an editable page and holds what is typed into it until the page is left. Row
 * texts wait in _fields, keyed by item id, and hide the notifier's records until takeFormChanges
 * gathers the differences. They are gathered once, for saveForm when the route finishes or for
 * leaveWithWindow when the window goes. Adding, ticking, reordering and deleting go to the
 * notifier at once, and its changed signal leads back to refreshItems. The model and the delegate
 * ask the page for texts and selection through callbacks, so this class is the one place that
 * knows them.
 */
#include "views/list_screen/list_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/date_time.h"
#include "generated/current_texts.h"
#include "services/analytics/analytics_service.h"
#include "shell/navigator.h"
#include "shell/route.h"
#include "shell/run_while_alive.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "views/list_screen/list_add_area.h"
#include "views/list_screen/lists_screen_app_bar.h"
#include "widgets/app_reorderable_list_view.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace brevola {

ListScreen::ListScreen(AppScope* scope, ListModel list, QWidget* parent)
    : Page(parent), _scope(scope ? scope : AppScope::current()), _list(std::move(list)) {
    setObjectName(QStringLiteral("listScreen"));
    setAutoFillBackground(true);
    async::fireAndForget(AnalyticsService::logScreen(Screens::lists_fullscreen),
                         QStringLiteral("analytics"));
    // Null without a scope; shownItems is then empty and the actions on items do nothing.
    _itemsNotifier = _scope ? &_scope->listItems() : nullptr;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _bar = new ListsScreenAppBar(
        {.back =
             [this] {
                 if (Navigator* nav = navigator())
                     nav->maybePop();
             },
         .share = [this] { runWhileAlive(this, shareList(), QStringLiteral("list share")); },
         .shareToStory = [this] { shareToStory(); },
         .exportPdf = [this] { runWhileAlive(this, exportPdf(), QStringLiteral("list pdf")); },
         .selectItems = [this] { appbarSelectItems(); },
         .deleteItems = [this] { appbarDeleteItems(); },
         .closeSelection =
             [this] {
                 appbarCloseBtn();
             }},
        this);
    column->addWidget(_bar);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(this);
    _content->setObjectName(QStringLiteral("listContent"));
    _content->setMaximumWidth(kMaxWidth);
    auto* body = new QVBoxLayout(_content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    _title = new QLineEdit(_list.title, _content);
    _title->setObjectName(QStringLiteral("listTitle"));
    _title->setFrame(false);
    // A line edit puts its cursor at the end of the initial text, which would scroll a long title
    // out of view at its start.
    _title->setCursorPosition(0);
    body->addWidget(_title);

    // The rows answer from the page's form and mode, not just from their records: the text is the
    // typed one if there is one, and the check state means selected while selecting and done
    // otherwise. This is what a screen reader gets.
    _model = new ListItemsModel(
        [this](const ListItemModel& item, int role) -> QVariant {
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                return fieldValue(item);
            if (role == Qt::CheckStateRole)
                return (_selecting ? isSelected(item) : item.isdone) ? Qt::Checked : Qt::Unchecked;
            return {};
        },
        this);
    _delegate = new ChecklistItemDelegate(
        _model,
        {.selecting = [this] { return _selecting; },
         .isSelected = [this](const ListItemModel& item) { return isSelected(item); },
         .fieldText = [this](const ListItemModel& item) { return fieldValue(item); },
         .setFieldText = [this](const ListItemModel& item,
                                const QString& text) { setFieldValue(item, text); },
         .submit = [this](const ListItemModel& item,
                          const QString& text) { submitItemField(item, text); },
         .toggleLeading = [this](const ListItemModel& item) { toggleLeading(item); },
         .openLink =
             [this](const ListItemModel& item) {
                 docUrlLaunch(item);
             }},
        this);
    _items = new AppReorderableListView(_model,
                                        {.onReorder =
                                             [this](int from, int to) {
                                                 runWhileAlive(this, onReorder(from, to),
                                                               QStringLiteral("list reorder"));
                                             }},
                                        _content);
    _items->setObjectName(QStringLiteral("listItems"));
    _items->setItemDelegate(_delegate);
    _items->setFrameShape(QFrame::NoFrame);
    _items->setResizeMode(QListView::Adjust);
    // Only the edit key opens a field by itself. Clicks are left to the delegate, which first
    // finds out which part of the row was hit.
    _items->setEditTriggers(QAbstractItemView::EditKeyPressed);
    _items->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the page see the list's keys before the list does; see eventFilter.
    _items->installEventFilter(this);
    body->addWidget(_items, 1);
    middle->addWidget(_content);
    column->addLayout(middle, 1);

    _add = new ListAddArea(
        {.scanText =
             [this] {
                 runWhileAlive(this, extractListItemsFromImage(), QStringLiteral("list scan"));
             },
         .ai = [this] { runWhileAlive(this, onAiListPressed(), QStringLiteral("AI list")); },
         .insights =
             [this] { runWhileAlive(this, onInsightsPressed(), QStringLiteral("list insights")); },
         .speech = [this](const QString& words) { onSpeech(words); },
         .add =
             [this] {
                 runWhileAlive(this, addItem(), QStringLiteral("list add item"));
             }},
        this);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(_add);
    _add->setMaximumWidth(kMaxWidth);
    column->addLayout(bottom);

    if (_itemsNotifier)
        connect(_itemsNotifier, &Notifier::changed, this, [this] { refreshItems(); });
    // The first fill comes after the widgets and the connection are in place, because these four
    // calls reach into the bar, the rows and the add area.
    refreshItems();
    refreshChrome();
    applyTheme(Themes::tokens());
    retranslate();
}

ListScreen::~ListScreen() = default;
QList<ListItemModel> ListScreen::shownItems() const {
    QList<ListItemModel> out;
    if (!_itemsNotifier || !_list.id)
        return out;
    for (const ListItemModel& item : _itemsNotifier->state()) {
        if (item.listID == _list.id)
            out.append(item);
    }
    // The sort is stable, so items with the same order keep the notifier's sequence. Orders 2, 0,
    // 0 give the two zeros as they came and then the 2.
    std::stable_sort(out.begin(), out.end(), [](const ListItemModel& a, const ListItemModel& b) {
        return a.order < b.order;
    });
    return out;
}

// Compares ids rather than whole items, because _selected holds copies whose text or done state
// may be older than the record.
bool ListScreen::isSelected(const ListItemModel& item) const {
    return std::any_of(_selected.cbegin(), _selected.cend(),
                       [&](const ListItemModel& s) { return s.id == item.id; });
}

// Insights made up of spaces alone count as none.
bool ListScreen::hasInsights() const {
    return !_list.insights.value_or(QString()).trimmed().isEmpty();
}

// Looks in the form first and falls back to the stored text. An item without an id has no place in
// the form and shows its record.
QString ListScreen::fieldValue(const ListItemModel& item) const {
    if (item.id) {
        auto it = _fields.constFind(*item.id);
        if (it != _fields.constEnd())
            return *it;
    }
    return item.text;
}

void ListScreen::setFieldValue(const ListItemModel& item, const QString& text) {
    if (!item.id)
        return;
    // The form holds only differences. Typing the stored text back in removes the entry, so the
    // item is not written on leaving.
    if (text == item.text)
        _fields.remove(*item.id);
    else
        _fields.insert(*item.id, text);
    // The row's height follows its text once the field has closed.
    QMetaObject::invokeMethod(
        _items,
        [view = QPointer<AppReorderableListView>(_items)] {
            if (view)
                view->doItemsLayout();
        },
        Qt::QueuedConnection);
}

// A text that is not blank just goes into the form and is written when the page is left. A blank
// one deletes the item at once.
void ListScreen::submitItemField(const ListItemModel& item, const QString& text) {
    setFieldValue(item, text);
    if (item.id && text.trimmed().isEmpty() && _itemsNotifier) {
        // The entry goes before the item does, so an item that is brought back shows its stored
        // text and not a blank one.
        _fields.remove(*item.id);
        _itemsNotifier->deleteListItem(item);
    }
}

// While selecting, a tap changes only the page's own selection and a repaint is enough. Otherwise
// the notifier is told, and its changed signal refreshes the rows.
void ListScreen::toggleLeading(const ListItemModel& item) {
    if (_selecting) {
        if (isSelected(item))
            _selected.removeIf([&](const ListItemModel& s) { return s.id == item.id; });
        else
            _selected.append(item);
        _items->viewport()->update();
        return;
    }
    if (_itemsNotifier)
        _itemsNotifier->completeListStep(item);
}

QCoro::Task<void> ListScreen::addItem() {
    // The page may be deleted while the item is being created, so the field is cleared only if the
    // page is still there. A blank input creates nothing but is cleared too.
    QPointer<ListScreen> self(this);
    const QString text = _add->field()->text();
    if (!text.trimmed().isEmpty() && _itemsNotifier) {
        ListItemModel item;
        item.text = text;  // stored as typed, spaces included
        item.isdone = false;
        item.order = 0;
        item.time = DateTime::now();
        auto creating = _itemsNotifier->createListItem(item, _list);
        co_await std::move(creating);
    }
    if (self)
        _add->field()->clear();
}

// Spoken words are added to what is in the field: "milk" followed by "eggs" gives "milk eggs". No
// item is made until the user adds it.
void ListScreen::onSpeech(const QString& words) {
    QLineEdit* field = _add->field();
    field->setText(field->text().isEmpty() ? words : field->text() + QLatin1Char(' ') + words);
}

// Works on a sorted copy of the rows and hands the whole new sequence to the notifier. An index
// outside the list ends the call without a change.
QCoro::Task<void> ListScreen::onReorder(int oldIndex, int newIndex) {
    QList<ListItemModel> copy = shownItems();
    if (!_itemsNotifier || !_list.id || oldIndex < 0 || oldIndex >= copy.size())
        co_return;
    const ListItemModel moved = copy.takeAt(oldIndex);
    // newIndex counts positions before the item is taken out, so a move down has to be lowered by
    // one. In A B C D, moving 0 to 3 gives position 2 and B C A D; moving 3 to 1 keeps position 1
    // and gives A D B C.
    const int at = std::clamp(oldIndex < newIndex ? newIndex - 1 : newIndex, 0, int(copy.size()));
    copy.insert(at, moved);
    auto reordering = _itemsNotifier->reorderListItems(copy, *_list.id);
    co_await std::move(reordering);
}

void ListScreen::appbarSelectItems() {
    _selecting = true;
    refreshChrome();
}

void ListScreen::appbarDeleteItems() {
    // The notifier gets a list of its own, because a changed signal during the deletion runs
    // refreshItems, which removes entries from _selected.
    if (_itemsNotifier)
        _itemsNotifier->deleteListItems(QList<ListItemModel>(_selected));
    _selected.clear();
    _selecting = false;
    refreshChrome();
}

// Leaves the selection mode without touching the items. The selection is emptied so that the next
// round starts with nothing chosen.
void ListScreen::appbarCloseBtn() {
    _selected.clear();
    _selecting = false;
    refreshChrome();
}

// Gathers what has to be written and marks the form as taken. Both ways of leaving call this, and
// _saved makes the second call return nothing, so no change is written twice.
ListScreen::FormChanges ListScreen::takeFormChanges() {
    FormChanges changes;
    if (_saved || !_scope)
        return changes;
    _saved = true;
    // The field being typed in gives its text to the form first.
    if (QWidget* editor = _items->indexWidget(_items->currentIndex()))
        _delegate->setModelData(editor, _model, _items->currentIndex());
    const QString title = _title->text();
    // A blank title is not written and the stored one stays. A list without an id, or with a
    // negative one, is left out as well.
    if (_list.id && *_list.id >= 0 && !title.trimmed().isEmpty() && title != _list.title)
        changes.list = _list.copyWith({.title = title});
    for (const ListItemModel& item : shownItems()) {
        if (!item.id)
            continue;
        // With "milk" stored, a field of spaces puts the item in cleared, "oat milk" puts it in
        // edited, and "milk" in neither. The test for blank comes first, so an item cleared by the
        // user is not written as an empty text.
        const QString value = fieldValue(item);
        if (value.trimmed().isEmpty())
            changes.cleared.append(item);
        else if (value != item.text)
            changes.edited.append(item.copyWith({.text = value}));
    }
    _fields.clear();
    return changes;
}

// Starts the writes without waiting for them, since the page is on its way out. The scope and the
// notifier are used without a test because takeFormChanges returns nothing when there is no scope.
void ListScreen::saveForm() {
    const FormChanges changes = takeFormChanges();
    if (changes.list)
        async::fireAndForget(_scope->lists().updateList(*changes.list),
                             QStringLiteral("list title"));
    for (const ListItemModel& item : changes.cleared) _itemsNotifier->deleteListItem(item);
    for (const ListItemModel& item : changes.edited)
        async::fireAndForget(_itemsNotifier->updateListItem(item), QStringLiteral("list item"));
}

QCoro::Task<void> ListScreen::leaveWithWindow() {
    // A cleared item stays: its deletion is offered for undo, and a window that is going
    // shows no snackbar to offer it in.
    const FormChanges changes = takeFormChanges();
    // A guarded copy that lives in the coroutine. The page may be deleted during an await, so from
    // here on only local values are used, and the scope is tested again before each write.
    QPointer<AppScope> scope = _scope;
    if (changes.list && scope) {
        auto writing = scope->lists().updateList(*changes.list);
        // The writes are awaited one after another, so this task ends only when the last one has.
        co_await std::move(writing);
    }
    for (const ListItemModel& item : changes.edited) {
        if (!scope)
            co_return;
        auto writing = scope->listItems().updateListItem(item);
        co_await std::move(writing);
    }
}

// Runs on each change of the notifier. The rows are replaced first, because the selection is then
// checked against what the model holds now.
void ListScreen::refreshItems() {
    _model->setRecords(shownItems());
    // Selected items that are gone leave the selection.
    const QList<ListItemModel> shown = _model->records();
    _selected.removeIf([&](const ListItemModel& s) {
        return std::none_of(shown.cbegin(), shown.cend(),
                            [&](const ListItemModel& i) { return i.id == s.id; });
    });
}

// Brings the bar, the insights chip and the row toggles in line with the mode and the window's
// width. It runs when the page is shown or resized and after each switch of the mode.
void ListScreen::refreshChrome() {
    _bar->setSelecting(_selecting);
    _add->insightsChip()->setHasInsights(hasInsights());
    // The width of the window decides, not that of the chip's row, so showing the word cannot
    // change the outcome of the test.
    _add->insightsChip()->setShowsWord(!window() || window()->width() >= kInsightsWordMinWidth);
    // The leading toggles change their look and their checked state with the mode.
    if (_model->rowCount() > 0)
        Q_EMIT _model->dataChanged(_model->index(0), _model->index(_model->rowCount() - 1));
    _items->viewport()->update();
}

// Finds the route that holds this page and connects to its end. The page may not be in a navigator
// while it is being built, so this is tried each time it is shown. Once found, _route stops later
// calls from connecting again, which would run the save twice.
void ListScreen::watchRoute() {
    if (_route)
        return;
    Navigator* nav = navigator();
    if (!nav)
        return;
    for (Route* route : nav->routes()) {
        if (route && route->content() == this)
            _route = route;
    }
    if (!_route)
        return;
    // Any pop (the back arrow, Escape, a pop or replace from elsewhere) saves the form; the
    // page is still alive then (it is deleted later). A navigator that goes with its window
    // ends every route with none left standing: the window's close has left the page
    // already (leaveWithWindow), and nothing more is written.
    QPointer<Navigator> owner(nav);
    connect(_route, &Route::finished, this, [this, owner] {
        if (owner && !owner->routes().isEmpty())
            saveForm();
    });
}

void ListScreen::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // Comes after the base call, and before the page can be left, so that a later pop finds the
    // connection in place.
    watchRoute();
    refreshChrome();
}

void ListScreen::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    refreshChrome();
}

// Escape typed in a row's field ends up here too, after the delegate has committed the text.
// Popping the route then leads to saveForm through Route::finished.
void ListScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Navigator* nav = navigator())
            nav->maybePop();
        return;
    }
    Page::keyPressEvent(event);
}

void ListScreen::mousePressEvent(QMouseEvent* event) {
    // A press outside the fields takes the keyboard focus away from them.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    Page::mousePressEvent(event);
}

// Gives the list its own keys: Space toggles the current row, Enter opens its field and Ctrl+O
// opens its link. Returning true keeps the key from the list's own handling; other keys pass
// through.
bool ListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _items && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = _items->currentIndex();
        // Keys typed into a row's field go to the field, not here.
        if (current.isValid() && key->modifiers() == Qt::NoModifier) {
            // A copy, because toggling can replace the model's records while the item is still in
            // use.
            const ListItemModel item = _model->recordAt(current.row());
            switch (key->key()) {
                case Qt::Key_Space:
                    toggleLeading(item);
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    _items->edit(current);
                    return true;
                default:
                    break;
            }
        }
        if (current.isValid() && key->modifiers() == Qt::ControlModifier &&
            key->key() == Qt::Key_O) {
            docUrlLaunch(_model->recordAt(current.row()));
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

// The list and its viewport get the palette directly along with the page, so that the rows'
// background and highlight follow the theme.
void ListScreen::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::Base, t.background);
    p.setColor(QPalette::Text, t.primary);
    p.setColor(QPalette::WindowText, t.primary);
    p.setColor(QPalette::PlaceholderText, t.primaryAt(0.5));
    p.setColor(QPalette::Highlight, t.primaryAt(0.12));
    p.setColor(QPalette::HighlightedText, t.primary);
    setPalette(p);
    _title->setPalette(p);
    _title->setFont(t.text(20, 700));
    _title->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;border:none;"
                                         "padding:8px 20px;}")
                              .arg(cssColour(t.primary)));
    _items->setPalette(p);
    _items->viewport()->setPalette(p);
    // The themed scroll bar, 3 wide.
    _items->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{background:transparent;width:3px;margin:0;}"
                       "QScrollBar::handle:vertical{background:%1;border-radius:1px;"
                       "min-height:24px;}"
                       "QScrollBar::add-line,QScrollBar::sub-line{height:0;}"
                       "QScrollBar::add-page,QScrollBar::sub-page{background:none;}")
            .arg(cssColour(t.primaryAt(0.5))));
    _bar->applyTheme(t);
    _add->applyTheme(t);
    // Fonts and spacings come from the theme, so the row heights have to be measured again; a
    // repaint alone would keep the old ones.
    _items->doItemsLayout();
    update();
}

void ListScreen::retranslate() {
    const S s = currentTexts();
    _title->setPlaceholderText(s.enterList());
    _title->setAccessibleName(s.enterList());
    // The list is announced by its stored title, or by the title field's hint when it has none.
    _items->setAccessibleName(_list.title.isEmpty() ? s.enterList() : _list.title);
    _bar->retranslate();
    _add->retranslate();
}

}  // namespace brevola
