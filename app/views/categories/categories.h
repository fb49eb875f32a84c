#pragma once
// The list of the user's categories under a section title, in the notifier's order: each row
// a 40 by 40 box with the category's icon, the name and a menu button (Update, Delete). A
// click on a row (Enter or Space) pushes the category's page; the menu button (Right then
// Enter, or the menu key, on the row) opens the row's menu. A long press lifts a row and the
// drop reorders (Ctrl/Alt+Up and Down too); no categories: the pencil empty state. The list
// asks the notifier to load once when it is made and follows each change.

#include "models/categories_model.h"

#include <QAbstractListModel>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QStackedWidget;

namespace brevola {

class AppReorderableListView;
class AppScope;
class MainBodyTitle;
class PencilEmptyState;

// The rows, told apart by categoryRowKey: a new list with the same keys in the same order
// only changes rows; any other is a reset (the list is short), and the view keeps the
// current row by its key.
class CategoryRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCategories(const QList<CategoriesModel>& categories);
    const QList<CategoriesModel>& categories() const { return _rows; }
    const CategoriesModel& categoryAt(int row) const { return _rows.at(row); }
    QString keyAt(int row) const { return _keys.value(row); }
    int rowOfKey(const QString& key) const { return static_cast<int>(_keys.indexOf(key)); }
    // The row whose menu button has the keyboard (-1: none); its name says so.
    void setMenuFocusRow(int row);
    int menuFocusRow() const { return _menuFocus; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<CategoriesModel> _rows;
    QStringList _keys;
    int _menuFocus = -1;
};

class Categories : public QWidget {
    Q_OBJECT
public:
    Categories(AppScope* scope, std::function<QString()> title, QWidget* parent = nullptr);

    AppReorderableListView* listView() const { return _list; }
    CategoryRowsModel* rowsModel() const { return _model; }
    PencilEmptyState* emptyState() const { return _empty; }
    bool showsEmptyState() const;
    // The row's page, its menu (at the menu button), and what the menu's entries do.
    void openRow(int row);
    QMenu* openMenu(int row);
    void editRow(int row);
    void deleteRow(int row);
    void reorder(int from, int to);
    void scrollToTop();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void retranslate();
    void applyTheme();

    AppScope* _scope;
    std::function<QString()> _title;
    MainBodyTitle* _heading;
    CategoryRowsModel* _model;
    QStackedWidget* _body;
    AppReorderableListView* _list;
    PencilEmptyState* _empty = nullptr;
    std::optional<QPoint> _pressAt;
};

}  // namespace brevola
