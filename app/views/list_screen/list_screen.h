#pragma once
// The full page of one checklist: the app bar (share menu, selection), the title, the items
// in a reorderable list and the add area (import, AI, insights, speech, add field). The page
// writes only through ListsNotifier and ListsItemsNotifier; the title and the item texts
// typed in place are written when the page is left (any pop), not while the user types.

#include "models/list_item_model.h"
#include "models/list_model.h"
#include "shell/page.h"
#include "shell/window_leaving.h"
#include "views/list_screen/checklist_item_delegate.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

#include <optional>

class QLineEdit;

namespace brevola {

class AppReorderableListView;
class AppScope;
class ListAddArea;
class ChecklistItemDelegate;
class ListsItemsNotifier;
class ListsScreenAppBar;
class Route;

class ListScreen : public Page, public LeavesWithWindow {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 550;
    // Below this window width the insights chip shows its icon only.
    static constexpr int kInsightsWordMinWidth = 360;

    // Without a scope the page takes AppScope::current().
    ListScreen(AppScope* scope, ListModel list, QWidget* parent = nullptr);
    ~ListScreen() override;

    const ListModel& list() const { return _list; }
    // This list's items from the notifier, by listsItemsOrder.
    QList<ListItemModel> shownItems() const;
    bool selecting() const { return _selecting; }
    const QList<ListItemModel>& selectedItems() const { return _selected; }
    bool isSelected(const ListItemModel& item) const;
    bool hasInsights() const;

    QLineEdit* titleField() const { return _title; }
    AppReorderableListView* itemsView() const { return _items; }
    ListItemsModel* itemsModel() const { return _model; }
    ListsScreenAppBar* appBar() const { return _bar; }
    ListAddArea* addArea() const { return _add; }

    // The text of an item's field: what was typed in place, else the item's text.
    QString fieldValue(const ListItemModel& item) const;
    void setFieldValue(const ListItemModel& item, const QString& text);
    // Enter in an item's field.
    void submitItemField(const ListItemModel& item, const QString& text);
    // The leading control of a row: the done toggle, or the selection toggle.
    void toggleLeading(const ListItemModel& item);

    QCoro::Task<void> addItem();
    void onSpeech(const QString& words);
    QCoro::Task<void> onReorder(int oldIndex, int newIndex);

    void appbarSelectItems();
    void appbarDeleteItems();
    void appbarCloseBtn();

    QCoro::Task<void> setInsights(std::optional<QString> insights);
    QCoro::Task<void> openInsightsModal();
    QCoro::Task<void> onInsightsPressed();
    QCoro::Task<void> onAiListPressed();
    QCoro::Task<void> extractListItemsFromImage();

    QCoro::Task<void> shareList();
    void shareToStory();
    QCoro::Task<void> exportPdf();

    static bool docLinkContition(const QString& text);
    // The address an item's text opens; none when it is not a link.
    static std::optional<QString> docLinkAddress(const QString& text);
    void docUrlLaunch(const ListItemModel& item);

    // The form's save: the title and every item field (run when the page is left).
    void saveForm();
    // The same when the window closes: written before it goes, without snackbars.
    QCoro::Task<void> leaveWithWindow() override;

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FormChanges {
        std::optional<ListModel> list;  // the new title
        QList<ListItemModel> edited;
        QList<ListItemModel> cleared;
    };
    // What the form holds that differs from the records; the form is saved after this.
    FormChanges takeFormChanges();
    void refreshItems();
    void refreshChrome();
    void watchRoute();

    QPointer<AppScope> _scope;
    ListModel _list;
    ListsItemsNotifier* _itemsNotifier = nullptr;
    QList<ListItemModel> _selected;
    bool _selecting = false;
    bool _saved = false;
    // The item fields' texts that differ from what they were opened with, by row id.
    QHash<qint64, QString> _fields;
    QPointer<Route> _route;

    ListsScreenAppBar* _bar = nullptr;
    QWidget* _content = nullptr;
    QLineEdit* _title = nullptr;
    ListItemsModel* _model = nullptr;
    ChecklistItemDelegate* _delegate = nullptr;
    AppReorderableListView* _items = nullptr;
    ListAddArea* _add = nullptr;
};

}  // namespace brevola
