/*
 * Builds the AI prompt form and runs one request at a time from it. With a controller the text
 * lives both there and in the prompt, and two change handlers keep them equal, each writing only
 * when the texts differ so that they do not loop. generate() checks the text and starts
 * _onGenerate(), which sets the flags _busy and _failed, awaits the service and then either shows
 * the error line or passes the result to the callback. rebuild() derives visibility, labels and
 * the enabled state from those flags and the prompt's text, so it has to run after each change of
 * them.
 */
#include "widgets/tasks_bottom_sheet_ai_text.h"

#include "base/async/fire_and_forget.h"
#include "widgets/control_palette.h"
#include "widgets/control_services.h"
#include "widgets/flow_layout.h"
#include "widgets/microphone_widget.h"
#include "widgets/pencil_button_loader.h"
#include "widgets/shell_texts.h"
#include "widgets/tap_outside_unfocus.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevola {
namespace {

constexpr char16_t kAi = 0xe65f;            // auto_awesome
constexpr char16_t kErrorOutline = 0xe001;  // error_outline
constexpr char16_t kClear = 0xe14c;         // clear

struct KindTexts {
    QString title;
    QString hint;
    QStringList suggestions;
};

// The list texts stand after the switch, so the function still returns a full set of texts for a
// value outside the three cases.
KindTexts textsFor(AiType type) {
    const S s = shellTexts();
    switch (type) {
        case AiType::task:
            return {s.aiTask(),
                    s.describeTask(),
                    {s.aiSuggestionTask1(), s.aiSuggestionTask2(), s.aiSuggestionTask3()}};
        case AiType::note:
            return {s.aiNote(),
                    s.describeNote(),
                    {s.aiSuggestionNote1(), s.aiSuggestionNote2(), s.aiSuggestionNote3()}};
        case AiType::list:
            break;
    }
    return {s.aiList(),
            s.describeList(),
            {s.aiSuggestionList1(), s.aiSuggestionList2(), s.aiSuggestionList3()}};
}

// Keypad Enter carries KeypadModifier, so that bit is masked off before the test. Shift+Enter
// keeps a modifier, fails the test and goes on to the editor, which breaks the line.
bool isGenerateKey(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// The prompt gets its first text before its signals are connected, so filling it neither writes to
// the controller nor runs rebuild(); the call at the end sets the first state. controller may be
// null, in which case the prompt alone holds the text.
TasksBottomSheetAiText::TasksBottomSheetAiText(TextController* controller, AiType type,
                                               std::function<void(AiResult)> onGenerated,
                                               QWidget* parent)
    : QWidget(parent), _controller(controller), _type(type), _onGenerated(std::move(onGenerated)) {
    setObjectName(QStringLiteral("aiPromptField"));
    const KindTexts texts = textsFor(type);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Header: the AI icon, the title of the kind and, while idle, the microphone.
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    _aiIcon = new QLabel(QString(QChar(kAi)));
    _aiIcon->setAlignment(Qt::AlignCenter);
    _aiIcon->setFixedSize(24, 24);
    header->addWidget(_aiIcon);
    _title = new QLabel(texts.title);
    header->addWidget(_title, 1);
    // The words go to the controller and not to the prompt; the handler of its textChanged below
    // copies them over. Without a controller they are dropped.
    _mic = new MicrophoneWidget(Themes::tokens().fontColor, [this](const QString& words) {
        if (_controller)
            _controller->setText(words);
    });
    header->addWidget(_mic);
    column->addLayout(header);

    // The error line, shown after a failure until the next generation.
    _error = new QWidget;
    _error->setObjectName(QStringLiteral("aiError"));
    _error->setAttribute(Qt::WA_StyledBackground);
    auto* errorRow = new QHBoxLayout(_error);
    errorRow->setContentsMargins(10, 6, 10, 6);
    errorRow->setSpacing(6);
    _errorIcon = new QLabel(QString(QChar(kErrorOutline)));
    errorRow->addWidget(_errorIcon);
    _errorText = new QLabel(shellTexts().aiErrorFailed());
    _errorText->setWordWrap(true);
    errorRow->addWidget(_errorText, 1);
    _error->setAccessibleName(_errorText->text());
    column->addWidget(_error);

    // The prompt with its clear button.
    _promptFrame = new QWidget;
    _promptFrame->setObjectName(QStringLiteral("aiPromptFrame"));
    auto* promptRow = new QHBoxLayout(_promptFrame);
    promptRow->setContentsMargins(10, 6, 6, 6);
    promptRow->setSpacing(4);
    _prompt = new QPlainTextEdit;
    _prompt->setObjectName(QStringLiteral("aiPrompt"));
    _prompt->setFrameShape(QFrame::NoFrame);
    _prompt->setPlaceholderText(texts.hint);
    _prompt->setAccessibleName(texts.hint);
    _prompt->setTabChangesFocus(true);
    _prompt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box behind the prompt is drawn by paintEvent() of this widget, so neither the viewport
    // nor the Base colour set by the theme callback may cover it.
    _prompt->viewport()->setAutoFillBackground(false);
    _prompt->setPlainText(controller ? controller->text() : QString());
    // The filter gets Enter before the editor does, which lets it generate instead of breaking the
    // line.
    _prompt->installEventFilter(this);
    promptRow->addWidget(_prompt, 1);
    _clear = new QToolButton;
    _clear->setObjectName(QStringLiteral("aiClear"));
    _clear->setText(QString(QChar(kClear)));
    _clear->setAutoRaise(true);
    _clear->setToolTip(shellTexts().clear());
    _clear->setAccessibleName(shellTexts().clear());
    _clear->setCursor(Qt::PointingHandCursor);
    // The prompt is cleared directly as well, which covers the case without a controller.
    connect(_clear, &QToolButton::clicked, this, [this] {
        if (_controller)
            _controller->clear();
        _prompt->clear();
    });
    promptRow->addWidget(_clear, 0, Qt::AlignTop);
    column->addWidget(_promptFrame);
    // The pointer is not kept: the object makes itself a child of the prompt and is deleted with
    // it.
    new TapOutsideUnfocus(_prompt);

    // Suggestions: a tap replaces the prompt and does not generate.
    auto* chipBox = new QWidget;
    auto* flow = new FlowLayout(6, chipBox);
    for (const QString& suggestion : texts.suggestions) {
        auto* chip = new QPushButton(suggestion);
        chip->setObjectName(QStringLiteral("aiSuggestion"));
        chip->setAccessibleName(suggestion);
        chip->setCursor(Qt::PointingHandCursor);
        // The suggestion is captured by copy because the list it comes from is local to the
        // constructor and gone by the time of a click.
        connect(chip, &QPushButton::clicked, this, [this, suggestion] {
            if (_controller)
                _controller->setText(suggestion);
            else
                _prompt->setPlainText(suggestion);
        });
        flow->addWidget(chip);
        _chips << chip;
    }
    column->addWidget(chipBox);

    // The generate button: icon and "Generate", or the dots loader and "Generating...".
    _generate = new QPushButton;
    _generate->setObjectName(QStringLiteral("aiGenerate"));
    _generate->setCursor(Qt::PointingHandCursor);
    auto* inner = new QHBoxLayout(_generate);
    inner->setContentsMargins(12, 0, 12, 0);
    inner->setSpacing(8);
    inner->addStretch(1);
    _generateIcon = new QLabel(QString(QChar(kAi)));
    _generateIcon->setObjectName(QStringLiteral("aiGenerateIcon"));
    // The icon, the loader and the text are child widgets lying on the button; they let the mouse
    // through so that the button gets the hover and the click.
    _generateIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(_generateIcon);
    _loader = new PencilButtonLoader(16);
    _loader->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(_loader);
    _generateText = new QLabel;
    _generateText->setObjectName(QStringLiteral("aiGenerateText"));
    _generateText->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(_generateText);
    inner->addStretch(1);
    connect(_generate, &QPushButton::clicked, this, &TasksBottomSheetAiText::generate);
    column->addWidget(_generate);

    if (controller) {
        // A typed edit goes from the prompt to the controller, whose own signal then finds equal
        // texts and stops. Without that comparison the way back would call setPlainText() on each
        // key, which resets the undo history and the cursor.
        connect(_prompt, &QPlainTextEdit::textChanged, this, [this] {
            if (_controller && _controller->text() != _prompt->toPlainText())
                _controller->setText(_prompt->toPlainText());
            rebuild();
        });
        // The prompt is the context object, so the connection ends with it. setPlainText() leaves
        // the cursor at the start, so it is moved to the end for further typing.
        connect(controller, &TextController::textChanged, _prompt, [this](const QString& text) {
            if (_prompt->toPlainText() != text) {
                _prompt->setPlainText(text);
                _prompt->moveCursor(QTextCursor::End);
            }
        });
    } else {
        connect(_prompt, &QPlainTextEdit::textChanged, this, [this] { rebuild(); });
    }
    // The document size changes with line wrapping too, so the height also follows a change of the
    // prompt's width.
    connect(_prompt->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitPrompt(); });

    bindTheme(this, [this](const ThemeTokens& t) {
        const QColor fc = t.fontColor;
        _aiIcon->setFont(t.iconFont(16));
        _aiIcon->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px;")
                                   .arg(cssColour(fc), cssColour(t.fontColorAt(0.15))));
        _title->setFont(t.text(14, 600));
        _title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(fc)));
        _mic->setIconColour(fc);
        _error->setStyleSheet(QStringLiteral("#aiError { background: %1; border-radius: 8px; }")
                                  .arg(cssColour(controlPalette::errorFill())));
        const QString red =
            QStringLiteral("color: %1;").arg(cssColour(controlPalette::errorText()));
        _errorIcon->setFont(t.iconFont(14));
        _errorIcon->setStyleSheet(red);
        _errorText->setFont(t.text(11));
        _errorText->setStyleSheet(red);
        _prompt->setFont(t.text(13));
        QPalette pal = _prompt->palette();
        pal.setColor(QPalette::Text, fc);
        pal.setColor(QPalette::PlaceholderText, t.fontColorAt(0.5));
        pal.setColor(QPalette::Base, Qt::transparent);
        _prompt->setPalette(pal);
        _clear->setFont(t.iconFont(16));
        _clear->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; }").arg(cssColour(fc)));
        for (QPushButton* chip : _chips) {
            chip->setFont(t.text(11));
            // Style sheets draw no rounding larger than half the height.
            const int radius = std::min(16, (QFontMetrics(chip->font()).height() + 10) / 2);
            // The 10 added to the text height is the 5 px padding above and below: a text height
            // of 14 gives min(16, 24 / 2) = 12. The first arg() call fills %1 to %4 together, and
            // the second fills the lowest marker left, %5.
            chip->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                               " border-radius: %5px; padding: 5px 10px; }"
                               "QPushButton:focus { border-color: %4; }")
                    .arg(cssColour(t.fontColorAt(0.7)), cssColour(t.fontColorAt(0.1)),
                         cssColour(t.fontColorAt(0.15)), cssColour(fc))
                    .arg(radius));
        }
        _generate->setMinimumHeight(t.tap.button);
        _generate->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid %2;"
                           " border-radius: 12px; }"
                           "QPushButton:focus { border: 1.5px solid %3; }")
                .arg(cssColour(t.fontColorAt(0.15)), cssColour(t.fontColorAt(0.2)), cssColour(fc)));
        _generateIcon->setFont(t.iconFont(16));
        _generateIcon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(fc)));
        _generateText->setFont(t.text(14, 600));
        _generateText->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(fc)));
        // The height depends on the line spacing of the font set above, so it is worked out again
        // after a theme change.
        fitPrompt();
        update();
    });
    rebuild();
}

// Each state is set outright from the flags and the text, so extra calls do no harm. Disabling the
// button does not stop Enter in the prompt, which is why generate() tests _busy itself.
void TasksBottomSheetAiText::rebuild() {
    const S s = shellTexts();
    _mic->setVisible(!_busy);
    _error->setVisible(_failed);
    _clear->setVisible(!_prompt->toPlainText().isEmpty());
    const QString label = _busy ? s.generating() : s.generate();
    _generateText->setText(label);
    _generateIcon->setVisible(!_busy);
    _loader->setVisible(_busy);
    _loader->setPlaying(_busy);
    _generate->setAccessibleName(label);
    _generate->setEnabled(!_busy);
    update();
}

// The layout of a plain text edit reports its document height in lines, not in pixels, so the
// value is clamped as a line count: an empty prompt shows 1 line, and 7 lines show 4 and scroll.
// With a line spacing of 16 and a document margin of 4, two lines take 32 + 8 + 4 = 44, plus the
// contents margins.
void TasksBottomSheetAiText::fitPrompt() {
    const int lines =
        static_cast<int>(_prompt->document()->documentLayout()->documentSize().height());
    const int shown = std::clamp(lines, 1, kMaxPromptLines);
    const QFontMetrics fm(_prompt->font());
    _prompt->setFixedHeight(
        shown * fm.lineSpacing() + static_cast<int>(2 * _prompt->document()->documentMargin()) +
        _prompt->contentsMargins().top() + _prompt->contentsMargins().bottom() + 4);
}

// A blank prompt is refused silently, without the error line. Trimming serves only this test; the
// service gets the text as it was typed.
void TasksBottomSheetAiText::generate() {
    if (_busy)
        return;
    const QString text = _controller ? _controller->text() : _prompt->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    // A QCoro task runs at once up to its first suspension, so _busy is set before this call
    // returns and a second Enter during the request stops at the test above.
    auto run = _onGenerate();
    async::fireAndForget(std::move(run));
}

// The widget may be deleted while the request is pending. What the request uses therefore sits in
// the coroutine's own frame: the prompt and the type as copies, the service as a shared pointer
// that keeps it alive, and self to tell whether the widget still exists.
QCoro::Task<void> TasksBottomSheetAiText::_onGenerate() {
    QPointer<TasksBottomSheetAiText> self(this);
    const QString prompt = _controller ? _controller->text() : _prompt->toPlainText();
    const AiType type = _type;
    _busy = true;
    _failed = false;
    rebuild();

    const std::shared_ptr<AiService> ai = controlServices().ai;
    // Stays unset when there is no service or when the answer is empty; both cases end in the
    // error line.
    std::optional<AiResult> result;
    if (ai) {
        switch (type) {
            case AiType::task: {
                auto asking = ai->createTask(prompt);
                const auto p = co_await std::move(asking);
                if (p)
                    result = AiResult{{QStringLiteral("title"), p->title},
                                      {QStringLiteral("description"), p->description}};
                break;
            }
            case AiType::note: {
                auto asking = ai->createNote(prompt);
                const auto p = co_await std::move(asking);
                if (p)
                    result = AiResult{{QStringLiteral("title"), p->title},
                                      {QStringLiteral("description"), p->description}};
                break;
            }
            case AiType::list: {
                auto asking = ai->createList(prompt);
                const auto p = co_await std::move(asking);
                if (p)
                    result = AiResult{{QStringLiteral("title"), p->title},
                                      {QStringLiteral("content"), p->content}};
                break;
            }
        }
    }
    // No member may be touched after the await before this check. If the widget is gone, the
    // answer is dropped and the callback does not run.
    if (!self)
        co_return;
    // _busy has to fall here, or generate() would refuse every later try.
    if (!result) {
        self->_busy = false;
        self->_failed = true;
        self->rebuild();
        co_return;
    }
    // Busy stays set: the host leaves AI mode and removes the field.
    if (self->_onGenerated)
        self->_onGenerated(*result);
}

// Enter is consumed even while a request runs and generate() does nothing, so it does not put a
// line break into the prompt then either.
bool TasksBottomSheetAiText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _prompt) {
        if (event->type() == QEvent::KeyPress && isGenerateKey(static_cast<QKeyEvent*>(event))) {
            generate();
            return true;
        }
        // The outline depends on the prompt's focus but is painted by this widget, which would not
        // repaint by itself when the focus of a child changes.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

// The frame is a direct child, so its geometry is already in this widget's coordinates. The inset
// of 0.75 is half the focused pen of 1.5, which keeps the stroke inside: a frame 200 wide gives a
// path 198.5 wide, whose stroke covers exactly 200.
void TasksBottomSheetAiText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = Themes::tokens();
    const QRectF r = QRectF(_promptFrame->geometry()).adjusted(0.75, 0.75, -0.75, -0.75);
    const bool focused = _prompt->hasFocus();
    p.setPen(focused ? QPen(t.fontColor, 1.5) : QPen(t.fontColorAt(0.2), 1));
    p.setBrush(t.fontColorAt(0.08));
    p.drawRoundedRect(r, 12, 12);
}

}  // namespace brevola
