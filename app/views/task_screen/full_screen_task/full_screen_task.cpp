/*
 * Builds the page of one task and keeps its widgets in step with the working copy in _task. The
 * constructor lays out the widgets, fills the fields, connects their signals and starts the reads
 * that finish later: tasks and steps, the reminder and the per-day rows. Callbacks from the app
 * bar, the sections and the tool row lead into the page's methods, which change _task or the
 * notifiers. Results come back to the screen through refresh(), which redraws the steps, the plan,
 * the look and the stats from the current state. Anything that waits must check that the page or
 * the scope still exists before touching it again.
 */
#include "views/task_screen/full_screen_task/full_screen_task.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/analytics/analytics_service.h"
#include "services/database/task_stats_database.h"
#include "services/images/image_decoding.h"
#include "services/images/image_storage.h"
#include "services/notifications_service.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/task_screen/full_screen_task/how_to_achieve_section.h"
#include "views/task_screen/full_screen_task/image_full_screen.h"
#include "views/task_screen/full_screen_task/task_picture_card.h"
#include "views/task_screen/full_screen_task/task_screen_app_bar.h"
#include "views/task_screen/full_screen_task/task_stats_box.h"
#include "views/task_screen/full_screen_task/task_steps_section.h"
#include "views/task_screen/full_screen_task/task_tool_bar.h"
#include "widgets/keyboard_inset_padding.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextEdit>

namespace brevola {

namespace {
// Both limits shape the height of the description in refreshLook(): the first is a floor in
// pixels, the second a cap counted in lines of the current font.
constexpr int kDescriptionMinHeight = 200;
constexpr int kDescriptionMaxLines = 8;
}  // namespace

// The header declares _opened before _task, so the copy is taken before the argument is moved
// from; swapping those members would leave _opened with a moved-from record.
FullScreenTask::FullScreenTask(AppScope* scope, TaskModel task, QWidget* parent)
    : Page(parent),
      _scope(scope ? scope : AppScope::current()),
      _opened(task),
      _task(std::move(task)) {
    setObjectName(QStringLiteral("fullScreenTask"));
    setAutoFillBackground(true);
    // The text size is a preference and not a field of the task, so it carries over from one
    // task's page to the next. Without a scope it is 14.
    _textSize = _scope ? _scope->prefs().taskTextSize() : 14;
    buildLayout();

    // Opening, in the order the page promises.
    async::fireAndForget(AnalyticsService::logScreen(Screens::tasks_fullscreen),
                         QStringLiteral("task page screen"));
    // The wait is tied to the page. The constructor goes on at once, so the fields below show the
    // record that was passed in, not one read here.
    runWhileAlive(this, load(), QStringLiteral("task page load"));
    // The fields are filled before their signals are connected, so filling them does not run the
    // selection listeners.
    _title->setText(_task.title);
    _description->setPlainText(_task.text);
    getImage();
    loadTextStyles();
    // Text changes are listened to as well as selection changes, so that typing over a selection
    // also renews what the app bar holds.
    connect(_title, &QLineEdit::textChanged, this, [this] { titleControllerListener(); });
    connect(_title, &QLineEdit::selectionChanged, this, [this] { titleControllerListener(); });
    connect(_description, &QTextEdit::textChanged, this, [this] { textControllerListener(); });
    connect(_description, &QTextEdit::selectionChanged, this, [this] { textControllerListener(); });
    runWhileAlive(this, getNotificationId(), QStringLiteral("task page reminder"));
    runWhileAlive(this, loadTaskStats(), QStringLiteral("task page stats"));
    // Step edits reach the screen this way: the handlers only write to the notifier, and its
    // change signal redraws the list. With the page as context object, the connection ends when
    // the page does.
    if (_scope)
        connect(&_scope->steps(), &Notifier::changed, this, [this] { refresh(); });
    retranslate();
    refresh();
}

FullScreenTask::~FullScreenTask() = default;

// Creates the widgets and wires their callbacks but puts no task data in them; that is left to the
// constructor and refresh(). It has to run first, since those use the widget pointers without
// testing them.
void FullScreenTask::buildLayout() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Back passes false because nothing has been popped yet, which lets the guard in
    // onPopInvoked() decide.
    _appBar = new TaskScreenAppBar(
        {.onBack = [this] { onPopInvoked(false); },
         .onSpeech = [this](const QString& words) { onSpeech(words); },
         .onAi = [this] { runWhileAlive(this, aiTask(), QStringLiteral("task page AI")); },
         .onSave = [this] { startSave(); },
         .onCall = [this](qint64 number) { phoneCall(number); },
         .onSearch =
             [this](const QString& text) {
                 googleSearch(text);
             }},
        this);

    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    auto* centre = new QVBoxLayout(holder);
    // The app bar scrolls away with the page: it heads the scrolling body.
    centre->addWidget(_appBar);
    _body = new QWidget(holder);
    _body->setObjectName(QStringLiteral("taskPageBody"));
    // The body takes the width first, up to this maximum, and the stretches on both sides share
    // the rest, which keeps it in the middle of a wide window.
    _body->setMaximumWidth(kMaxBodyWidth);
    _body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(_body, 1);
    row->addStretch();
    centre->addLayout(row);
    centre->addStretch();
    _scroll->setWidget(holder);
    column->addWidget(_scroll, 1);

    auto* form = new QVBoxLayout(_body);
    _title = new QLineEdit(_body);
    _title->setFrame(false);
    _description = new QTextEdit(_body);
    // Bold, underline and alignment belong to the whole description and are stored as task fields,
    // so pasted formatting is not taken in.
    _description->setAcceptRichText(false);
    _description->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next field instead of putting a tab character in the text.
    _description->setTabChangesFocus(true);
    _steps = new TaskStepsSection(
        {.onComplete =
             [this](TaskStepModel step) {
                 if (_scope)
                     runWhileAlive(this, _scope->steps().completeTaskStep(std::move(step)));
             },
         .onReorder =
             [this](int from, int to) {
                 // Both indexes count positions in the list before the move, with `to` naming the
                 // gap to drop into. Taking the step out shifts later gaps down by one: in A B C
                 // D, moving 0 to 3 leaves B C D and inserts at 2, giving B C A D. Moving 3 to 1
                 // needs no shift and gives A D B C.
                 QList<TaskStepModel> list = taskSteps();
                 if (from < 0 || from >= list.size() || !_scope || !_task.id)
                     return;
                 const TaskStepModel moved = list.takeAt(from);
                 list.insert(from < to ? to - 1 : to, moved);
                 runWhileAlive(this, _scope->steps().reorderSteps(list, *_task.id));
             },
         .onSubmit =
             [this](QString text, TaskStepModel step) {
                 runWhileAlive(this, onEditTextFieldSubmitted(std::move(text), std::move(step)));
             },
         .onAdd =
             [this](QString text) {
                 onCreateNewTextFieldSubmitted(std::move(text));
             }},
        _body);
    _pictureCard = new TaskPictureCard(_body);
    // The viewer gets the picture already decoded for the card, so it is bounded by the same size.
    _pictureCard->onOpen = [this] {
        if (Navigator* nav = navigator())
            nav->open(new ImageFullScreen(_picture));
    };
    _pictureCard->onRemove = [this] {
        runWhileAlive(this, deleteImage(), QStringLiteral("task picture"));
    };
    _howTo = new HowToAchieveSection(
        {.onAsk = [this] { runWhileAlive(this, askHowToAchieve(), QStringLiteral("task plan")); },
         .onRegenerate =
             [this] { runWhileAlive(this, askHowToAchieve(), QStringLiteral("task plan")); },
         .onClear =
             [this] {
                 // Passing no text is how the plan is cleared; the title and description in the
                 // fields are stored along with it.
                 runWhileAlive(this, setHowToAchieve(std::nullopt), QStringLiteral("task plan"));
             },
         .onAddAsSteps =
             [this] {
                 runWhileAlive(this, addHowToAchieveAsSteps(), QStringLiteral("task plan"));
             }},
        _body);
    // The callback returns the coroutine itself, so the box can wait until the day is written and
    // the rows are read again.
    _statsBox =
        new TaskStatsBox([this](DateTime day, bool done) { return toggleDay(day, done); }, _body);
    for (QWidget* w : std::initializer_list<QWidget*>{_title, _description, _steps, _pictureCard,
                                                      _howTo, _statsBox})
        form->addWidget(w);

    _toolBar = new TaskToolBar(
        {.bold = [this] { bold(); },
         .underline = [this] { underline(); },
         .align = [this] { textAlign(); },
         .textSize = [this] { cycleTextSize(); },
         .scanText = [this] { runWhileAlive(this, imageToText(), QStringLiteral("scan text")); },
         .importPdf = [this] { runWhileAlive(this, pdfToText(), QStringLiteral("import pdf")); },
         .gallery = [this] { runWhileAlive(this, pickImage(), QStringLiteral("task picture")); },
         .draw = [this] { runWhileAlive(this, drawNote(), QStringLiteral("task drawing")); },
         .shareLink = [this] { runWhileAlive(this, shareLink(), QStringLiteral("share link")); },
         .shareStory =
             [this] { runWhileAlive(this, shareScreenshot(), QStringLiteral("share picture")); },
         .exportPdf = [this] { runWhileAlive(this, exportPdf(), QStringLiteral("export pdf")); },
         .reminder =
             [this] {
                 runWhileAlive(this, setReminder(), QStringLiteral("task reminder"));
             }});
    // The tool row stays above an on-screen keyboard.
    column->addWidget(new KeyboardInsetPadding(_toolBar, std::nullopt, QEasingCurve::Linear, this));
}

QString FullScreenTask::descriptionText() const {
    return _description->toPlainText();
}

void FullScreenTask::setDescriptionText(const QString& text) {
    _description->setPlainText(text);
}

// Only 1 means centred; a missing index or another value means left. Bold and underline are read
// from their indexes in the same way.
bool FullScreenTask::centred() const {
    return _task.alignIndex.value_or(0) == 1;
}

// The notifier's state is filtered by task id, then put in display order. A task not stored yet
// has no id and so no steps. The reorder callback depends on this being the same order as the list
// on screen.
QList<TaskStepModel> FullScreenTask::taskSteps() const {
    if (!_scope || !_task.id)
        return {};
    QList<TaskStepModel> mine;
    for (const TaskStepModel& step : _scope->steps().state()) {
        if (step.taskID == _task.id)
            mine << step;
    }
    return TaskStepsSection::ordered(std::move(mine));
}

// ---- opening

QCoro::Task<void> FullScreenTask::load() {
    if (!_scope)
        co_return;
    // The coroutine keeps its own guarded pointer to the scope, which may go while the tasks load.
    // After the first wait it uses only this local and no page member.
    QPointer<AppScope> scope = _scope;
    auto tasks = scope->tasks().loadTasks();
    co_await std::move(tasks);
    if (!scope)
        co_return;
    auto steps = scope->steps().loadSteps();
    co_await std::move(steps);
}

QCoro::Task<void> FullScreenTask::loadTaskStats() {
    QPointer<FullScreenTask> self(this);
    // The rows read replace the whole list, so calling this again after a write, as toggleDay()
    // does, cannot leave duplicates behind.
    auto reading = TaskStatsDatabase::getTaskStats(_task);
    QList<TaskStatsModel> rows = co_await std::move(reading);
    if (!self)
        co_return;
    _stats = std::move(rows);
    refreshStats();
}

QCoro::Task<void> FullScreenTask::getNotificationId() {
    QPointer<FullScreenTask> self(this);
    // The key is copied because the clean-up below may go on after the page has gone; only the
    // last part needs the page.
    const QString key = _task.firestoreID;
    NotificationsService& service = NotificationsService::instance();
    std::optional<int> id = service.storedReminderId(key);
    // A stored id can outlive its notification. If, say, id 7 is stored but no longer pending, it
    // is forgotten and the bell shows no reminder. An id of 0 skips this check and is kept, but
    // refreshLook() and setReminder() treat it as none.
    if (id && *id != 0) {
        auto asking = service.isPending(*id);
        const bool pending = co_await std::move(asking);
        if (!pending) {
            auto forgetting = service.forgetReminderId(key);
            co_await std::move(forgetting);
            id.reset();
        }
    }
    if (!self)
        co_return;
    _reminderId = id;
    refresh();
}

void FullScreenTask::loadTextStyles() {
    refreshLook();
}

// There are three outcomes: no file hides the card, a decoded file shows it, and a file that fails
// to decode leaves the card visible with an empty picture.
void FullScreenTask::getImage() {
    const std::optional<QString> file = ImageStorage::file(_task.imagePath.value_or(QString()));
    if (!file) {
        setShownPicture(QImage());
        return;
    }
    try {
        // The box is 1080 wide and 1 << 15 = 32768 high, so for ordinary proportions the width is
        // the side that limits.
        setShownPicture(imageDecoding::decodeFitting(*file, QSize(kPictureWidth, 1 << 15)));
    } catch (const std::exception&) {
        // A picture that cannot be decoded shows the card's placeholder.
        _picture = QImage();
        // setShownPicture() is not used here because it hides the card for a null picture, and
        // this case has to keep it visible.
        _pictureCard->setPicture(QImage());
        _pictureCard->setVisible(true);
    }
}

void FullScreenTask::setShownPicture(QImage picture) {
    _picture = std::move(picture);
    _pictureCard->setPicture(_picture);
    _pictureCard->setVisible(!_picture.isNull());
}

// ---- look

void FullScreenTask::refreshLook() {
    // Applies the formatting fields of _task to the description and the tool row. It reads state
    // and writes nothing back, so it can be called after any change.
    const ThemeTokens t = Themes::tokens();
    QFont font = t.text(_textSize, _task.boldIndex.value_or(0) == 1 ? 700 : 400);
    font.setUnderline(_task.underlineIndex.value_or(0) == 1);
    _description->setFont(font);
    _description->document()->setDefaultFont(font);
    QTextOption option = _description->document()->defaultTextOption();
    option.setAlignment(centred() ? Qt::AlignHCenter : Qt::AlignLeft);
    _description->document()->setDefaultTextOption(option);
    // Existing blocks keep their own format: give them the alignment too.
    QTextCursor all(_description->document());
    all.select(QTextCursor::Document);
    // Only the alignment is set on this format, so merging it leaves the other block properties
    // alone.
    QTextBlockFormat block;
    block.setAlignment(option.alignment());
    all.mergeBlockFormat(block);
    const int line = QFontMetrics(font).lineSpacing();
    // The maximum never falls below the minimum. With a line spacing of 20, eight lines plus 12
    // make 172, so both limits are 200; with 30 they make 252, and the field may grow from 200 to
    // 252 before it scrolls.
    _description->setMinimumHeight(std::max(kDescriptionMinHeight, line));
    _description->setMaximumHeight(
        std::max(kDescriptionMinHeight, line * kDescriptionMaxLines + 12));
    _toolBar->setLook(_task.boldIndex.value_or(0) == 1, _task.underlineIndex.value_or(0) == 1,
                      centred(), _reminderId.has_value() && *_reminderId != 0);
}

void FullScreenTask::refreshStats() {
    if (!_scope)
        return;
    // The box gets a full snapshot each time, including the record as it was when the page opened,
    // so no field needs updating on its own.
    _statsBox->show({.task = _task,
                     .openedWith = _opened,
                     .stats = _stats,
                     .steps = taskSteps(),
                     .reminderId = _reminderId});
}

// The title and description fields are left out on purpose of this redraw: their text may be
// unsaved, and setting it again from _task would lose what was typed.
void FullScreenTask::refresh() {
    _steps->setSteps(taskSteps());
    _howTo->setPlan(_task.howToAchieve);
    refreshLook();
    refreshStats();
}

// ---- selection

void FullScreenTask::titleControllerListener() {
    // Both fields share _selected, so the last one to report wins. Losing the selection in either
    // field empties it.
    _selected = _title->hasSelectedText() ? _title->selectedText() : QString();
    _appBar->setSelectedText(_selected);
}

void FullScreenTask::textControllerListener() {
    // A selection's paragraph breaks come as U+2029: they are line feeds in the field.
    _selected = _description->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    _appBar->setSelectedText(_selected);
}

// ---- theme and texts

void FullScreenTask::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    p.setColor(QPalette::Base, t.background);
    p.setColor(QPalette::Text, t.primary);
    p.setColor(QPalette::PlaceholderText, t.primaryAt(0.5));
    setPalette(p);
    _scroll->widget()->setPalette(p);
    _title->setFont(t.text(20, 700));
    _title->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;color:%1;}").arg(cssColour(t.primary)));
    _description->setStyleSheet(
        QStringLiteral("QTextEdit{background:transparent;color:%1;}").arg(cssColour(t.primary)));
    _body->layout()->setSpacing(t.space.m);
    _body->layout()->setContentsMargins(t.space.l, t.space.s, t.space.l, t.space.xl);
    // The description's font comes from the theme tokens, so a theme change has to rebuild it
    // together with the bold, underline and size settings.
    refreshLook();
    refreshStats();
}

// Only placeholders and accessible names change here; text the user typed stays as it is.
void FullScreenTask::retranslate() {
    const S s = currentTexts();
    _title->setPlaceholderText(s.task());
    _title->setAccessibleName(s.task());
    _description->setPlaceholderText(s.descreption() + QStringLiteral("..."));
    _description->setAccessibleName(s.descreption());
    refreshStats();
}

void FullScreenTask::keyPressEvent(QKeyEvent* event) {
    // Escape counts only without modifiers, and Save only with Control alone. Both stop here,
    // while other keys go on to the base page.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onPopInvoked(false);
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        startSave();
        return;
    }
    Page::keyPressEvent(event);
}

}  // namespace brevola
