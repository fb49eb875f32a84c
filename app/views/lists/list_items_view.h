#pragma once
// The items of an expanded list card: a reorderable list (a press held 500 ms lifts a row,
// Ctrl+Up/Down moves it) between 50 and 250 high. A click on the box ticks, on the pencil
// edits, on a link opens it; a double click or a swipe toward the start deletes. From the
// keyboard: Space ticks, F2 edits, Delete deletes, Enter opens the row's first link. A screen
// reader finds each item with its box, edit and delete buttons, which run as those keys do.

#include "models/list_item_model.h"
#include "view_models/record_list_model.h"
#include "widgets/accessibility/painted_rows.h"
#include "widgets/app_reorderable_list_view.h"

#include <functional>

namespace brevola {

class ListItemDelegate;
class ListItemTicks;

class ListItemsView : public AppReorderableListView, public PaintedRows {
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

    qint64 rowKey(int row) const override { return _items->idAt(row); }
    int rowOfKey(qint64 key) const override { return _items->rowOfId(key); }
    QList<Part> rowParts(int row) const override;
    void runRowPart(int row, int part) override;
    int focusedRowPart(int) const override { return -1; }
    QStringList rowActions(int row) const override;
    void runRowAction(int row, const QString& action) override;
    std::optional<bool> rowExpanded(int) const override { return std::nullopt; }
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
    ListItemTicks* _ticks;
    Actions _actions;
    ListItemDelegate* _delegate;
    int _swipeRow = -1;
    QPoint _swipeStart;
    int _swipeOffset = 0;
    bool _swiping = false;
};

}  // namespace brevola
