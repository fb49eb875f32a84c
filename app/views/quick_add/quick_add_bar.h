#pragma once
// The one-line add-task bar under the tasks list: type a title and press Enter or the add
// button, again and again. While the field has the focus (or a picker is open, or text is
// typed) chips above it choose the due day (today, tomorrow, a picked date) and the
// category (the one picked, else the default category). The task takes the category's
// favourite and repeat defaults, and one due today its default reminder; a burst of adds
// counts as one save for the review prompts when the field loses the focus. The day and category
// stay for the next task and reset when the field loses the focus while empty.

#include "base/date_time.h"
#include "models/category_defaults_model.h"
#include "models/task_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <QDate>
#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace brevola {

class AppScope;
class OptionChip;
struct CategoriesModel;

class QuickAddBar : public QWidget {
    Q_OBJECT
public:
    explicit QuickAddBar(AppScope* scope, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QToolButton* addButton() const { return _add; }
    QWidget* optionsRow() const { return _options; }
    QDate chosenDate() const { return _date; }
    // The category of the next task; none for no category.
    std::optional<QString> currentCategoryId() const;
    void setDate(QDate date);
    void pickCategory(std::optional<QString> key);  // as a choice of the sheet
    void addTask();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildOptions();
    void updateAddButton();
    void onFocusChanged();
    void openDatePicker();
    void openCategorySheet();
    void applyTheme();
    // Adds the task; one due today gets its category's default reminder. Counted once stored.
    static QCoro::Task<void> add(QPointer<QuickAddBar> bar, AppScope* scope, TaskModel task,
                                 std::optional<CategoryDefaultsModel> defaults, bool dueToday);

    AppScope* _scope;
    QWidget* _options;
    OptionChip* _todayChip;
    OptionChip* _tomorrowChip;
    OptionChip* _dateChip;
    OptionChip* _categoryChip;
    QLineEdit* _field;
    QToolButton* _add;
    QDate _date;
    bool _categoryPicked = false;
    std::optional<QString> _pickedKey;
    bool _pickerOpen = false;
    int _added = 0;
};

}  // namespace brevola
