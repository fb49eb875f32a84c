/*
 * Shows a sheet that turns a typed description into a theme through the AI service and lets the
 * user save or apply it. Frame and header are built once; setState() records the state and
 * rebuildBody() swaps the part below for a prompt, waiting, error or preview body. _generate() and
 * _save() start coroutines that may finish after the sheet has closed, so these hold it by
 * QPointer and check that their run or save is still current. _apply() closes the sheet, then
 * hands the theme to the callback, at once or when a running save ends.
 */
#include "views/theme_editor/generate_theme.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "services/ai/ai_service.h"
#include "shell/navigator.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/common/view_icons.h"
#include "views/task_screen/close_own_route.h"
#include "views/theme_editor/phone_widget.h"
#include "views/theme_editor/theme_editor_controls.h"
#include "views/theme_editor/theme_sheet_frame.h"
#include "widgets/c_button.h"
#include "widgets/control_palette.h"
#include "widgets/control_services.h"
#include "widgets/flow_layout.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/scheduled_animation.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace brevola {
namespace {

// The waiting picture: a palette icon of 36 in a tinted disc, drawn at the pulse's opacity.
class PulseDisc : public QWidget {
public:
    // The disc has no clock: it asks the callable for the opacity at each paint, and the sheet
    // calls update() on it whenever the pulse moves.
    PulseDisc(std::function<double()> opacity, QWidget* parent = nullptr)
        : QWidget(parent), _opacity(std::move(opacity)) {
        setObjectName(QStringLiteral("pulseDisc"));
        setFixedSize(72, 72);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(_opacity());
        p.setPen(Qt::NoPen);
        p.setBrush(t.primaryAt(0.12));
        p.drawEllipse(QRectF(rect()));
        p.setPen(t.primary);
        p.setFont(t.iconFont(36));
        p.drawText(rect(), Qt::AlignCenter, glyph(u"palette"));
    }

private:
    std::function<double()> _opacity;
};

// The style function takes the label as an argument because the label does not exist yet when the
// caller writes the lambda.
QLabel* textLabel(const QString& text, std::function<void(QLabel*, const ThemeTokens&)> style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    bindTheme(label, [label, style = std::move(style)](const ThemeTokens& t) { style(label, t); });
    return label;
}

// Replaces the label's whole style sheet, so a label that needs a fill or radius as well, such as
// the header badge, sets its own sheet instead.
void colourLabel(QLabel* label, const QColor& colour) {
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(cssColour(colour)));
}

}  // namespace

GenerateTheme::GenerateTheme(Options options, QWidget* parent)
    : QWidget(parent),
      _scope(options.scope ? options.scope : AppScope::current()),
      _onApply(std::move(options.onApply)),
      _pulseController(new ScheduledAnimation(kPulse, QEasingCurve::Linear, this)) {
    setObjectName(QStringLiteral("generateTheme"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ThemeSheetFrame({.maxHeightFraction = 0.9, .keyboardGap = 0}, this);
    outer->addWidget(frame);
    QVBoxLayout* column = frame->column();
    column->setSpacing(16);

    // Header: the palette in a tinted square, the title and "Powered by AI".
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* badge = new QLabel(glyph(u"palette"));
    badge->setObjectName(QStringLiteral("headerBadge"));
    badge->setAlignment(Qt::AlignCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    const S s = currentTexts();
    QLabel* title = textLabel(s.generateThemeWithAI(), [](QLabel* l, const ThemeTokens& t) {
        l->setFont(t.text(17, 700));
        colourLabel(l, t.primary);
    });
    title->setObjectName(QStringLiteral("generatorTitle"));
    QLabel* powered = textLabel(s.aiPoweredBy(), [](QLabel* l, const ThemeTokens& t) {
        l->setFont(t.text(12));
        colourLabel(l, t.primaryAt(0.6));
    });
    titles->addWidget(title);
    titles->addWidget(powered);
    header->addWidget(badge);
    header->addLayout(titles, 1);
    column->addLayout(header);
    bindTheme(badge, [badge](const ThemeTokens& t) {
        badge->setFixedSize(44, 44);
        badge->setFont(t.iconFont(t.icon.standard));
        badge->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;")
                                 .arg(cssColour(t.primary), cssColour(t.primaryAt(0.1)))
                                 .arg(t.radius.card));
    });

    _bodySlot = new QVBoxLayout;
    _bodySlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_bodySlot);
    column->addSpacing(16);
    column->addStretch(1);

    // The pulse runs for the sheet's whole life: 1.2 s up, 1.2 s down.
    connect(_pulseController, &ScheduledAnimation::statusChanged, this,
            [this](ScheduledAnimation::Status status) {
                // Each end of the run starts the opposite one, so the value swings between 0 and 1
                // without a jump.
                if (status == ScheduledAnimation::Status::completed)
                    _pulseController->reverse();
                else if (status == ScheduledAnimation::Status::dismissed)
                    _pulseController->forward();
            });
    connect(_pulseController, &ScheduledAnimation::valueChanged, this, [this] {
        // The disc exists only in the waiting body; during the others the pulse runs on and
        // repaints nothing here.
        if (_pulseDisc)
            _pulseDisc->update();
    });
    _pulseController->forward();
    rebuildBody();
}

// Stops the pulse while the members its handlers read still exist. The controller is a child
// object and is deleted later, by the base class.
GenerateTheme::~GenerateTheme() {
    _pulseController->stop();
}

// Sign-in is settled before a sheet is made; without it, or without a navigator, nothing opens and
// onApply is not called.
void GenerateTheme::show(QWidget* context, OnApply onApply) {
    if (!requireAiSignIn())
        return;
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return;
    nav->open(new GenerateTheme({.scope = AppScope::current(), .onApply = std::move(onApply)}),
              {.name = QStringLiteral("generateTheme"), .kind = RouteKind::sheet});
}

double GenerateTheme::pulseOpacity() const {
    return 0.4 + 0.6 * _pulseController->value();
}

void GenerateTheme::setState(_ThemeGenState state) {
    _state = state;
    rebuildBody();
}

// Builds the new body from _state, _generated, _savedThemeId and _prompt, so these must be up to
// date before the call. setState() runs it on a change of state, and saving() runs it directly
// when only the saved mark changes.
void GenerateTheme::rebuildBody() {
    // Asked before hide(), since hiding the body can move the focus away from it.
    const bool hadFocus = _body && _body->isAncestorOf(focusWidget());
    if (_body) {
        _body->hide();
        // Deleted later, not now: the call often comes from a click on a button inside this very
        // body, whose handler is still running.
        _body->deleteLater();
    }
    // These point into the old body. Clearing them keeps placePreview() and the pulse handler off
    // widgets that are about to go; the builder chosen below sets those its body has.
    _field = nullptr;
    _clear = nullptr;
    _suggestions.clear();
    _preview = nullptr;
    _pill = nullptr;
    _saveButton = nullptr;
    _pulseDisc = nullptr;
    // A preview state without a theme falls through to the prompt body, so previewBody() can rely
    // on _generated.
    if (_state == _ThemeGenState::preview && _generated)
        _body = previewBody();
    else if (_state == _ThemeGenState::generating)
        _body = waitingBody();
    else if (_state == _ThemeGenState::error)
        _body = errorBody();
    else
        _body = promptBody();
    _bodySlot->addWidget(_body);
    // The sheet's height follows its body: the surface places it again on a layout request.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    // The idle body takes the focus only if the old one had it, so the first build in the
    // constructor leaves the focus alone.
    if (hadFocus || _state != _ThemeGenState::idle) {
        // The keyboard stays in the sheet: on the new body's first control.
        QWidget* first = _body;
        // The search goes depth first, which makes the text field the first hit in the prompt
        // body. The waiting body has no Tab stop, so there the body itself takes the focus.
        for (QWidget* w : _body->findChildren<QWidget*>()) {
            if (w->focusPolicy() & Qt::TabFocus) {
                first = w;
                break;
            }
        }
        first->setFocus(Qt::OtherFocusReason);
    }
}

// The field starts from _prompt, which outlives the body, so the description is still there after
// an error or when another theme is wanted.
QWidget* GenerateTheme::promptBody() {
    const S s = currentTexts();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("promptBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("promptFrame"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 2, 4, 2);
    row->setSpacing(8);
    auto* lens = new QLabel(glyph(u"color_lens"));
    _field = new QLineEdit(_prompt);
    _field->setObjectName(QStringLiteral("describeTheme"));
    _field->setPlaceholderText(s.describeTheme());
    _field->setAccessibleName(s.describeTheme());
    _field->setFrame(false);
    _clear = new QToolButton;
    _clear->setObjectName(QStringLiteral("clearPrompt"));
    _clear->setText(glyph(u"clear"));
    _clear->setAutoRaise(true);
    _clear->setAccessibleName(s.clear());
    _clear->setToolTip(s.clear());
    _clear->setFocusPolicy(Qt::StrongFocus);
    _clear->setVisible(!_prompt.isEmpty());
    row->addWidget(lens);
    row->addWidget(_field, 1);
    row->addWidget(_clear);
    column->addWidget(frame);
    // The handlers capture these copies because rebuildBody() clears and reassigns the members,
    // while a handler must keep to the widgets of its own body.
    QLineEdit* field = _field;
    QToolButton* clear = _clear;
    connect(_field, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        _prompt = text;
        clear->setVisible(!text.isEmpty());
    });
    // The done key only ends the typing.
    connect(_field, &QLineEdit::returnPressed, this, [field] { field->deselect(); });
    // clear() fires textChanged, which empties _prompt and hides this button, so the focus is
    // moved back to the field.
    connect(_clear, &QToolButton::clicked, this, [field] {
        field->clear();
        field->setFocus(Qt::OtherFocusReason);
    });
    bindTheme(frame, [frame, lens, field, clear](const ThemeTokens& t) {
        frame->setStyleSheet(
            QStringLiteral("#promptFrame{background:%1;border:1px solid %2;border-radius:%3px;}")
                .arg(cssColour(t.primaryAt(0.05)), cssColour(t.primaryAt(0.25)))
                .arg(t.radius.card));
        frame->setMinimumHeight(t.tap.button);
        lens->setFont(t.iconFont(t.icon.medium));
        colourLabel(lens, t.primaryAt(0.7));
        field->setFont(t.text(14));
        field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;}")
                                 .arg(cssColour(t.primary)));
        clear->setFont(t.iconFont(t.icon.small));
        clear->setFixedSize(t.tap.minimum, t.tap.minimum);
        clear->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;border-radius:%2px;}"
                                            "QToolButton:focus{border:2px solid %1;}")
                                 .arg(cssColour(t.primary))
                                 .arg(t.tap.minimum / 2));
    });

    QLabel* label = textLabel(s.aiSuggestions(), [](QLabel* l, const ThemeTokens& t) {
        l->setFont(t.text(13, 600));
        colourLabel(l, t.primaryAt(0.7));
    });
    column->addWidget(label);
    auto* chipBox = new QWidget;
    auto* flow = new FlowLayout(8, chipBox);
    for (const QString& text : {s.aiThemeSuggestion1(), s.aiThemeSuggestion2(),
                                s.aiThemeSuggestion3(), s.aiThemeSuggestion4()}) {
        auto* chip = new QPushButton(text);
        chip->setObjectName(QStringLiteral("themeSuggestion"));
        chip->setAccessibleName(text);
        chip->setCursor(Qt::PointingHandCursor);
        // A suggestion only fills the field and, through textChanged, _prompt; the generation
        // still waits for the button below.
        connect(chip, &QPushButton::clicked, this, [field, text] { field->setText(text); });
        bindTheme(chip, [chip](const ThemeTokens& t) {
            chip->setFont(t.text(13));
            chip->setMinimumHeight(t.tap.minimum - 4);
            chip->setStyleSheet(
                QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;"
                               "border-radius:%4px;padding:4px 12px;}"
                               "QPushButton:focus{border:2px solid %1;}")
                    .arg(cssColour(t.primary), cssColour(t.primaryAt(0.08)),
                         cssColour(t.primaryAt(0.2)))
                    .arg(t.radius.large));
        });
        flow->addWidget(chip);
        _suggestions << chip;
    }
    column->addWidget(chipBox);

    auto* generate = new CButton(
        CButton::glyph(iconCode(u"auto_awesome")), s.generate(), [this] { _generate(); },
        ButtonStatus::primary, true);
    generate->setObjectName(QStringLiteral("generateButton"));
    column->addWidget(generate);
    return body;
}

// Draws from the pulse already running, so the disc appears at whatever brightness the pulse has
// then. There are no controls here: generating() replaces the body when it finishes.
QWidget* GenerateTheme::waitingBody() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("waitingBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 24, 0, 24);
    column->setSpacing(12);
    _pulseDisc = new PulseDisc([this] { return pulseOpacity(); });
    column->addWidget(_pulseDisc, 0, Qt::AlignHCenter);
    QLabel* label = textLabel(currentTexts().generating(), [](QLabel* l, const ThemeTokens& t) {
        l->setFont(t.text(15, 600));
        colourLabel(l, t.primary);
    });
    label->setObjectName(QStringLiteral("generatingLabel"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return body;
}

// Shows one general text, whether the service is absent, threw or returned no theme; generating()
// does not pass the cause on.
QWidget* GenerateTheme::errorBody() {
    const S s = currentTexts();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("errorBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("errorBox"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 16, 16, 16);
    boxColumn->setSpacing(8);
    auto* icon = new QLabel(glyph(u"error_outline"));
    icon->setAlignment(Qt::AlignCenter);
    QLabel* text = textLabel(s.aiErrorFailed(), [](QLabel* l, const ThemeTokens& t) {
        l->setFont(t.text(14, 500));
        colourLabel(l, controlPalette::errorText());
    });
    text->setObjectName(QStringLiteral("errorText"));
    text->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(icon);
    boxColumn->addWidget(text);
    bindTheme(box, [box, icon](const ThemeTokens& t) {
        box->setStyleSheet(QStringLiteral("#errorBox{background:%1;border-radius:%2px;}")
                               .arg(cssColour(controlPalette::errorFill()))
                               .arg(t.radius.card));
        icon->setFont(t.iconFont(t.icon.large));
        colourLabel(icon, controlPalette::errorText());
    });
    column->addWidget(box);
    auto* again = new CButton(
        CButton::glyph(iconCode(u"refresh")), s.aiTryAgain(), [this] { _tryAgain(); },
        ButtonStatus::primary, true);
    again->setObjectName(QStringLiteral("tryAgainButton"));
    column->addWidget(again);
    return body;
}

// Reads *_generated, so it may run only with a theme in place. The reference serves the building
// alone; the button handlers go through the members, which may have changed by then.
QWidget* GenerateTheme::previewBody() {
    const S s = currentTexts();
    const ThemeModel& theme = *_generated;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("previewBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    _pill = new QLabel(theme.name);
    _pill->setObjectName(QStringLiteral("themeNamePill"));
    _pill->setAccessibleName(theme.name);
    QLabel* pill = _pill;
    bindTheme(pill, [pill](const ThemeTokens& t) {
        pill->setFont(t.text(15, 700));
        pill->setMinimumHeight(t.scaled(32));
        pill->setStyleSheet(
            QStringLiteral("color:%1;background:%2;border-radius:%3px;padding:4px 16px;")
                .arg(cssColour(t.primary), cssColour(t.primaryAt(0.1)))
                .arg(t.scaled(16)));
    });
    column->addWidget(_pill, 0, Qt::AlignHCenter);

    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(12);
    swatches->addStretch(1);
    swatches->addWidget(new ColourSwatch(s.widgetPrimary(), theme.primaryColor));
    swatches->addWidget(new ColourSwatch(s.widgetBackground(), theme.background));
    swatches->addWidget(new ColourSwatch(s.widgetFont(), theme.fontColor));
    swatches->addStretch(1);
    column->addLayout(swatches);

    _preview = new PhoneWidget(theme, false);
    if (_scope)
        _preview->setBackground(readBackgroundImage(_scope->prefs()));
    column->addWidget(_preview, 0, Qt::AlignHCenter);
    placePreview();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* again = new CButton(
        CButton::glyph(iconCode(u"refresh")), s.regenerate(), [this] { _regenerate(); },
        ButtonStatus::secondary);
    again->setObjectName(QStringLiteral("regenerateButton"));
    // After a save this body is built again with the check icon and the saved text. The button
    // keeps its handler, but _save() then returns at its first test.
    const bool saved = _savedThemeId.has_value();
    _saveButton = new CButton(
        CButton::glyph(iconCode(saved ? u"check" : u"bookmark_add")),
        saved ? s.saved() : s.saveTheme(), [this] { _save(); }, ButtonStatus::secondary);
    _saveButton->setObjectName(QStringLiteral("saveGeneratedButton"));
    for (CButton* b : {again, _saveButton}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b, 1);
    }
    column->addLayout(buttons);
    auto* apply = new CButton(
        CButton::glyph(iconCode(u"check")), s.apply(), [this] { _apply(); }, ButtonStatus::primary,
        true);
    apply->setObjectName(QStringLiteral("applyGeneratedButton"));
    column->addWidget(apply);
    return body;
}

// Sizes the preview from the navigator's width, or the window's when there is none, and not from
// the sheet. The height is twice the width, and a width of 0 still gives 1 by 2. Without a preview
// body it does nothing.
void GenerateTheme::placePreview() {
    if (!_preview)
        return;
    const Navigator* nav = Navigator::of(this);
    const int screen = nav ? nav->width() : (window() ? window()->width() : width());
    const int w = std::min(kMaxPreviewWidth, int(screen / kPreviewWidthDivisor));
    _preview->setFixedSize(std::max(1, w), std::max(2, 2 * w));
}

void GenerateTheme::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePreview();
}

// ---- operations

void GenerateTheme::_generate() {
    // Numbers the requests, so a late answer can be told from the current one: if run 1 answers
    // when _run is 2, it is dropped.
    const int run = ++_run;
    const QString prompt = _prompt;  // as typed, not trimmed
    // The state has to change before the coroutine starts: with no AI service, generating()
    // reaches its state check without waiting and would find the old state, so no error would
    // show.
    setState(_ThemeGenState::generating);
    async::fireAndForget(generating(QPointer<GenerateTheme>(this), prompt, run),
                         QStringLiteral("theme generation"));
}

// Takes its arguments by value, as the sheet and its prompt may be gone when co_await resumes. The
// QPointer then reads null instead of dangling.
QCoro::Task<void> GenerateTheme::generating(QPointer<GenerateTheme> self, QString prompt, int run) {
    std::optional<ThemeModel> theme;
    // The local shared_ptr keeps the service alive while its answer is awaited.
    std::shared_ptr<AiService> ai = controlServices().ai;
    if (ai) {
        try {
            auto asking = ai->createTheme(prompt);
            theme = co_await std::move(asking);
        } catch (const std::exception&) {
            theme.reset();  // every failure is the error body, and nothing is logged
        }
    }
    if (!self || !shownByNavigator(self) || self->_run != run ||
        self->_state != _ThemeGenState::generating)
        co_return;  // the sheet closed (or moved on) meanwhile: the answer is dropped
    if (!theme) {
        self->setState(_ThemeGenState::error);
        co_return;
    }
    self->_generated = std::move(theme);
    // The new theme is not stored yet, so the marks of an earlier one go, and they go before
    // setState(), whose preview body reads _savedThemeId.
    self->_savedThemeId.reset();
    self->_saveFlight.reset();
    self->setState(_ThemeGenState::preview);
}

void GenerateTheme::_save() {
    // A second tap while the store runs stores nothing more.
    if (_savedThemeId || _saveFlight || !_generated)
        return;
    auto flight = std::make_shared<SaveFlight>();
    // Set before the task starts, because saving() compares it with its own flight at the end; a
    // store that finished without waiting would otherwise leave the preview unmarked.
    _saveFlight = flight;
    async::fireAndForget(saving(QPointer<GenerateTheme>(this), _scope, *_generated, flight),
                         QStringLiteral("theme save"));
}

// Stores the theme, then reports in a fixed order: first the flight, which serves an Apply that
// has already closed the sheet, then the sheet if it still waits for this save, and last the
// error. If the scope is gone, nothing is stored and the flight ends without an id or an error.
QCoro::Task<void> GenerateTheme::saving(QPointer<GenerateTheme> self, QPointer<AppScope> scope,
                                        ThemeModel theme, std::shared_ptr<SaveFlight> flight) {
    std::exception_ptr failure;
    std::optional<qint64> id;
    if (scope) {
        try {
            auto adding = scope->themes().addTheme(theme);
            id = co_await std::move(adding);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    flight->done = true;
    flight->id = id;
    // Set by _apply() while the store was running. It is moved out first, so the flight cannot run
    // it twice.
    if (flight->then) {
        auto then = std::move(flight->then);
        then(id);
    }
    // If _regenerate() has dropped the flight, the id belongs to a theme no longer shown and is
    // ignored. When the store gave no id, the flight is still cleared, which lets Save be pressed
    // again.
    if (self && shownByNavigator(self) && self->_saveFlight == flight) {
        self->_saveFlight.reset();
        if (id) {
            // The held theme gets the row id, so a later Apply hands over a stored theme: with an
            // id of 7, the copy carries 7.
            self->_generated = theme.copyWith({.id = *id});
            self->_savedThemeId = id;
            self->rebuildBody();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// What is handed over depends on the save: a finished one gives the theme with its row id, a
// running one delays the callback until the store ends, and with none the theme goes without an
// id. A store that fails still leads to the callback, without an id.
void GenerateTheme::_apply() {
    if (!_generated)
        return;
    // Theme, callback and flight are copied because closing the route may destroy the sheet; after
    // closeOwnRoute() no member may be read.
    const ThemeModel theme = *_generated;
    OnApply onApply = _onApply;
    std::shared_ptr<SaveFlight> flight = _saveFlight;
    closeOwnRoute(this);
    if (!onApply)
        return;
    if (flight && !flight->done) {
        // A Save still running: the theme is handed over with its row id once stored, so the
        // opener does not store it a second time.
        flight->then = [onApply, theme](std::optional<qint64> id) {
            onApply(id ? theme.copyWith({.id = *id}) : theme);
        };
        return;
    }
    onApply(theme);
}

// Goes back to the prompt and does not ask the service by itself. A store already running is not
// stopped and may still add its row, but saving() no longer finds its flight here and leaves the
// sheet alone.
void GenerateTheme::_regenerate() {
    _generated.reset();
    _savedThemeId.reset();
    _saveFlight.reset();
    setState(_ThemeGenState::idle);
}

// Has no theme to clear: the error body is reached from the prompt, where _generated is empty.
void GenerateTheme::_tryAgain() {
    setState(_ThemeGenState::idle);
}

}  // namespace brevola
