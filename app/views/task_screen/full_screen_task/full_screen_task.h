#pragma once
// The full page of one task. It keeps a working copy of the record: the title and the
// description live in their fields until Save; every other change (formatting, plan,
// picture, reminder, steps) is written at once through the notifiers, and the copy becomes
// what was written. Ticking a day of a repeating task writes its per-day row directly.

#include "base/date_time.h"
#include "models/task_model.h"
#include "models/task_stats_model.h"
#include "models/task_step_model.h"
#include "shell/page.h"
#include "shell/window_leaving.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QUrl>

#include <optional>

class QLineEdit;
class QScrollArea;
class QTextEdit;

namespace brevola {

class AppScope;
class HowToAchieveSection;
class TaskPictureCard;
class TaskScreenAppBar;
class TaskStatsBox;
class TaskStepsSection;
class TaskToolBar;

class FullScreenTask : public Page, public LeavesWithWindow {
    Q_OBJECT
public:
    static constexpr int kMaxBodyWidth = 550;
    static constexpr int kPictureWidth = 1080;

    // scope: none takes AppScope::current().
    FullScreenTask(AppScope* scope, TaskModel task, QWidget* parent = nullptr);
    ~FullScreenTask() override;

    // ---- state
    const TaskModel& task() const { return _task; }
    const TaskModel& openedWith() const { return _opened; }
    QLineEdit* titleField() const { return _title; }
    QTextEdit* descriptionField() const { return _description; }
    QString descriptionText() const;
    void setDescriptionText(const QString& text);
    QString selectedText() const { return _selected; }
    double textSize() const { return _textSize; }
    bool centred() const;
    std::optional<int> reminderId() const { return _reminderId; }
    const QList<TaskStatsModel>& stats() const { return _stats; }
    const QImage& shownPicture() const { return _picture; }
    // The steps of the task as the list shows them.
    QList<TaskStepModel> taskSteps() const;

    // ---- parts
    TaskScreenAppBar* appBar() const { return _appBar; }
    TaskStepsSection* stepsSection() const { return _steps; }
    TaskPictureCard* pictureCard() const { return _pictureCard; }
    HowToAchieveSection* howToSection() const { return _howTo; }
    TaskStatsBox* statsBox() const { return _statsBox; }
    TaskToolBar* toolBar() const { return _toolBar; }

    // ---- opening
    QCoro::Task<void> load();
    QCoro::Task<void> loadTaskStats();
    QCoro::Task<void> getNotificationId();
    void loadTextStyles();
    void getImage();

    // ---- saving and leaving
    QCoro::Task<void> updateFunction(TaskModel task);
    // The guard of every back request (the back arrow, Escape).
    void onPopInvoked(bool didPop);
    // The window closing asks as Back does, and writes the changes when told to save.
    QCoro::Task<void> leaveWithWindow() override;

    // ---- tools
    void bold();
    void underline();
    void textAlign();
    void cycleTextSize();
    QCoro::Task<void> setReminder();

    // ---- plan
    QCoro::Task<void> setHowToAchieve(std::optional<QString> text);
    QCoro::Task<void> askHowToAchieve();
    QCoro::Task<void> addHowToAchieveAsSteps();

    // ---- steps
    void onCreateNewTextFieldSubmitted(QString text);
    QCoro::Task<void> onEditTextFieldSubmitted(QString text, TaskStepModel step);
    QCoro::Task<void> onSavedTaskStepEdit(std::optional<QString> text, TaskStepModel step);

    // ---- per-day completion
    QCoro::Task<void> toggleDay(DateTime day, bool done);

    // ---- picture, drawing, import, export, sharing
    QCoro::Task<void> pickImage();
    QCoro::Task<void> drawNote();
    QCoro::Task<void> deleteImage();
    QCoro::Task<void> imageToText();
    QCoro::Task<void> pdfToText();
    QCoro::Task<void> exportPdf();
    QCoro::Task<void> shareLink();
    // The page as a picture in the share preview.
    QCoro::Task<void> shareScreenshot();

    // ---- app bar
    void onSpeech(const QString& words);
    QCoro::Task<void> aiTask();
    void googleSearch(const QString& text);
    void phoneCall(qint64 number);
    // The address of a web search's results page; the words follow it percent-encoded.
    static QString webSearchUrl();
    // The results page for the selected text, taken whole as the query's value.
    static QUrl webSearchAddress(const QString& text);

    void applyTheme(const ThemeTokens& tokens) override;
    void retranslate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void refresh();
    void refreshLook();
    void refreshStats();
    void setShownPicture(QImage picture);
    void titleControllerListener();
    void textControllerListener();
    void startSave();
    void popSelf();
    static QCoro::Task<void> leaveAsking(QPointer<FullScreenTask> page, QPointer<AppScope> scope,
                                         TaskModel edited);
    // The question of leaving with unsaved changes: true to save them.
    static QCoro::Task<bool> askToSave(QPointer<FullScreenTask> page);
    QCoro::Task<void> scheduleReminder(DateTime when);
    QCoro::Task<void> removeReminder();
    QCoro::Task<void> saveForm();
    // Adds the task (no id yet) or updates it and takes it as the working copy; false when the
    // page went meanwhile (or has no scope).
    QCoro::Task<bool> storeTask(TaskModel copy);
    void clearImageCache();

    AppScope* _scope;
    TaskModel _opened;
    TaskModel _task;
    QString _selected;
    double _textSize = 14;
    QImage _picture;
    std::optional<int> _reminderId;
    QList<TaskStatsModel> _stats;
    bool _leaving = false;

    TaskScreenAppBar* _appBar = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QLineEdit* _title = nullptr;
    QTextEdit* _description = nullptr;
    TaskStepsSection* _steps = nullptr;
    TaskPictureCard* _pictureCard = nullptr;
    HowToAchieveSection* _howTo = nullptr;
    TaskStatsBox* _statsBox = nullptr;
    TaskToolBar* _toolBar = nullptr;
};

}  // namespace brevola
