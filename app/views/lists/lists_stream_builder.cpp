/*
 * Shows the matching lists as rows and puts a live card widget on each expanded one. A change in
 * either notifier runs refresh(), which groups the items by list, derives the shown lists, fills
 * the model and lets syncCards() match the widgets to the expanded set. User actions on a card go
 * back to the notifiers and return as a change, so the model is not edited directly. A single text
 * controller, with the id of the open list and the item being edited, serves the inline row of
 * whichever card has it open.
 */
#include "views/lists/lists_stream_builder.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "views/common/later_pages.h"
#include "views/lists/list_bottomsheet.h"
#include "views/lists/list_card_body.h"
#include "views/lists/list_card_expansion.h"
#include "views/lists/list_cards_view.h"
#include "views/lists/list_item_ticks.h"
#include "views/lists/lists_derivation.h"
#include "views/task_list/main_body_title.h"
#include "widgets/hero_flight.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/text_controller.h"
#include "widgets/theme_binding.h"
#include "widgets/vs_scrollbar.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>

namespace brevola {
namespace {

// The lists first, then their items (the cards need both).
QCoro::Task<void> loadListsThenItems(QPointer<AppScope> scope) {
    // The scope can be destroyed while a load is suspended, so the guarded pointer is checked
    // again after the first wait and the items are then not loaded.
    if (!scope)
        co_return;
    auto lists = scope->lists().loadLists();
    co_await std::move(lists);
    if (!scope)
        co_return;
    auto items = scope->listItems().loadlistItems();
    co_await std::move(items);
}

}  // namespace

ListsStreamBuilder::ListsStreamBuilder(AppScope* scope, Options options, QWidget* parent)
    : QWidget(parent),
      _scope(scope),
      _options(std::move(options)),
      _model(new RecordListModel<ListModel>(
          [](const ListModel& list, int role) -> QVariant {
              if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                  return list.title;
              return {};
          },
          this)),
      _title(new MainBodyTitle(this)),
      _stack(new QStackedLayout),
      _ticks(new ListItemTicks(
          [this](qint64 id) {
              if (!_scope)
                  return;
              // The item as it is stored now: the toggle reads its current flag.
              for (const ListItemModel& item : _scope->listItems().state()) {
                  // An item deleted in the meantime matches nothing, and the tick is dropped.
                  if (item.id == id) {
                      _scope->listItems().completeListStep(item);
                      return;
                  }
              }
          },
          this)),
      _inlineController(new TextController(QString(), this)) {
    setObjectName(QStringLiteral("listsStreamBuilder"));
    ListCardDelegate::Source source;
    source.content = [this](int row) {
        return contentFor(_model->recordAt(row));
    };
    // The height comes from the live widget, so it follows the card's present content; 0 stands
    // for a row that has no card.
    source.expandedHeight = [this](int row) -> int {
        if (ListCardExpansion* c = card(_model->idAt(row)))
            return c->sizeHint().height();
        return 0;
    };
    _delegate = new ListCardDelegate(std::move(source), this);
    _view = new ListCardsView(
        _model, [this](int from, int to) { reorder(from, to); },
        [this] { return _options.search && !_options.search().trimmed().isEmpty(); },
        [this](int row) {
            // The id is read from the row at the moment of the tap, because rows shift with
            // searches and moves while ids stay.
            const qint64 id = _model->idAt(row);
            setExpanded(id, !expanded(id));
        },
        this);
    _view->setItemDelegate(_delegate);
    const bool favourites = _options.index == 1;
    _empty = new PencilEmptyState(
        favourites ? currentTexts().youDontHaveAnyFavoriteLists()
                   : currentTexts().youDontHaveAnyLists(),
        std::nullopt, favourites ? PencilAnimation::favorite : PencilAnimation::checklist, 180,
        this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_title, 0, Qt::AlignHCenter);
    column->addLayout(_stack, 1);
    _stack->addWidget(_view);
    _stack->addWidget(_empty);
    connect(_inlineController, &TextController::textChanged, this,
            [this](const QString& text) { inlineTextChanged(text); });
    connect(_ticks, &ListItemTicks::repaint, _view->viewport(),
            [this] { _view->viewport()->update(); });
    if (_scope) {
        // Connected before the load is started at the end of the constructor, so the results of
        // the load reach refresh().
        connect(&_scope->lists(), &Notifier::changed, this, [this] { refresh(); });
        connect(&_scope->listItems(), &Notifier::changed, this, [this] { refresh(); });
    }
    bindTheme(this, [this](const ThemeTokens& t) {
        _title->setColours(t.background, t.primary);
        _title->setFont(t.text(16, QFont::DemiBold));
        _view->verticalScrollBar()->setStyleSheet(VsScrollbar::appStyle(t));
        // The theme can change fonts and with them row heights, so the rows are laid out again and
        // not just repainted.
        _view->doItemsLayout();
        _view->viewport()->update();
    });
    retranslate();
    // Shows what the notifiers already hold, before the load has brought anything.
    refresh();
    if (_scope && !_started) {
        _started = true;
        async::fireAndForget(loadListsThenItems(_scope), QStringLiteral("lists load"));
    }
}

ListsStreamBuilder::~ListsStreamBuilder() = default;

void ListsStreamBuilder::retranslate() {
    // Without a title getter, or with an empty title, the heading is hidden and takes no space.
    const QString title = _options.title ? _options.title() : QString();
    _title->setText(title);
    _title->setVisible(!title.isEmpty());
    _view->setAccessibleName(title);
    _empty->titleLabel()->setText(_options.index == 1 ? currentTexts().youDontHaveAnyFavoriteLists()
                                                      : currentTexts().youDontHaveAnyLists());
}

void ListsStreamBuilder::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool ListsStreamBuilder::showsEmptyState() const {
    return _stack->currentWidget() == _empty;
}

QList<QString> ListsStreamBuilder::shownTitles() const {
    QList<QString> out;
    for (const ListModel& list : _model->records()) out << list.title;
    return out;
}

QList<ListItemModel> ListsStreamBuilder::itemsOf(const ListModel& list) const {
    // A list not stored yet has no id and so no items; an id without a group gives an empty list
    // as well.
    return list.id ? _itemsByList.value(*list.id) : QList<ListItemModel>();
}

ListCardContent ListsStreamBuilder::contentFor(const ListModel& list) const {
    const ThemeTokens& t = Themes::tokens();
    ListCardContent c;
    c.cardColour = t.primary;
    c.textColour = t.fontColor;
    // Fully opaque until the preferences are ready to be read.
    c.opacity = _scope && _scope->prefs().isInitialized() ? _scope->prefs().opacity() : 1.0;
    c.title = list.title;
    const QList<ListItemModel> items = itemsOf(list);
    c.total = static_cast<int>(items.size());
    // The counts cover all items, the preview just the first three in item order. Five items with
    // the second and fifth done give a total of 5, a done count of 2 and three preview lines, one
    // of them ticked.
    for (const ListItemModel& item : items) {
        if (item.isdone)
            ++c.doneCount;
        if (c.preview.size() < 3)
            c.preview.append({item.isdone, item.text});
    }
    return c;
}

// Derives everything shown from the notifiers' current state, so it can be called at any time and
// repeatedly. The order of the steps matters: the item groups feed the card contents, and the
// model has to hold the new rows before syncCards() walks them.
void ListsStreamBuilder::refresh() {
    if (!_scope)
        return;
    const QString search = _options.search ? _options.search().trimmed() : QString();
    const std::optional<QString> category =
        _options.category ? std::optional<QString>(_options.category->categoryID) : std::nullopt;
    const QList<ListItemModel>& all = _scope->listItems().state();
    // Rebuilt from nothing each time, so items that were deleted or moved to another list leave no
    // trace in their old group.
    _itemsByList.clear();
    for (const ListItemModel& item : all)
        if (item.listID)
            _itemsByList[*item.listID].append(item);
    for (auto it = _itemsByList.begin(); it != _itemsByList.end(); ++it)
        std::stable_sort(
            it->begin(), it->end(),
            [](const ListItemModel& a, const ListItemModel& b) { return a.order < b.order; });
    // The ticks get all items, including those of lists the search or tab hides.
    _ticks->sync(all);
    const QList<ListModel> shown =
        deriveLists(_scope->lists().state(), search, _options.index, category, _options.orderKey);
    for (const ListModel& list : shown) {
        // The highlight applies at a list's first appearance only. If list 7 is highlighted and
        // the user collapses it, the next refresh finds 7 in _seen and leaves it collapsed.
        if (!list.id || _seen.contains(*list.id))
            continue;
        _seen.insert(*list.id);
        // A card starts expanded when it is the highlighted list; later changes keep it as is.
        if (_options.highlightListID && *list.id == *_options.highlightListID)
            _expanded.insert(*list.id);
    }
    // The expanded set is keyed by id, so a card hidden by a search is expanded again when its
    // list returns.
    _model->setRecords(shown);
    syncCards();
    _stack->setCurrentWidget(_model->rowCount() == 0 ? static_cast<QWidget*>(_empty) : _view);
    _view->viewport()->update();
}

// Null when the list is not among the shown rows, and also when its row is collapsed, since a
// collapsed row has no widget.
ListCardExpansion* ListsStreamBuilder::card(qint64 listId) const {
    const int row = _model->rowOfId(listId);
    if (row < 0)
        return nullptr;
    return qobject_cast<ListCardExpansion*>(_view->indexWidget(_model->index(row, 0)));
}

ListCardBody* ListsStreamBuilder::body(qint64 listId) const {
    ListCardExpansion* c = card(listId);
    return c ? qobject_cast<ListCardBody*>(c->body()) : nullptr;
}

// Records the state first, then lets syncCards() create or remove the widget.
void ListsStreamBuilder::setExpanded(qint64 listId, bool on) {
    if (on)
        _expanded.insert(listId);
    else
        _expanded.remove(listId);
    syncCards();
    // Collapsing removes the widget that may have held the keyboard focus, so the focus goes to
    // the view, on the same row.
    if (!on) {
        const int row = _model->rowOfId(listId);
        if (row >= 0) {
            _view->setCurrentIndex(_model->index(row, 0));
            _view->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Brings the row widgets in line with _expanded. An expanded row without a card gets one, an
// existing card is updated in place so that the widget in use survives a refresh, and a collapsed
// row loses its card.
void ListsStreamBuilder::syncCards() {
    for (int row = 0; row < _model->rowCount(); ++row) {
        const QModelIndex index = _model->index(row, 0);
        const ListModel& list = _model->recordAt(row);
        const qint64 id = *list.id;
        auto* shown = qobject_cast<ListCardExpansion*>(_view->indexWidget(index));
        if (_expanded.contains(id)) {
            if (!shown) {
                _view->setIndexWidget(index, makeCard(list));
            } else {
                shown->setContent(contentFor(list));
                if (auto* b = qobject_cast<ListCardBody*>(shown->body())) {
                    b->setList(list);
                    b->setItems(itemsOf(list));
                    // The second flag tells an edit from a new item; it is set just for the card
                    // whose inline row is open with an item being edited.
                    b->setInline(_inlineListID == id, _inlineListID == id && _editingItem);
                }
            }
        } else if (shown) {
            // Setting a null widget makes the view drop the old card, which it owns.
            _view->setIndexWidget(index, nullptr);
        }
        // Reported for every row, because new content can change the height of a row whose
        // expansion did not change.
        _delegate->rowChanged(index);
    }
}

void ListsStreamBuilder::relayoutRow(qint64 listId) {
    const int row = _model->rowOfId(listId);
    if (row >= 0)
        _delegate->rowChanged(_model->index(row, 0));
}

ListCardExpansion* ListsStreamBuilder::makeCard(const ListModel& list) {
    const qint64 id = *list.id;
    // The actions keep the id and look the list up when they run. A card outlives many refreshes,
    // so a copy captured here would go stale; if the list has left the model, the action does
    // nothing.
    auto current = [this, id]() -> std::optional<ListModel> {
        return _model->recordById(id);
    };
    ListCardBody::Actions actions;
    actions.open = [this, current] {
        if (auto l = current())
            open(*l);
    };
    actions.toggleInline = [this, current] {
        if (auto l = current())
            toggleInline(*l);
    };
    actions.favourite = [this, current] {
        if (auto l = current(); l && _scope)
            async::fireAndForget(_scope->lists().addListToFavorite(*l),
                                 QStringLiteral("list favourite"));
    };
    actions.edit = [this, current] {
        if (auto l = current())
            editList(*l);
    };
    actions.remove = [this, current] {
        if (auto l = current())
            removeList(*l);
    };
    actions.tick = [this](const ListItemModel& item) {
        _ticks->tap(item);
    };
    actions.editItem = [this](const ListItemModel& item) {
        startEditing(item);
    };
    actions.removeItem = [this](const ListItemModel& item) {
        if (_scope)
            _scope->listItems().deleteListItem(item);
    };
    actions.reorderItems = [this, current](int from, int to) {
        if (auto l = current())
            reorderItems(*l, from, to);
    };
    actions.submitInline = [this, current] {
        if (auto l = current())
            submitInline(*l);
    };
    actions.sendInline = [this, current] {
        if (auto l = current())
            sendInline(*l);
    };
    // Each body receives the same controller, so the typed text belongs to this widget and not to
    // a card, and outlives a collapsed card.
    auto* body = new ListCardBody(list, _ticks, _inlineController, std::move(actions));
    body->setItems(itemsOf(list));
    body->setInline(_inlineListID == id, _inlineListID == id && _editingItem);
    auto* c = new ListCardExpansion(contentFor(list), body, [this, id] { setExpanded(id, false); });
    return c;
}

void ListsStreamBuilder::closeInline() {
    _inlineListID.reset();
    _editingItem.reset();
    _inlineController->clear();
}

// Closes the row if it is open on this list; otherwise opens it here, which also closes it on the
// card that had it.
void ListsStreamBuilder::toggleInline(const ListModel& list) {
    if (_inlineListID == list.id) {
        closeInline();
    } else {
        // Only one row is open; an edit begun on another card does not carry over.
        if (_inlineListID) {
            _editingItem.reset();
            _inlineController->clear();
        }
        _inlineListID = list.id;
    }
    syncCards();
}

// Editing reuses the inline row: the item's text replaces what the controller held, and the row
// opens on the card of the item's list. Text typed before but not submitted is lost.
void ListsStreamBuilder::startEditing(const ListItemModel& item) {
    _inlineController->setText(item.text);
    _editingItem = item;
    _inlineListID = item.listID;
    syncCards();
}

// Needs a scope, which both callers check, and has to run before they reset _editingItem, since
// that field decides between update and add. An edit may store an empty text; a new item with an
// empty text is not created.
void ListsStreamBuilder::storeInline(const ListModel& list, const QString& text) {
    if (_editingItem) {
        // Only the text changes: the item as it is now (ticked or moved meanwhile) keeps the
        // rest.
        const QList<ListItemModel> items = _scope->listItems().state();
        const auto now = std::find_if(items.cbegin(), items.cend(), [&](const ListItemModel& i) {
            return i.id == _editingItem->id;
        });
        // If the item was deleted while being edited, there is nothing to update and the text is
        // dropped.
        if (now != items.cend())
            async::fireAndForget(_scope->listItems().updateListItem(now->copyWith({.text = text})),
                                 QStringLiteral("list item update"));
    } else if (!text.isEmpty()) {
        // The item has no listID at this point; the list is passed along with it.
        ListItemModel item;
        item.isdone = false;
        item.order = 0;
        item.text = text;  // as typed: not trimmed
        item.time = DateTime::now();
        async::fireAndForget(_scope->listItems().createListItem(item, list),
                             QStringLiteral("list item add"));
    }
}

// The row stays open on the list, so several items can be entered one after another. After an edit
// the next submit adds a new item, because _editingItem is reset.
void ListsStreamBuilder::submitInline(const ListModel& list) {
    if (!_scope)
        return;
    const QString text = _inlineController->text();
    storeInline(list, text);
    // With no edit and no text the controller is left alone.
    if (_editingItem || !text.isEmpty())
        _inlineController->clear();
    _editingItem.reset();
    syncCards();
}

void ListsStreamBuilder::sendInline(const ListModel& list) {
    if (!_scope)
        return;
    // Stored before the controller is cleared below, as the text would be gone otherwise.
    storeInline(list, _inlineController->text());
    // Asks for the add button outright, whatever the text was.
    if (_options.onShowFab)
        _options.onShowFab();
    _inlineController->clear();
    _editingItem.reset();
    syncCards();
}

// Typed text hides the add button, and an emptied row brings it back. Both callbacks are optional.
void ListsStreamBuilder::inlineTextChanged(const QString& text) {
    if (text.isEmpty()) {
        if (_options.onShowFab)
            _options.onShowFab();
    } else if (_options.onHideFab) {
        _options.onHideFab();
    }
}

void ListsStreamBuilder::open(const ListModel& list) {
    Navigator* nav = Navigator::of(this);
    if (!nav)
        return;
    // Guarded, so the pointer turns null if the page is destroyed.
    QPointer<QWidget> page = makeListScreen(list);
    nav->open(page, RouteSettings{.name = QStringLiteral("listScreen")});
    // An unset heroEnabled counts as enabled. The flight needs a card widget to start from, so a
    // collapsed row opens its page without one.
    if (_options.heroEnabled.value_or(true) && list.id) {
        if (ListCardExpansion* from = card(*list.id)) {
            const ThemeTokens& t = Themes::tokens();
            async::fireAndForget(flyHero(from, page,
                                         fullscreenHeroShuttle(HeroDirection::push, true, t.primary,
                                                               listCard::kRadius)),
                                 QStringLiteral("list hero"));
        }
    }
}

void ListsStreamBuilder::editList(const ListModel& list) {
    // Outside the category page no initial category is passed. On it, the page's own category wins
    // over the one stored in the list.
    std::optional<QString> initial;
    if (_options.fromCategoryPage)
        initial = _options.category ? _options.category->categoryID : list.category;
    ListBottomsheet::show(this, list, initial);
}

void ListsStreamBuilder::removeList(const ListModel& list) {
    // The deleted card may hold the inline row with typed text, which had hidden the add button.
    if (_options.onShowFab)
        _options.onShowFab();
    if (_scope)
        _scope->lists().deleteList(list);
}

// The indexes count the shown rows, so during a filter just the shown lists are passed on, in
// their new order and with the key whose field is to change. Moving 0 to 3 in A, B, C, D gives B,
// C, A, D.
void ListsStreamBuilder::reorder(int oldIndex, int newIndex) {
    if (!_scope)
        return;
    const QList<ListModel> shown = _model->records();
    const QList<ListModel> moved = movedInList(shown, oldIndex, newIndex);
    // A drop at the old place, such as 1 to 2, or an index out of range leaves the order equal,
    // and nothing is stored.
    if (moved == shown)
        return;
    async::fireAndForget(_scope->lists().reorderLists(moved, _options.orderKey),
                         QStringLiteral("lists order"));
}

// Works as reorder() does, within the items of one list: moving 2 to 0 in a, b, c gives c, a, b.
void ListsStreamBuilder::reorderItems(const ListModel& list, int oldIndex, int newIndex) {
    if (!_scope || !list.id)
        return;
    const QList<ListItemModel> shown = itemsOf(list);
    const QList<ListItemModel> moved = movedInList(shown, oldIndex, newIndex);
    if (moved == shown)
        return;
    async::fireAndForget(_scope->listItems().reorderListItems(moved, *list.id),
                         QStringLiteral("list items order"));
}

}  // namespace brevola
