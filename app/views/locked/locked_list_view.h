#pragma once
// The rows of one locked tasks tab: a list view over the rows, painted by the card delegate.
// A tap on the done box, the heart, the pencil or the bin reports that part; a tap on the
// card's head opens or closes it. From the keyboard: Up and Down move between rows, Left and
// Right between the parts of a row (done box, arrow, and opened: favourite, edit, delete),
// Space ticks the done box, Enter runs the part (on the row itself: opens or closes it),
// Escape goes back to the row.

#include "views/locked/locked_item_delegate.h"

#include <QListView>

#include <functional>

namespace brevola {

// The rows with what a screen reader reads: the title (and the part the keyboard is on) as
// the name, the description, the done box as the checked state.
class LockedRowsModel : public RecordListModel<LockedToDo> {
public:
    explicit LockedRowsModel(std::function<QString(const LockedToDo&)> focusedPart,
                             QObject* parent = nullptr);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

class LockedListView : public QListView {
    Q_OBJECT
public:
    LockedListView(std::shared_ptr<SharedPreferencesService> prefs, QWidget* parent = nullptr);

    LockedRowsModel* rowsModel() const { return _model; }
    LockedItemDelegate* delegate() const { return _delegate; }
    void setRows(const QList<QVariantMap>& rows);
    // The rows' heights again (a new look or text scale).
    void relayout() { scheduleDelayedItemsLayout(); }

    // The parts that act on the store: done box, favourite, edit, delete.
    std::function<void(const LockedToDo&, LockedPart)> onAction;
    // Runs a part of the row at `row` as a tap would.
    void activate(int row, LockedPart part);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void setFocusedPart(int row, std::optional<LockedPart> part);

    LockedRowsModel* _model;
    LockedItemDelegate* _delegate;
    int _pressRow = -1;
};

}  // namespace brevola
