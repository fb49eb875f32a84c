/*
 * Runs the full note page: it decodes the body into the editor, previews and stores the canvas
 * colour, and writes edits back through the notes notifier. Text saves start from _editedNote,
 * which compares the editor with _note and with the body as encoded at opening. The Save button
 * writes while the page stays, Back and Escape write after the route has finished, and
 * leaveWithWindow lets its caller wait for the write; _left keeps the ways of leaving from running
 * twice. Colours are shown at once by setCanvasColour and stored separately by _saveCanvasColor.
 */
#include "views/notes/note_screen.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "generated/current_texts.h"
#include "helpers/color_extensions.h"
#include "platform/services/url_launcher.h"
#include "services/analytics/analytics_service.h"
#include "shell/navigator.h"
#include "shell/run_while_alive.h"
#include "themes/themes.h"
#include "view_models/notifiers/notes_notifier.h"
#include "views/common/view_icons.h"
#include "views/notes/note_canvas_picker.h"
#include "views/notes/note_delta.h"
#include "views/notes/note_text_edit.h"
#include "views/notes/note_toolbar.h"
#include "widgets/app_snackbar.h"
#include "widgets/microphone_widget.h"
#include "widgets/pencil_loader.h"
#include "widgets/scheduled_animation.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>

namespace brevola {
namespace {

constexpr int kMaxWidth = 550;

// %1 occurs twice and takes the full ink both times; %2 is the same ink at 40 percent, for the
// resting border.
QString chipStyle(const QColor& ink) {
    return QStringLiteral(
               "QPushButton{color:%1;background:transparent;border:1px solid %2;"
               "border-radius:14px;padding:4px 12px;}"
               "QPushButton:focus{border:2px solid %1;}")
        .arg(cssColour(ink), cssColour(ThemeTokens::withAlpha(ink, 0.4)));
}

QString iconButtonStyle(const QColor& ink) {
    return QStringLiteral(
               "QToolButton{background:transparent;border:none;color:%1;"
               "border-radius:20px;}"
               "QToolButton:hover{background:%2;}"
               "QToolButton:focus{border:2px solid %1;}")
        .arg(cssColour(ink), cssColour(ThemeTokens::withAlpha(ink, 0.12)));
}

}  // namespace

// ---- handle

ToolbarHandle::ToolbarHandle(std::function<bool()> shown, std::function<void(bool)> setShown,
                             QWidget* parent)
    : QWidget(parent), _shown(std::move(shown)), _setShown(std::move(setShown)) {
    setObjectName(QStringLiteral("toolbarHandle"));
    // The bar of 4 pixels with 12 above and below gives 28; paintEvent draws it at y = 12 and
    // relies on this height.
    setFixedHeight(4 + 12 * 2);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Show or hide the toolbar"));
    setCursor(Qt::SizeVerCursor);
}

// A set _start means that a press is being followed; an empty one makes moves and the release do
// nothing.
void ToolbarHandle::pointerDown(double y) {
    _start = y;
}

void ToolbarHandle::pointerMove(double y) {
    if (!_start)
        return;
    // Upward movement is negative and shows the toolbar, downward hides it. From a press at 100, y
    // = 79 gives -21 and shows it, while y = 80 is not yet enough.
    const double moved = y - *_start;
    if (moved < -20 && !_shown()) {
        _setShown(true);
        // Dropping the start allows one change per drag: later moves are ignored and the release
        // is not taken for a tap.
        _start.reset();
    } else if (moved > 20 && _shown()) {
        _setShown(false);
        _start.reset();
    }
}

// A release less than 10 pixels from the press is a tap and toggles. One that ends 10 to 20 pixels
// away is neither tap nor drag and changes nothing.
void ToolbarHandle::pointerUp(double y) {
    if (_start && std::abs(y - *_start) < 10)
        _setShown(!_shown());
    _start.reset();
}

void ToolbarHandle::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(0.4));
    p.drawRoundedRect(QRectF((width() - 36) / 2.0, 12, 36, 4), 2, 2);
    if (hasFocus()) {
        p.setPen(QPen(t.primary, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The focus frame is centred like the bar and leaves 6 pixels around it on each side.
        p.drawRect(QRectF((width() - 48) / 2.0, 6, 48, 16));
    }
}

void ToolbarHandle::mousePressEvent(QMouseEvent* e) {
    pointerDown(e->position().y());
}
void ToolbarHandle::mouseMoveEvent(QMouseEvent* e) {
    pointerMove(e->position().y());
}
void ToolbarHandle::mouseReleaseEvent(QMouseEvent* e) {
    pointerUp(e->position().y());
}
void ToolbarHandle::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        _setShown(!_shown());
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- page

NoteScreen::NoteScreen(AppScope* scope, NoteModel note, QWidget* parent)
    : Page(parent), _scope(scope), _note(std::move(note)) {
    setObjectName(QStringLiteral("noteScreen"));
    setAutoFillBackground(true);
    async::fireAndForget(AnalyticsService::logScreen(Screens::notes_fullscreen),
                         QStringLiteral("analytics"));
    // Kept apart from _note, whose colour changes with each colour save, so that undoColor can
    // still return to the colour the page opened with.
    _openingColour = _note.canvaColor;
    _canvas = _note.canvaColor;
    // An empty text means no colour, the same as an absent one; _canvas holds only the absent
    // form.
    if (_canvas && _canvas->isEmpty())
        _canvas.reset();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("notesScreenAppBar"));
    _bar->setAutoFillBackground(true);
    buildAppBar(_bar);
    column->addWidget(_bar);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(this);
    _content->setMaximumWidth(kMaxWidth);
    auto* body = new QVBoxLayout(_content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    _title = new QLineEdit(_note.title, _content);
    _title->setObjectName(QStringLiteral("noteTitle"));
    _title->setFrame(false);
    _title->setCursorPosition(0);
    body->addWidget(_title);
    _editor = new NoteTextEdit(_content);
    _editor->setFrameShape(QFrame::NoFrame);
    body->addWidget(_editor, 1);
    _loader = new PencilLoader(PencilAnimation::writing, 110, std::nullopt, std::nullopt,
                               std::nullopt, _content);
    body->addWidget(_loader, 1);
    // Editor and loader share the same place in the layout. The body is decoded while the editor
    // is hidden, and the timer below swaps the two.
    _editor->hide();
    middle->addWidget(_content);
    column->addLayout(middle, 1);

    _handle = new ToolbarHandle([this] { return _toolbarShown; },
                                [this](bool shown) { setToolbarShown(shown); }, this);
    column->addWidget(_handle);
    _toolbar = makeNoteToolbar(this);
    column->addWidget(_toolbar);
    _toolbarMotion =
        new ScheduledAnimation(std::chrono::milliseconds(200), QEasingCurve::InOutCubic, this);
    // Set before the signal is connected, so the starting value does not run the resize slot.
    _toolbarMotion->setValue(1.0);
    connect(_toolbarMotion, &ScheduledAnimation::valueChanged, this, [this](double t) {
        // The height follows the animation: a toolbar that wants 48 pixels is limited to 24 at t =
        // 0.5. At 0 it is hidden as well, so Tab cannot reach its buttons.
        _toolbar->setMaximumHeight(int(_toolbar->sizeHint().height() * t));
        _toolbar->setVisible(t > 0);
    });

    if (_note.delta && !_note.delta->trimmed().isEmpty())
        decodeDelta(*_note.delta, _editor->document());  // a body that does not read: empty
    // Must come after decoding and before any edit. The encoder may spell the stored body
    // differently, and without this baseline merely opening such a note would count as a change.
    _bodyAsOpened = encodeDelta(*_editor->document());
    // Keeps Undo from stepping back past the body as it was opened.
    _editor->document()->clearUndoRedoStacks();
    _editor->moveCursor(QTextCursor::Start);
    _editor->setImagePaste([this](QImage image) {
        runWhileAlive(this, pasteImage(std::move(image)), QStringLiteral("note paste"));
    });
    _editor->setLinkOpen([this](const QString& href) { openLink(href); });

    // The wait is a fixed time and not tied to decoding, which is already done here. With the page
    // as context the timer does not fire into a deleted page.
    Timer::singleShot(std::chrono::milliseconds(kLoadingMs), this, [this] {
        _loading = false;
        _loader->hide();
        _editor->show();
    });
    // These two come last because they reach into the bar, title, editor and toolbar, which must
    // all exist by now.
    applyTheme(Themes::tokens());
    retranslate();
}

NoteScreen::~NoteScreen() = default;

void NoteScreen::buildAppBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);
    _back = new QToolButton(bar);
    _back->setObjectName(QStringLiteral("noteBack"));
    _back->setText(glyph(u"arrow_back"));
    // false says that nothing has been popped yet, so onPopInvoked closes the page itself. Escape
    // takes the same way.
    connect(_back, &QToolButton::clicked, this, [this] { onPopInvoked(false); });
    row->addWidget(_back);
    row->addStretch(1);
    _microphone = new MicrophoneWidget(
        Themes::tokens().primary, {}, [this](const QString& words) { onSpeech(words); }, bar);
    row->addWidget(_microphone);
    _palette = new QToolButton(bar);
    _palette->setObjectName(QStringLiteral("notePalette"));
    _palette->setText(glyph(u"palette"));
    connect(_palette, &QToolButton::clicked, this,
            [this] { runWhileAlive(this, pickCanvaColor(), QStringLiteral("note colour")); });
    row->addWidget(_palette);
    _ai = new QPushButton(QStringLiteral("AI"), bar);
    _ai->setObjectName(QStringLiteral("noteAi"));
    connect(_ai, &QPushButton::clicked, this,
            [this] { runWhileAlive(this, onAiNotePressed(), QStringLiteral("AI note")); });
    row->addWidget(_ai);
    _undoColour = new QToolButton(bar);
    _undoColour->setObjectName(QStringLiteral("noteUndoColour"));
    _undoColour->setText(glyph(u"undo"));
    connect(_undoColour, &QToolButton::clicked, this, [this] { undoColor(); });
    row->addWidget(_undoColour);
    _save = new QPushButton(bar);
    _save->setObjectName(QStringLiteral("noteSave"));
    connect(_save, &QPushButton::clicked, this, [this] {
        runWhileAlive(this, updateFunction(), QStringLiteral("note save"));
        AppSnackbar::show(currentTexts().saved(), {.type = SnackType::success});
    });
    row->addWidget(_save);
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{_back, _palette, _ai, _undoColour, _save})
        b->setFocusPolicy(Qt::StrongFocus);
}

void NoteScreen::setToolbarShown(bool shown) {
    // A repeated request returns here, so it does not restart the animation.
    if (_toolbarShown == shown)
        return;
    _toolbarShown = shown;
    if (shown) {
        _toolbar->show();
        _toolbarMotion->forward();
    } else {
        // Hiding is left to the animation's slot, which makes the toolbar invisible once the value
        // reaches 0.
        _toolbarMotion->reverse();
    }
}

// Returns nothing when there is nothing to save, which callers use as their test for skipping the
// write.
std::optional<NoteModel> NoteScreen::_editedNote() const {
    const QString body = encodeDelta(*_editor->document());
    const QString before = _note.delta.value_or(QString());
    // A note that never had a body and an empty document hold the same text; a stored body
    // that the editor writes in another spelling (key order, joined operations) is the same.
    const bool sameBody = body == before || body == _bodyAsOpened ||
                          (before.trimmed().isEmpty() && _editor->document()->isEmpty());
    if (sameBody && _title->text() == _note.title)
        return std::nullopt;
    // Starting from _note keeps the fields this page does not edit as text, including a canvas
    // colour stored since opening.
    NoteModel edited = _note;
    edited.title = _title->text();
    edited.delta = body;
    return edited;
}

QCoro::Task<void> NoteScreen::updateFunction() {
    const std::optional<NoteModel> edited = _editedNote();
    if (!edited || !_scope)
        co_return;
    // Both baselines move on before the write is awaited, so a second press of Save, or leaving
    // during the write, finds no difference and does not write the same text again.
    _note = *edited;
    _bodyAsOpened = _note.delta.value_or(QString());
    NoteModel copy = *edited;
    auto writing = _scope->notes().updateNote(std::move(copy));
    co_await std::move(writing);
}

void NoteScreen::onPopInvoked(bool didPop) {
    if (didPop || _left)
        return;
    Navigator* nav = navigator();
    if (!nav)
        return;
    // The page looks up its own route by content, so that popRoute closes this page and not
    // whatever lies on top of it. Without such a route nothing is saved or closed.
    Route* own = nullptr;
    for (Route* route : nav->routes()) {
        if (route->content() == this)
            own = route;
    }
    if (!own)
        return;
    // Set before the pop, so a second Escape or a call arriving during the pop returns at the top.
    _left = true;
    // The text is read now, while the editor still exists. The slot keeps its own copy of the note
    // and has the scope as its context, because a connection tied to the page would end with the
    // page.
    const std::optional<NoteModel> edited = _editedNote();
    QPointer<AppScope> scope = _scope;
    if (edited && scope) {
        // Written once the page has gone (the route's end).
        connect(own, &Route::finished, scope.data(), [scope, note = *edited] {
            if (scope)
                async::fireAndForget(scope->notes().updateNote(note), QStringLiteral("note save"));
        });
    }
    nav->popRoute(own);
}

// Unlike onPopInvoked this pops no route, and the write is awaited so that the caller can wait for
// it too. If the page is already leaving, it does nothing, since that path has taken care of the
// edits.
QCoro::Task<void> NoteScreen::leaveWithWindow() {
    if (_left)
        co_return;
    _left = true;
    const std::optional<NoteModel> edited = _editedNote();
    // After the suspension only locals are used, so the page may go away while the write runs.
    QPointer<AppScope> scope = _scope;
    if (!edited || !scope)
        co_return;
    auto writing = scope->notes().updateNote(*edited);
    co_await std::move(writing);
}

QCoro::Task<void> NoteScreen::pickCanvaColor() {
    // The coroutine can outlast the page while the sheet is open, so the callbacks and the code
    // after co_await go through this pointer and check it.
    QPointer<NoteScreen> self(this);
    Navigator* nav = navigator();
    if (!nav)
        co_return;
    const S s = currentTexts();
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("noteColourSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    auto* picker = new NoteCanvasPicker(
        _canvas,
        [self](std::optional<QString> text) {
            // Each pick is shown on the page at once but not stored, so trying several colours
            // causes no writes.
            if (self)
                self->setCanvasColour(std::move(text));
        },
        sheet);
    column->addWidget(picker, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(s.clear(), sheet);
    clear->setObjectName(QStringLiteral("noteColourClear"));
    auto* save = new QPushButton(s.save(), sheet);
    save->setObjectName(QStringLiteral("noteColourSave"));
    buttons->addStretch(1);
    buttons->addWidget(clear);
    buttons->addWidget(save);
    buttons->addStretch(1);
    column->addLayout(buttons);
    QPointer<Navigator> navigator(nav);
    connect(clear, &QPushButton::clicked, sheet, [self, navigator] {
        if (self)
            self->setCanvasColour(std::nullopt);
        if (navigator)
            navigator->pop();
    });
    // Only closes the sheet; the colour is stored further down, when the wait for the sheet is
    // over.
    connect(save, &QPushButton::clicked, sheet, [navigator] {
        if (navigator)
            navigator->pop();
    });
    const ThemeTokens& t = Themes::tokens();
    for (QPushButton* b : {clear, save}) {
        b->setFont(t.text(14, 600));
        b->setMinimumHeight(t.tap.button);
        b->setStyleSheet(chipStyle(t.primary));
    }
    auto* frame = new TasksBottomSheetContainer(t.background, {sheet});
    auto showing = nav->showSheet(
        frame, RouteSettings{.name = QStringLiteral("noteColourSheet"), .kind = RouteKind::sheet});
    co_await std::move(showing);
    // One write for the final colour, however many were tried. _saveCanvasColor skips it when the
    // colour is the one already in _note.
    if (self)
        self->_saveCanvasColor();
}

// Changes the display only; a caller that wants the colour kept must call _saveCanvasColor
// afterwards. An empty text is turned into no colour, as in the constructor.
void NoteScreen::setCanvasColour(std::optional<QString> colour) {
    if (colour && colour->isEmpty())
        colour.reset();
    _canvas = std::move(colour);
    refreshLook();
}

void NoteScreen::_saveCanvasColor() {
    // Absent and empty are compared as the same, so clearing a note that never had a colour writes
    // nothing.
    const QString now = _canvas.value_or(QString());
    if (now == _note.canvaColor.value_or(QString()))
        return;
    // A cleared colour is stored as an empty text, not as an absent value. The note sent is _note,
    // so typing that has not been saved stays out of this write.
    _note.canvaColor = now;
    if (_scope)
        async::fireAndForget(_scope->notes().updateNote(_note), QStringLiteral("note colour"));
}

// Order matters: the first call puts the opening colour into _canvas, from which the second one
// stores it.
void NoteScreen::undoColor() {
    setCanvasColour(_openingColour);
    _saveCanvasColor();
}

// A separate cursor does the insertion, so the words go to the end wherever the user's own cursor
// stands.
void NoteScreen::onSpeech(const QString& words) {
    // In front of the document's last line break: one space, then the words.
    QTextCursor cursor(_editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" ") + words);
}

void NoteScreen::insertAtStart(const QString& text) {
    QTextCursor cursor(_editor->document());
    cursor.movePosition(QTextCursor::Start);
    // The empty format keeps the text plain; without it the insertion would take over the
    // formatting at the start, such as bold or a link.
    cursor.insertText(text, QTextCharFormat());
}

// Does nothing without a scope or a launcher. The launch result is ignored.
void NoteScreen::openLink(const QString& href) {
    const std::shared_ptr<UrlLauncher> launcher = _scope ? _scope->platform().urlLauncher : nullptr;
    if (launcher)
        runWhileAlive(
            this, launcher->launch(QUrl(href), LaunchMode::externalApplication), [](bool) {},
            QStringLiteral("note link"));
}

void NoteScreen::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape leaves the page; with a modifier it goes on to the base class like other
    // keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onPopInvoked(false);
        return;
    }
    Page::keyPressEvent(event);
}

// Derives every colour of the page from _canvas and the theme. It runs after each colour change
// and from applyTheme, so it must be repeatable and sets each value anew.
void NoteScreen::refreshLook() {
    const ThemeTokens& t = Themes::tokens();
    const std::optional<QColor> canvas = ColorExtensions::fromHex(_canvas);
    // On a canvas the ink is chosen for contrast with that colour; the theme's own ink is used
    // only on the theme's background.
    const QColor ink = canvas ? Themes::readableOn(*canvas) : t.primary;
    const QColor page = canvas.value_or(t.background);
    QPalette p = palette();
    p.setColor(QPalette::Window, page);
    p.setColor(QPalette::Base, page);
    p.setColor(QPalette::Text, ink);
    p.setColor(QPalette::WindowText, ink);
    p.setColor(QPalette::Highlight, ThemeTokens::withAlpha(ink, 0.3));
    p.setColor(QPalette::HighlightedText, ink);
    p.setColor(QPalette::PlaceholderText, ThemeTokens::withAlpha(ink, 0.5));
    setPalette(p);
    // The palette still matters beside the style sheets below: they make the backgrounds
    // transparent and set the text colour, while selection and placeholder colours come from here.
    _title->setPalette(p);
    _editor->setPalette(p);
    _editor->viewport()->setPalette(p);
    _title->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;border:none;"
                                         "padding:8px 20px;}")
                              .arg(cssColour(ink)));
    _editor->setStyleSheet(QStringLiteral("QTextEdit{background:transparent;color:%1;border:none;}")
                               .arg(cssColour(ink)));

    // The bar: the canvas colour when set (unless the alternative bar style is on).
    const bool alt = useAltAppbar.value_or(false);
    // Background and ink switch on the same condition, so the bar never pairs a canvas background
    // with the theme's bar ink. An unset useAltAppbar counts as off.
    const QColor barBack = canvas && !alt ? *canvas : t.appBarBackground;
    const QColor barInk = canvas && !alt ? ink : t.appBarForeground;
    QPalette bp = _bar->palette();
    bp.setColor(QPalette::Window, barBack);
    _bar->setPalette(bp);
    for (QToolButton* b : {_back, _palette, _undoColour}) {
        b->setFont(t.iconFont(t.icon.standard));
        b->setFixedSize(t.tap.minimum, t.tap.minimum);
        b->setStyleSheet(iconButtonStyle(barInk));
    }
    for (QPushButton* b : {_ai, _save}) {
        b->setFont(t.text(14, 600));
        b->setMinimumHeight(t.tap.minimum - 8);
        b->setStyleSheet(chipStyle(barInk));
    }
    _microphone->setIconColour(barInk);
    // The undo button shows only while the colour differs from the opening one, with absent and
    // empty again taken as equal.
    _undoColour->setVisible(_canvas.value_or(QString()) != _openingColour.value_or(QString()));
    if (_toolbar)
        restyleNoteToolbar(_toolbar, t, ink, page);
    update();
}

void NoteScreen::applyTheme(const ThemeTokens& t) {
    // Leaves room around the buttons: a minimum tap size of 48 gives 56, and 60 gives 68.
    _bar->setFixedHeight(std::max(56, t.tap.minimum + 8));
    _title->setFont(t.text(20, 600));
    // The new default font goes in before the refresh, because heading sizes are multiples of it.
    _editor->document()->setDefaultFont(t.font(TextRole::bodyLarge));
    refreshDeltaLook(_editor->document());
    refreshLook();
}

void NoteScreen::retranslate() {
    const S s = currentTexts();
    _title->setPlaceholderText(s.noteTitle());
    _title->setAccessibleName(s.noteTitle());
    _editor->setAccessibleName(QStringLiteral("Note"));
    _back->setAccessibleName(QStringLiteral("Back"));
    // The tooltip is copied from the accessible name, so the name has to be set first.
    _back->setToolTip(_back->accessibleName());
    _palette->setAccessibleName(QStringLiteral("Note colour"));
    _palette->setToolTip(_palette->accessibleName());
    _ai->setAccessibleName(QStringLiteral("AI"));
    _undoColour->setAccessibleName(QStringLiteral("Undo colour"));
    _undoColour->setToolTip(_undoColour->accessibleName());
    _save->setText(s.save());
    _save->setAccessibleName(s.save());
    if (_toolbar)
        retranslateNoteToolbar(_toolbar, _note);
}

}  // namespace brevola
