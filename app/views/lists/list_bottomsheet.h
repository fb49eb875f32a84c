#pragma once
// The sheet that creates a list or edits one (`ListBottomsheet`): the title (or the AI
// prompt that drafts a title and items), pending items for a new list, the reminder, the
// favourite flag and the category. Which parts show follows the list form's customisation.

#include "models/categories_model.h"
#include "models/list_item_model.h"
#include "models/list_model.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace brevola {

class AppScope;
class TasksBottomSheetContainer;
class TextController;

class ListBottomsheet : public QWidget {
    Q_OBJECT
public:
    struct Options {
        AppScope* scope = nullptr;
        std::optional<ListModel> list;  // none: a new list
        std::optional<QString> initialCategory;
    };

    explicit ListBottomsheet(Options options, QWidget* parent = nullptr);

    // Opens the sheet over the context's navigator with the scope of the app.
    static void show(QWidget* context, std::optional<ListModel> list = std::nullopt,
                     std::optional<QString> initialCategory = std::nullopt);
    // The same, awaited: the saved list's key, or none.
    static QCoro::Task<std::optional<QVariant>> showAndWait(QPointer<QWidget> context,
                                                            Options options);

    int favorite() const { return _favorite; }
    int reminderOn() const { return _reminderOn; }
    const std::optional<DateTime>& defaultReminderTime() const { return _defaultReminderTime; }
    const std::optional<QString>& category() const { return _category; }
    const QList<ListItemModel>& pendingItems() const { return _pendingItems; }
    bool addItemsOn() const { return _addItemsOn; }
    bool aiMode() const { return _aiMode; }
    TextController* titleController() const { return _titleController; }
    TextController* itemController() const { return _itemController; }
    TextController* aiController() const { return _aiController; }

    // What the AI prompt hands over: {"title", "content"} with the items joined by commas.
    void onAiGenerated(const QMap<QString, QString>& result);
    void save();
    // Enter outside the AI prompt: a typed pending item, else the save.
    void onEnter();
    void addPendingItem();
    void setAiMode(bool on);

private:
    void rebuild();
    void rebuildPending();
    void chooseCategory(const QString& key);
    void _applyCategoryDefaults();
    bool exists(const std::optional<QString>& key) const;
    bool visible(int key) const;

    AppScope* _scope;
    std::optional<ListModel> _list;
    std::optional<QString> _category;
    QList<CategoriesModel> _categories;
    TextController* _titleController;
    TextController* _itemController;
    TextController* _aiController;
    int _favorite = 0;
    int _reminderOn = 0;
    std::optional<DateTime> _defaultReminderTime;
    bool _userPickedTime = false;
    std::optional<DateTime> _pickedTime;
    bool _addItemsOn = false;
    bool _aiMode = false;
    QList<ListItemModel> _pendingItems;
    bool _closing = false;

    TasksBottomSheetContainer* _container = nullptr;
    QWidget* _manual = nullptr;
    QWidget* _ai = nullptr;
    QWidget* _pendingArea = nullptr;
    QWidget* _pendingRows = nullptr;
    QLineEdit* _pendingField = nullptr;
    QToolButton* _pendingPlus = nullptr;
    QWidget* _banner = nullptr;
    QWidget* _body = nullptr;
};

}  // namespace brevola
