#pragma once
// The column of list cards under a heading (`ListsStreamBuilder`): the lists section's two
// tabs and the category page's lists view. It follows the lists and list-items notifiers,
// shows the lists that match (search, favourites tab, category) in the order of its key, and
// holds the one inline item row that may be open on one card. Empty: the pencil empty state.

#include "models/categories_model.h"
#include "models/list_item_model.h"
#include "models/list_model.h"
#include "view_models/record_list_model.h"
#include "views/lists/list_card_expansion.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace brevola {

class AppScope;
class ListCardBody;
class ListCardDelegate;
class ListCardExpansion;
class ListCardsView;
class ListItemTicks;
class MainBodyTitle;
class PencilEmptyState;
class TextController;

class ListsStreamBuilder : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onShowFab;
        std::function<void()> onHideFab;
        QString orderKey = QStringLiteral("listsOrder");
        std::function<QString()> title;
        std::function<QString()> search;
        std::optional<int> index;  // 0 all lists, 1 favourites; none on the category page
        std::optional<qint64> highlightListID;
        std::optional<CategoriesModel> category;
        bool fromCategoryPage = false;
        std::optional<bool> heroEnabled;
    };

    ListsStreamBuilder(AppScope* scope, Options options, QWidget* parent = nullptr);
    ~ListsStreamBuilder() override;

    void refresh();

    ListCardsView* view() const { return _view; }
    RecordListModel<ListModel>* model() const { return _model; }
    PencilEmptyState* emptyState() const { return _empty; }
    bool showsEmptyState() const;
    QList<QString> shownTitles() const;

    bool expanded(qint64 listId) const { return _expanded.contains(listId); }
    void setExpanded(qint64 listId, bool expanded);
    ListCardExpansion* card(qint64 listId) const;
    ListCardBody* body(qint64 listId) const;

    std::optional<qint64> inlineListID() const { return _inlineListID; }
    const std::optional<ListItemModel>& editingItem() const { return _editingItem; }
    TextController* inlineController() const { return _inlineController; }
    void setHeroEnabled(bool enabled) { _options.heroEnabled = enabled; }

    // The moves of the cards (new counted before the move).
    void reorder(int oldIndex, int newIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    ListCardContent contentFor(const ListModel& list) const;
    QList<ListItemModel> itemsOf(const ListModel& list) const;
    void syncCards();
    ListCardExpansion* makeCard(const ListModel& list);
    void relayoutRow(qint64 listId);
    void toggleInline(const ListModel& list);
    void closeInline();
    // The inline row's text: the edited item's new text, or a new item.
    void storeInline(const ListModel& list, const QString& text);
    void submitInline(const ListModel& list);
    void sendInline(const ListModel& list);
    void startEditing(const ListItemModel& item);
    void open(const ListModel& list);
    void editList(const ListModel& list);
    void removeList(const ListModel& list);
    void reorderItems(const ListModel& list, int oldIndex, int newIndex);
    void inlineTextChanged(const QString& text);
    void retranslate();

    AppScope* _scope;
    Options _options;
    RecordListModel<ListModel>* _model;
    ListCardDelegate* _delegate;
    ListCardsView* _view;
    MainBodyTitle* _title;
    PencilEmptyState* _empty;
    QStackedLayout* _stack;
    ListItemTicks* _ticks;
    TextController* _inlineController;
    std::optional<qint64> _inlineListID;
    std::optional<ListItemModel> _editingItem;
    QSet<qint64> _expanded;
    QSet<qint64> _seen;  // lists whose card was shown once (the highlight applies then)
    QHash<qint64, QList<ListItemModel>> _itemsByList;
    bool _started = false;
};

}  // namespace brevola
