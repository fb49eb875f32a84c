#pragma once
// The task editor sheet: a new task or an edited one with title and description (or an AI
// prompt that writes both), favourite, repeat rule with start and end, due date, a one-off
// reminder, one attached picture and the category. Which option sections show follows the
// editor-form customisation (watched). Saving a new task closes the sheet first and goes on
// without it (store, repeat reminder, one-off reminder, review count); saving an edit arms
// the chosen reminder, writes the record, re-arms its repeat reminder and then closes. The
// route ends with the saved task's key; dismissing it ends with none.

#include "base/date_time.h"
#include "models/categories_model.h"
#include "models/task_model.h"
#include "views/task_screen/task_sheet_values.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace brevola {

class AppScope;
class TasksBottomSheetContainer;
class TextController;
struct ThemeTokens;

class TaskEditorSheet : public QWidget {
    Q_OBJECT
public:
    struct Options {
        AppScope* scope = nullptr;
        std::optional<TaskModel> task;  // none: a new task
        std::optional<QString> initialCategory;
        std::optional<DateTime> initialDate;  // new tasks only
    };

    explicit TaskEditorSheet(Options options, QWidget* parent = nullptr);
    ~TaskEditorSheet() override;

    // Opens the sheet as a bottom-sheet route over the navigator of context; the value it
    // closed with (the saved task's key), none when it was dismissed.
    static QCoro::Task<std::optional<QVariant>> show(QPointer<QWidget> context, Options options);

    const TaskSheetValues& values() const { return _values; }
    TextController* titleController() const { return _title; }
    TextController* descriptionController() const { return _description; }
    TextController* promptController() const { return _prompt; }
    TasksBottomSheetContainer* container() const { return _container; }

    // What the save button and Enter do.
    void save();
    void onGeneratePressed(const AiResult& result);
    // The gallery chip and the close icon of the attachment.
    void attachImage();
    void clearImage();

    // The message shown when the chosen file is not a picture that can be read.
    static QString unreadablePictureMessage();

private:
    void buildTop();
    void rebuild();
    QWidget* optionRow(const ThemeTokens& t);
    QWidget* attachmentRow(const ThemeTokens& t);
    QWidget* categoryRow(const ThemeTokens& t);
    void setAiMode(bool on);
    void chooseCategory(const QString& key);
    void applyCategoryDefaults();
    void closeWith(std::optional<QVariant> value);

    QCoro::Task<void> askReminderFor(DateTime day);
    QCoro::Task<void> attachImageTask();
    QCoro::Task<void> clearImageTask();
    QCoro::Task<void> saveEdited(TaskModel edited, std::optional<DateTime> reminderAt, QString body,
                                 bool repeatChanged);

    QPointer<AppScope> _scope;
    std::optional<TaskModel> _task;
    QList<CategoriesModel> _categories;
    TaskSheetValues _values;
    TextController* _title = nullptr;
    TextController* _description = nullptr;
    TextController* _prompt = nullptr;
    TasksBottomSheetContainer* _container = nullptr;
    QWidget* _manual = nullptr;  // title, description, AI banner
    QWidget* _ai = nullptr;      // manual-entry chip, AI prompt
    QWidget* _options = nullptr;
    QWidget* _attachments = nullptr;
    QWidget* _category = nullptr;
    bool _saving = false;
};

}  // namespace brevola
