#pragma once
// The drawer's shortcuts to the categories: two columns of cells 42 high (the category's icon
// and name on the primary colour at 10 %), in the categories notifier's order, in a box 150
// high under a fade; "You don't have any Categories." when there are none. A cell opens the
// category's page (click, Enter or Space).

#include "models/categories_model.h"
#include "view_models/record_list_model.h"

#include <QListView>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace brevola {

class AppScope;

class DrawerCategoryGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 150;
    static constexpr int kRowHeight = 42;

    explicit DrawerCategoryGrid(AppScope* scope, QWidget* parent = nullptr);

    QListView* view() const { return _view; }
    QLabel* emptyText() const { return _empty; }
    void open(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    AppScope* _scope;
    RecordListModel<CategoriesModel>* _model;
    QStackedWidget* _stack;
    QListView* _view;
    QLabel* _empty;
    QWidget* _fade = nullptr;
};

}  // namespace brevola
