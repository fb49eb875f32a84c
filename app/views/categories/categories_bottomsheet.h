#pragma once
// The category editor sheet: a new category, or an edited one's name and icon. A drag handle,
// the heading ("Update" or "Add new category"), the icon button (48 by 48, the chosen
// activity icon) with the name field beside it, and the save button. The icon button opens
// and closes the icon menu (230 wide, every activity icon in its order in a 36 by 36 box,
// the chosen one marked); choosing one closes it. Enter in the name field or the button
// saves: the sheet closes first, then an edit is written (an empty name too) and counted for
// the review prompt; a new category is stored only when its name is not empty.

#include "models/categories_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

namespace brevola {

class AppScope;
class CButton;
class TasksBottomSheetContainer;

class CategoriesBottomsheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet as a bottom-sheet route over the navigator of context (create without
    // a category, edit with one). The scope is AppScope::current().
    static void show(QWidget* context, std::optional<CategoriesModel> category = std::nullopt);
    // The same, awaited: completes when the sheet has closed.
    static QCoro::Task<std::optional<QVariant>> showAndWait(
        QPointer<QWidget> context, std::optional<CategoriesModel> category);

    CategoriesBottomsheet(AppScope* scope, std::optional<CategoriesModel> category,
                          QWidget* parent = nullptr);

    QString chosenIcon() const { return _iconKey; }
    QLineEdit* nameField() const { return _name; }
    QToolButton* iconButton() const { return _iconButton; }
    QListView* iconMenu() const { return _menu; }
    CButton* saveButton() const { return _save; }
    bool iconMenuOpen() const;

    void toggleIconMenu();
    void chooseIcon(const QString& key);
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyTheme();
    void retranslate();
    void relayout();

    QPointer<AppScope> _scope;
    std::optional<CategoriesModel> _category;
    QString _iconKey;
    bool _saved = false;
    bool _focusedOnce = false;
    TasksBottomSheetContainer* _container = nullptr;
    QLabel* _heading = nullptr;
    QToolButton* _iconButton = nullptr;
    QWidget* _nameFrame = nullptr;
    QLineEdit* _name = nullptr;
    QListView* _menu = nullptr;
    CButton* _save = nullptr;
};

}  // namespace brevola
