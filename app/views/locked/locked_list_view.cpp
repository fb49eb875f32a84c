/*
 * Turns mouse and key input on the rows into parts of a card. Both ways meet in activate(), which
 * opens or closes a card itself and hands the other parts to onAction. A press only remembers its
 * row, and the release asks the delegate which part was hit. The arrow keys move a part that is
 * stored in the delegate, where painting reads it for the ring and the model reads it for the
 * accessible name. Each change of that state here is therefore followed by dataChanged and a
 * repaint.
 */
#include "views/locked/locked_list_view.h"

#include "views/common/frame_names.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace brevola {

LockedRowsModel::LockedRowsModel(std::function<QString(const LockedToDo&)> focusedPart,
                                 QObject* parent)
    : RecordListModel<LockedToDo>(
          [focusedPart](const LockedToDo& row, int role) -> QVariant {
              switch (role) {
                  case Qt::DisplayRole:
                      return row.title;
                  // Built on each read, so it follows the keyboard: the title "Milk" with a part
                  // named "Edit" reads "Milk, Edit".
                  case Qt::AccessibleTextRole: {
                      const QString part = focusedPart ? focusedPart(row) : QString();
                      return part.isEmpty() ? row.title : row.title + QStringLiteral(", ") + part;
                  }
                  case Qt::AccessibleDescriptionRole:
                      return row.text;
                  case Qt::CheckStateRole:
                      return row.isDone() ? Qt::Checked : Qt::Unchecked;
                  default:
                      return {};
              }
          },
          parent) {}

Qt::ItemFlags LockedRowsModel::flags(const QModelIndex& index) const {
    return RecordListModel<LockedToDo>::flags(index) | Qt::ItemIsUserCheckable;
}

LockedListView::LockedListView(std::shared_ptr<SharedPreferencesService> prefs, QWidget* parent)
    : QListView(parent), _model(nullptr), _delegate(nullptr) {
    // The delegate needs the model in its constructor, so the model comes first and its callback
    // looks at _delegate only when called, allowing for null until then.
    _model = new LockedRowsModel(
        [this](const LockedToDo& row) -> QString {
            const std::optional<LockedPart> part =
                _delegate ? _delegate->focusedPart(row.id.value_or(-1)) : std::nullopt;
            return part ? _delegate->partName(row, *part) : QString();
        },
        this);
    _delegate = new LockedItemDelegate(_model, std::move(prefs), this);
    setModel(_model);
    setItemDelegate(_delegate);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(SingleSelection);
    setFrameShape(NoFrame);
    // Open and closed rows differ in height, so the view must ask for the size of each one.
    setUniformItemSizes(false);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(frameNames::taskListHelp());
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

// Replaces all records at once. The open state lives in the delegate by id and is not touched.
void LockedListView::setRows(const QList<QVariantMap>& rows) {
    QList<LockedToDo> records;
    records.reserve(rows.size());
    for (const QVariantMap& row : rows) records.append(LockedToDo::fromRow(row));
    _model->setRecords(std::move(records));
    // A row's height follows its text and whether it is open.
    scheduleDelayedItemsLayout();
}

void LockedListView::activate(int row, LockedPart part) {
    if (row < 0 || row >= _model->rowCount())
        return;
    // A copy, so what onAction receives does not hang on the model's list, which a reload
    // replaces.
    const LockedToDo record = _model->recordAt(row);
    switch (part) {
        case LockedPart::expand:
            if (record.id) {
                _delegate->setExpanded(*record.id, !_delegate->isExpanded(*record.id));
                const QModelIndex index = _model->index(row);
                // The arrow's name has changed with the open state, so the accessible text is
                // announced as new; the layout call after it is for the changed height.
                Q_EMIT _model->dataChanged(index, index, {Qt::AccessibleTextRole});
                scheduleDelayedItemsLayout();
                update(index);
            }
            break;
        case LockedPart::doneBox:
        case LockedPart::favorite:
        case LockedPart::edit:
        case LockedPart::remove:
            if (onAction)
                onAction(record, part);
            break;
        case LockedPart::card:
        case LockedPart::none:
            break;
    }
}

// Does not call the base class, so the current row and the focus are set here by hand.
void LockedListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    _pressRow = index.isValid() ? index.row() : -1;
    if (index.isValid())
        setCurrentIndex(index);
    setFocus(Qt::MouseFocusReason);
}

void LockedListView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Acts only for the left button released on the row where it was pressed: down on row 2 and up
    // on row 3 does nothing. The part is the one under the release.
    if (!index.isValid() || index.row() != _pressRow || event->button() != Qt::LeftButton)
        return;
    activate(index.row(), _delegate->hitTest(visualRect(index), index, at));
}

// The row must exist; the callers check that first.
void LockedListView::setFocusedPart(int row, std::optional<LockedPart> part) {
    const LockedToDo record = _model->recordAt(row);
    _delegate->setFocusedPart(record.id, part);
    const QModelIndex index = _model->index(row);
    Q_EMIT _model->dataChanged(index, index, {Qt::AccessibleTextRole});
    update(index);
}

void LockedListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The previous row may lie past the end once the records have changed, hence the check against
    // the row count. Clearing it keeps the ring from staying on a row the keyboard has left.
    if (previous.isValid() && previous.row() < _model->rowCount() &&
        _delegate->focusedPart(_model->idAt(previous.row())))
        setFocusedPart(previous.row(), std::nullopt);
    QListView::currentChanged(current, previous);
}

void LockedListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && event->modifiers() == Qt::NoModifier) {
        const int row = current.row();
        const LockedToDo record = _model->recordAt(row);
        const std::optional<LockedPart> focused = _delegate->focusedPart(record.id.value_or(-1));
        const int key = event->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const QList<LockedPart> parts = _delegate->keyboardParts(record);
            // -1 stands for the row itself. In a closed row, Right goes from -1 to 0 (done box), 1
            // (arrow), then 2, which is out of range and means the row again; Left goes from the
            // row to the last part, and from 0 back to the row.
            int at = focused ? static_cast<int>(parts.indexOf(*focused)) : -1;
            at = key == Qt::Key_Right ? at + 1
                                      : (at < 0 ? static_cast<int>(parts.size()) - 1 : at - 1);
            setFocusedPart(row, at >= 0 && at < parts.size() ? std::optional<LockedPart>(parts[at])
                                                             : std::nullopt);
            return;
        }
        if (key == Qt::Key_Escape && focused) {
            setFocusedPart(row, std::nullopt);
            return;
        }
        if (key == Qt::Key_Space) {
            // Space ticks the done box whichever part the keyboard is on.
            activate(row, LockedPart::doneBox);
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a part, Enter opens or closes the card. With one, the part is set again
            // afterwards even if it stays, so that its name is read anew.
            activate(row, focused ? *focused : LockedPart::expand);
            // The row may have closed or gone: the part stays only while it is still there.
            if (focused && row < _model->rowCount() && _model->idAt(row) == record.id &&
                _delegate->keyboardParts(_model->recordAt(row)).contains(*focused))
                setFocusedPart(row, focused);
            else if (focused && row < _model->rowCount())
                setFocusedPart(row, std::nullopt);
            return;
        }
    }
    // With no current row, the first Down or Up lands on the first row.
    if (!current.isValid() && _model->rowCount() > 0 &&
        (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        setCurrentIndex(_model->index(0));
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace brevola
