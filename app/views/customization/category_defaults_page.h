#pragma once
// The per-category defaults: the list of all categories with the defaults each holds (as
// chips), and the editor page of one category's defaults. The list page follows the
// categories and the defaults notifiers; the editor keeps working values and stores them
// through the defaults notifier only on Save.

#include "models/categories_model.h"
#include "models/category_defaults_model.h"
#include "shell/page.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace brevola {

class AppScope;
class AppSwitch;
class CustomizationAppBar;
class EmptyState;

// One row of the list: a category and its defaults (none when it has none).
struct CategoryDefaultsRow {
    std::optional<qint64> id;  // the category's local id: the row's identity
    CategoriesModel category;
    std::optional<CategoryDefaultsModel> defaults;
    friend bool operator==(const CategoryDefaultsRow&, const CategoryDefaultsRow&) = default;
};

using CategoryDefaultsRowsModel = RecordListModel<CategoryDefaultsRow>;

// Paints a row: icon box, name over its chips (or "No defaults set"), chevron; a row with
// chips has a stronger border and a shade.
class CategoryDefaultsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class CategoryDefaultsList : public QListView {
    Q_OBJECT
public:
    explicit CategoryDefaultsList(QWidget* parent = nullptr);
    // Lays the rows out again (their heights follow the width and the theme).
    void relayout() { scheduleDelayedItemsLayout(); }
    void setSideMargins(int side, int bottom) { setViewportMargins(side, 0, side, bottom); }

Q_SIGNALS:
    void opened(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class CategoryDefaultsPage : public Page {
    Q_OBJECT
public:
    explicit CategoryDefaultsPage(AppScope* scope, QWidget* parent = nullptr);

    // Pushes the page while the context is still shown; completes when it is closed.
    static QCoro::Task<void> show(QPointer<QWidget> context);

    AppScope* scope() const;
    CategoryDefaultsList* listView() const { return _list; }
    CategoryDefaultsRowsModel* rowsModel() const { return _model; }
    EmptyState* emptyState() const { return _empty; }
    QLabel* hint() const { return _hint; }
    bool showsEmptyState() const;
    // Opens the editor of a row (nothing for a category without a key).
    void openRow(int row);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

private:
    void refresh();

    QPointer<AppScope> _scope;
    CustomizationAppBar* _bar;
    EmptyState* _empty;
    QWidget* _hintHolder = nullptr;
    QWidget* _hintBox;
    QLabel* _hintIcon;
    QLabel* _hint;
    CategoryDefaultsList* _list;
    CategoryDefaultsRowsModel* _model;
};

class CategoryDefaultsEditor : public Page {
    Q_OBJECT
public:
    CategoryDefaultsEditor(AppScope* scope, CategoriesModel category, QWidget* parent = nullptr);

    AppScope* scope() const;
    const CategoriesModel& category() const { return _category; }
    // The working values, as Save would store them.
    CategoryDefaultsModel working() const;

    QComboBox* reminderBox() const { return _reminder; }
    QComboBox* priorityBox() const { return _priority; }
    AppSwitch* notificationsSwitch() const { return _notifications; }
    QComboBox* repeatBox() const { return _repeat; }
    QPushButton* saveButton() const { return _save; }

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

private:
    void fillChoices();

    QPointer<AppScope> _scope;
    CategoriesModel _category;
    std::optional<int> _reminderMinutes;
    std::optional<int> _priorityValue;
    std::optional<bool> _notificationsOn;
    std::optional<QString> _repeatText;
    CustomizationAppBar* _bar;
    QPushButton* _save;
    QList<QLabel*> _labels;
    QComboBox* _reminder;
    QComboBox* _priority;
    AppSwitch* _notifications;
    QComboBox* _repeat;
};

// Stores the editor's working values and closes it (nothing for a category without a key).
QCoro::Task<void> saveCategoryDefaults(QPointer<CategoryDefaultsEditor> editor);

}  // namespace brevola
