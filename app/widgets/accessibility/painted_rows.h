#pragma once
// The rows of a list view whose delegate paints parts of its own (done boxes, buttons, the
// steps of an open row) as accessible objects. A view that implements PaintedRows gets, in
// the accessibility tree, one list item per row (named by the model's accessible text,
// checked by its check state, expanded or not) with its parts as children. Every action
// runs through the view, so it is the same as the view's click and keyboard paths: a row's
// "Press" is its Enter, its "Toggle" its Space, a part's "Press" or "Toggle" runs the part.
// Rows are told apart by a key (the record's id), so an interface stays with its record when
// the rows move.

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QAbstractItemModel;
class QAbstractItemView;
class QWidget;

namespace brevola {

class PaintedRows {
public:
    struct Part {
        QString name;
        QAccessible::Role role = QAccessible::Button;  // CheckBox: toggles
        QRect rect;                                    // in the viewport
        bool checked = false;
        QWidget* control = nullptr;  // a real control over the row: it stands for the part
    };

    virtual qint64 rowKey(int row) const = 0;
    virtual int rowOfKey(qint64 key) const = 0;
    virtual QList<Part> rowParts(int row) const = 0;
    virtual void runRowPart(int row, int part) = 0;
    // The part the keyboard is on (-1: the row itself).
    virtual int focusedRowPart(int row) const = 0;
    // The row's own actions (pressAction(), toggleAction()) and running one.
    virtual QStringList rowActions(int row) const = 0;
    virtual void runRowAction(int row, const QString& action) = 0;
    // Whether the row is open; none: it does not open.
    virtual std::optional<bool> rowExpanded(int row) const = 0;

protected:
    ~PaintedRows() = default;
};

// The keys of a record list model's rows (its ids), for views over one.
qint64 recordKeyAt(const QAbstractItemModel* model, int row);
int recordRowOf(const QAbstractItemModel* model, qint64 key);

// The accessible list of such a view (for the factory of accessible_controls).
QAccessibleInterface* paintedRowsAccessible(QWidget* widget);

// Tells assistive technologies that the keyboard moved to a part of a row (-1: the row).
void notifyRowPartFocus(QAbstractItemView* view, int row, int part);

}  // namespace brevola
