#pragma once
// The expanded body of a list card: its items (ListItemsView), the inline row that adds or
// edits an item while it is open, the "Created" line and the action row ("Open", add item,
// favourite, edit, delete). It holds no state of its own: the lists builder says what to
// show and gets every action.

#include "models/list_item_model.h"
#include "models/list_model.h"
#include "view_models/record_list_model.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace brevola {

class ListItemTicks;
class ListItemsView;
class TextController;

class ListCardBody : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open;
        std::function<void()> toggleInline;
        std::function<void()> favourite;
        std::function<void()> edit;
        std::function<void()> remove;
        std::function<void(const ListItemModel&)> tick;
        std::function<void(const ListItemModel&)> editItem;
        std::function<void(const ListItemModel&)> removeItem;
        std::function<void(int oldIndex, int newIndex)> reorderItems;
        std::function<void()> submitInline;  // Enter in the inline field
        std::function<void()> sendInline;    // the send square
    };

    ListCardBody(ListModel list, ListItemTicks* ticks, TextController* inlineText, Actions actions,
                 QWidget* parent = nullptr);

    void setList(const ListModel& list);
    void setItems(const QList<ListItemModel>& items);
    // The inline row: shown, and whether it edits (else adds).
    void setInline(bool open, bool editing);

    RecordListModel<ListItemModel>* items() const { return _items; }
    ListItemsView* itemsView() const { return _itemsView; }
    QLineEdit* inlineField() const { return _field; }
    QToolButton* sendButton() const { return _send; }
    QPushButton* openButton() const { return _open; }
    QToolButton* addItemButton() const { return _addItem; }
    QToolButton* favouriteButton() const { return _favourite; }
    QToolButton* editButton() const { return _edit; }
    QToolButton* deleteButton() const { return _delete; }
    QLabel* createdLabel() const { return _created; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void retranslate();

    ListModel _list;
    TextController* _inlineText;
    Actions _actions;
    bool _inlineOpen = false;
    bool _editing = false;
    RecordListModel<ListItemModel>* _items;
    ListItemsView* _itemsView;
    QWidget* _inlineRow;
    QLineEdit* _field;
    QToolButton* _send;
    QLabel* _created;
    QPushButton* _open;
    QWidget* _divider;
    QToolButton* _addItem;
    QToolButton* _favourite;
    QToolButton* _edit;
    QToolButton* _delete;
};

}  // namespace brevola
