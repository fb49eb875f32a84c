/*
 * Builds a two-level tree over a list view: the list makes row interfaces when asked and remembers
 * their ids by record key, and a row does the same for its parts by part index. Rows and parts
 * store no row number; each query turns the key into the current row through the view and then
 * reads the model or the view's PaintedRows answers. When the key is gone they report themselves
 * invalid. These interfaces have no QObject, so they are registered by hand and deleted by the
 * list or row that made them.
 */
#include "widgets/accessibility/painted_rows.h"

#include "view_models/record_list_model.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace brevola {
namespace {

// PaintedRows is no QObject type, so qobject_cast cannot find it; dynamic_cast crosses from the
// view to that other base of the same object. Gives null for a null view or one that does not
// implement it.
PaintedRows* rowsOf(QAbstractItemView* view) {
    return view ? dynamic_cast<PaintedRows*>(view) : nullptr;
}

QWindow* windowOf(QAbstractItemView* view) {
    // windowHandle() is null until the top-level widget has a native window.
    return view && view->window() ? view->window()->windowHandle() : nullptr;
}

// Moves the corner alone to screen coordinates; the size stays as it is.
QRect onScreen(QAbstractItemView* view, const QRect& inViewport) {
    return QRect(view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

// The id may already be unregistered, so it is looked up first. Deleting also destroys the
// interface object, which for a row takes its parts along.
void dropInterface(QAccessible::Id id) {
    if (QAccessible::accessibleInterface(id))
        QAccessible::deleteAccessibleInterface(id);
}

// What rows and parts share: the view, the row's key, and the row's current position.
class InRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    InRow(QAbstractItemView* view, qint64 key) : _view(view), _key(key) {}

    // Gives -1 when the view is destroyed or the record has left the list. Callers test this
    // before they use rows(), which is null in the first case.
    int row() const {
        PaintedRows* rows = rowsOf(_view);
        return rows ? rows->rowOfKey(_key) : -1;
    }
    PaintedRows* rows() const { return rowsOf(_view); }
    QAbstractItemView* view() const { return _view; }

    // With no QObject behind it, an interface is found again through its registered id and not
    // through queryAccessibleInterface().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return windowOf(_view); }
    void setText(QAccessible::Text, const QString&) override {}
    // Assistive technologies reach the actions through this cast; without it the action methods
    // below would not be found.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

protected:
    // Becomes null by itself when the view is destroyed, since a client may still hold an
    // interface at that moment.
    QPointer<QAbstractItemView> _view;
    qint64 _key;
};

// One painted part of a row, known by the record's key and its position in rowParts(). It keeps no
// copy of the part, so name, rectangle and check state are as current as the view's answer.
class PartAccessible : public InRow {
public:
    PartAccessible(QAbstractItemView* view, qint64 key, int index)
        : InRow(view, key), _index(index) {}

    // Fetches the part anew and gives none when the row is gone, when the row now has fewer parts,
    // or when a real control has taken this place. In that last case the control's own interface
    // is the child, and this one turns invalid.
    std::optional<PaintedRows::Part> part() const {
        const int r = row();
        if (r < 0)
            return std::nullopt;
        const QList<PaintedRows::Part> parts = rows()->rowParts(r);
        if (_index < 0 || _index >= parts.size() || parts[_index].control)
            return std::nullopt;
        return parts[_index];
    }

    bool isValid() const override { return part().has_value(); }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const auto p = part();
        return p && t == QAccessible::Name ? p->name : QString();
    }
    QRect rect() const override {
        const auto p = part();
        return p ? onScreen(_view, p->rect) : QRect();
    }
    QAccessible::Role role() const override {
        const auto p = part();
        return p ? p->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto p = part();
        if (!p) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        // Three things must hold: the view has the keyboard, and the row's focused part is this
        // index; a row that reports -1 has the focus on itself, so no part matches.
        s.focused = _view->hasFocus() && rows()->focusedRowPart(row()) == _index;
        s.checkable = p->role == QAccessible::CheckBox;
        s.checked = s.checkable && p->checked;
        s.offscreen = !_view->viewport()->rect().intersects(p->rect);
        return s;
    }

    QStringList actionNames() const override {
        const auto p = part();
        if (!p)
            return {};
        return {p->role == QAccessible::CheckBox ? toggleAction() : pressAction()};
    }
    void doAction(const QString& action) override {
        const int r = row();
        // actionNames() is empty for a part that is gone or replaced by a control, so such a
        // request ends here. So does "Toggle" sent to a part that is no check box.
        if (r >= 0 && actionNames().contains(action))
            rows()->runRowPart(r, _index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int _index;
};

// One row of the list, tied to a record and not to a position. It owns the part interfaces it has
// made and is owned in turn by the list's cache.
class RowAccessible : public InRow {
public:
    RowAccessible(QAbstractItemView* view, qint64 key) : InRow(view, key) {}
    ~RowAccessible() override {
        for (QAccessible::Id id : std::as_const(_parts)) dropInterface(id);
    }

    QModelIndex index() const {
        const int r = row();
        // An invalid index stands for a vanished row or a view without a model; text(), rect() and
        // state() all test for it.
        return r >= 0 && _view->model() ? _view->model()->index(r, 0) : QModelIndex();
    }
    QList<PaintedRows::Part> parts() const {
        const int r = row();
        return r >= 0 ? rows()->rowParts(r) : QList<PaintedRows::Part>{};
    }

    bool isValid() const override { return row() >= 0; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(_view.data());
    }
    int childCount() const override { return static_cast<int>(parts().size()); }
    QAccessibleInterface* child(int i) const override {
        const QList<PaintedRows::Part> list = parts();
        if (i < 0 || i >= list.size())
            return nullptr;
        // A real control already has an interface of its own, so it is handed out as it is and
        // never stored in _parts, which would delete it with the row.
        if (list[i].control)
            return QAccessible::queryAccessibleInterface(list[i].control);
        // value() gives 0 for a part not made yet; no interface has that id, so the lookup fails
        // and a new one is made below.
        if (QAccessibleInterface* made = QAccessible::accessibleInterface(_parts.value(i)))
            return made;
        auto* made = new PartAccessible(_view, _key, i);
        // The id is kept so that the next call returns the same object; indexOfChild() compares
        // pointers and depends on that.
        _parts.insert(i, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        // child(i) makes missing parts on the way, so asking for an index can fill the cache.
        for (int i = 0; i < childCount(); ++i) {
            if (child(i) == c)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = _view->viewport()->mapFromGlobal(QPoint(x, y));
        const QList<PaintedRows::Part> list = parts();
        for (int i = 0; i < list.size(); ++i) {
            // A control's geometry is relative to its parent, while the point is in viewport
            // coordinates, so a control has to be a direct child of the viewport.
            const QRect r = list[i].control ? list[i].control->geometry() : list[i].rect;
            if (r.contains(at))
                return child(i);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int r = row();
        // Part 0 is a valid focus; -1 means the row itself, which gives null here.
        const int focused = r >= 0 ? rows()->focusedRowPart(r) : -1;
        return focused >= 0 ? child(focused) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        const QModelIndex i = index();
        if (!i.isValid())
            return {};
        if (t == QAccessible::Name) {
            // The accessible text wins; a model that leaves it empty is read by its display text.
            const QString name = i.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? i.data(Qt::DisplayRole).toString() : name;
        }
        if (t == QAccessible::Description)
            return i.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QRect rect() const override {
        const QModelIndex i = index();
        return i.isValid() ? onScreen(_view, _view->visualRect(i)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QModelIndex i = index();
        if (!i.isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.focused = _view->hasFocus() && _view->currentIndex() == i;
        s.selected = _view->selectionModel() && _view->selectionModel()->isSelected(i);
        s.checkable = i.flags().testFlag(Qt::ItemIsUserCheckable);
        s.checked = s.checkable && i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // No value leaves all three flags off, so the row is not announced as something that
        // opens. A value of false sets expandable and collapsed, true sets expandable and
        // expanded.
        if (const std::optional<bool> open = rows()->rowExpanded(row())) {
            s.expandable = true;
            s.expanded = *open;
            s.collapsed = !*open;
        }
        s.offscreen = !_view->viewport()->rect().intersects(_view->visualRect(i));
        return s;
    }

    QStringList actionNames() const override {
        const int r = row();
        return r >= 0 ? rows()->rowActions(r) + QStringList{setFocusAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        const int r = row();
        if (r < 0)
            return;
        // Sets both the keyboard focus and the current row, because state() reports a row as
        // focused when both agree.
        if (action == setFocusAction()) {
            _view->setFocus(Qt::OtherFocusReason);
            _view->setCurrentIndex(index());
            return;
        }
        // Checked against the present list, since the row's actions may have changed after the
        // client read them.
        if (rows()->rowActions(r).contains(action))
            rows()->runRowAction(r, action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Part index to registered id. Mutable because the const child() fills it on demand.
    mutable QHash<int, QAccessible::Id> _parts;
};

// Goes through the list's child() so that the client gets the cached row object, not a second one
// for the same record. With the row gone, the list itself stands in.
QAccessibleInterface* PartAccessible::parent() const {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(_view.data());
    const int r = row();
    return list && r >= 0 ? list->child(r) : list;
}

// The root of the tree for one view. It replaces the children a plain widget would show with the
// model's rows, so the viewport and scroll bars are not listed.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~ListAccessible() override {
        for (QAccessible::Id id : std::as_const(_rows)) dropInterface(id);
    }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    int childCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    QAccessibleInterface* child(int row) const override {
        if (row < 0 || row >= childCount())
            return nullptr;
        const qint64 key = rowsOf(view())->rowKey(row);
        // Looked up by key, not by row: if record 42 moves from row 0 to row 3, child(3) returns
        // the object that child(0) returned before.
        if (QAccessibleInterface* made = QAccessible::accessibleInterface(_rows.value(key)))
            return made;
        // Runs before the new row is stored, so the interface about to be returned cannot be among
        // those dropped.
        forgetGoneRows();
        auto* made = new RowAccessible(view(), key);
        _rows.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        // Searches the rows made so far; a row that was never handed out cannot be the one asked
        // about. A match whose record has left the list still gives -1, from rowOfKey().
        for (auto it = _rows.cbegin(); it != _rows.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == c)
                return rowsOf(view())->rowOfKey(it.key());
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex i = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() ? child(i.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid())
            return nullptr;
        QAccessibleInterface* row = child(current.row());
        // The deepest focused object is wanted: the part if the keyboard is on one, otherwise the
        // row.
        QAccessibleInterface* part = row ? row->focusChild() : nullptr;
        return part ? part : row;
    }

private:
    // The interfaces of records no longer in the list go once they pile up.
    void forgetGoneRows() const {
        // The slack of 32 keeps this full pass rare. With 10 rows in the model, 42 cached rows are
        // left alone and 43 start a clean-up.
        if (_rows.size() <= childCount() + 32)
            return;
        for (auto it = _rows.begin(); it != _rows.end();) {
            if (rowsOf(view())->rowOfKey(it.key()) < 0) {
                dropInterface(it.value());
                // erase() returns the next entry, so the iterator moves on in the other branch
                // alone.
                it = _rows.erase(it);
            } else {
                ++it;
            }
        }
    }

    mutable QHash<qint64, QAccessible::Id> _rows;
};

}  // namespace

qint64 recordKeyAt(const QAbstractItemModel* model, int row) {
    // A model of another type, a proxy over a record model included, gives -1 here and in
    // recordRowOf().
    auto* records = dynamic_cast<const RecordListModelBase*>(model);
    return records ? records->idAt(row) : -1;
}

int recordRowOf(const QAbstractItemModel* model, qint64 key) {
    auto* records = dynamic_cast<const RecordListModelBase*>(model);
    return records ? records->rowOfId(key) : -1;
}

QAccessibleInterface* paintedRowsAccessible(QWidget* widget) {
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    // A widget that is no item view becomes null in the cast above, and rowsOf() accepts null, so
    // one test covers both cases.
    return rowsOf(view) ? new ListAccessible(view) : nullptr;
}

void notifyRowPartFocus(QAbstractItemView* view, int row, int part) {
    // With no assistive technology running, or the keyboard elsewhere, no interfaces are built and
    // nothing is announced.
    if (!QAccessible::isActive() || !view->hasFocus())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* target = list ? list->child(row) : nullptr;
    // A part of -1 leaves the row as the target. A part index that does not exist makes the target
    // null, and no event is sent.
    if (target && part >= 0)
        target = target->child(part);
    if (!target)
        return;
    QAccessibleEvent event(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace brevola
