#pragma once
// The items of an expanded list card: a reorderable list (a press held 500 ms lifts a row,
// Ctrl+Up/Down moves it) between 50 and 250 high. A click on the box ticks, on the pencil
// edits, on a link opens it; a double click or a swipe toward the start deletes. From the
// keyboard: Space ticks, F2 edits, Delete deletes, Enter opens the row's first link.

#include "models/list_item_model.h"
#include "view_models/record_list_model.h"
#include "widgets/app_reorderable_list_view.h"

#include <functional>

namespace brevola {

class ListItemDelegate;
class ListItemTicks;

class ListItemsView : public AppReorderableListView {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 50;
    static constexpr int kMaxHeight = 250;

    struct Actions {
        std::function<void(int row)> tick;
        std::function<void(int row)> edit;
        std::function<void(int row)> remove;
        std::function<void(int oldIndex, int newIndex)> reorder;
    };

    ListItemsView(RecordListModel<ListItemModel>* model, ListItemTicks* ticks, Actions actions,
                  QWidget* parent = nullptr);

    ListItemDelegate* delegate() const { return _delegate; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool runAt(QPoint pos, QPoint global);
    void endSwipe(bool commit);

    RecordListModel<ListItemModel>* _items;
    Actions _actions;
    ListItemDelegate* _delegate;
    int _swipeRow = -1;
    QPoint _swipeStart;
    int _swipeOffset = 0;
    bool _swiping = false;
};

}  // namespace brevola
