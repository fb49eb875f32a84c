/*
 * Builds the drawing page's control panel and keeps it in step with a shared DrawingState. A click
 * writes to the state or goes to the undo stack; their signals run refresh, which calls applyTheme
 * to work out colours, checked marks, visibility and enabled flags again from the state. Texts
 * take a separate path through retranslate, at construction and on a language change. Colour
 * picking and saving are coroutines, so they check that the panel still exists before they touch
 * it after a wait.
 */
#include "views/drawing_screen/canvas_side_bar.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/drawing_canvas.h"
#include "views/drawing_screen/drawing_color_dialog.h"
#include "views/drawing_screen/drawing_state.h"
#include "views/drawing_screen/tool_buttons.h"
#include "views/drawing_screen/undo_redo_stack.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>

#include <cmath>

namespace brevola {

namespace {

// The slider works in tenths: its range is 1..50 without steps for the user.
constexpr int kSliderScale = 10;

// The order here is the order of the chips in the row, and each paper value becomes a key of
// _templates.
const std::pair<BackgroundTemplate, const char16_t*> kTemplateIcons[] = {
    {BackgroundTemplate::blank, u"crop_square"},
    {BackgroundTemplate::lined, u"horizontal_rule"},
    {BackgroundTemplate::grid, u"grid_on"},
    {BackgroundTemplate::dotted, u"more_horiz"},
};
const std::pair<DrawingMode, const char16_t*> kToolIcons[] = {
    {DrawingMode::pencil, u"edit"},
    {DrawingMode::line, u"horizontal_rule"},
    {DrawingMode::circle, u"radio_button_unchecked"},
    {DrawingMode::square, u"crop_square"},
    {DrawingMode::polygon, u"change_history"},
    {DrawingMode::eraser, u"auto_fix_normal"},
};

QString templateName(const S& s, BackgroundTemplate paper) {
    switch (paper) {
        case BackgroundTemplate::blank:
            return s.drawingTemplateBlank();
        case BackgroundTemplate::lined:
            return s.drawingTemplateLined();
        case BackgroundTemplate::grid:
            return s.drawingTemplateGrid();
        case BackgroundTemplate::dotted:
            return s.drawingTemplateDotted();
    }
    // Reached only by a value outside the cases above. With no default label, the compiler can
    // warn when a new enumerator has no name here.
    return {};
}

// Tools have no catalogue names; these English names are what readers announce.
QString toolName(DrawingMode mode) {
    switch (mode) {
        case DrawingMode::pencil:
            return QStringLiteral("Pencil");
        case DrawingMode::line:
            return QStringLiteral("Line");
        case DrawingMode::circle:
            return QStringLiteral("Circle");
        case DrawingMode::square:
            return QStringLiteral("Square");
        case DrawingMode::polygon:
            return QStringLiteral("Polygon");
        case DrawingMode::eraser:
            return QStringLiteral("Eraser");
    }
    return {};
}

// Wraps a row so that it scrolls sideways when the panel is too narrow. The scroll area takes
// ownership of the row, so callers create it without a parent. The height is fixed from the size
// hint at this moment, so the buttons must already be in the row: a hint of 40 gives a height of
// 48.
QWidget* sideways(QWidget* row, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(row);
    // Lets the row grow to the width of the viewport, so that a stretch inside it has room to act.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(row->sizeHint().height() + 8);
    return scroll;
}

}  // namespace

CanvasSideBar::CanvasSideBar(DrawingState* state, std::function<QSize()> canvasSize,
                             QWidget* parent)
    : QWidget(parent),
      _state(state),
      _canvasSize(std::move(canvasSize)),
      _stack(new UndoRedoStack(state)) {
    setObjectName(QStringLiteral("canvasSideBar"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    // The four build methods must run before retranslate and applyTheme, which use the control
    // pointers without a null check.
    column->addWidget(buildTemplateRow());
    column->addWidget(buildToolsRow());
    column->addWidget(buildSizeRow());
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(buildActionRow());
    connect(state, &DrawingState::settingsChanged, this, [this] { refresh(); });
    connect(state, &DrawingState::sketchesChanged, this, [this] { refresh(); });
    // Redo depends on the stack and not on the sketch list, so it needs a signal of its own next
    // to sketchesChanged.
    connect(_stack, &UndoRedoStack::canRedoChanged, this, [this] { refresh(); });
    retranslate();
    bindTheme(this, [this](const ThemeTokens& t) { applyTheme(t); });
}

QWidget* CanvasSideBar::buildTemplateRow() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (const auto& [paper, icon] : kTemplateIcons) {
        QToolButton* chip = makePillButton(row, icon, QString());
        // The init-capture gives each chip its own copy of the paper value, independent of the
        // loop's binding.
        connect(chip, &QToolButton::clicked, this, [this, p = paper] { _state->setPaper(p); });
        _templates.insert(paper, chip);
        line->addWidget(chip);
    }
    line->addStretch();
    return sideways(row, this);
}

QWidget* CanvasSideBar::buildToolsRow() {
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QWidget;
    auto* toolLine = new QHBoxLayout(tools);
    toolLine->setContentsMargins(0, 0, 0, 0);
    for (const auto& [mode, icon] : kToolIcons) {
        QToolButton* button = makeIconButton(tools, icon, toolName(mode));
        connect(button, &QToolButton::clicked, this, [this, m = mode] { _state->setMode(m); });
        _tools.insert(mode, button);
        toolLine->addWidget(button);
    }
    // Only the tools scroll. The stretch factor gives them the spare width, while the divider and
    // the two swatches sit outside the scroll area and stay in view on a narrow panel.
    line->addWidget(sideways(tools, box), 1);
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::VLine);
    line->addWidget(divider);
    // Both swatches start without icon or name: applyTheme paints the colours and retranslate sets
    // the names.
    _penSwatch = makeIconButton(box, u"", QString());
    _backgroundSwatch = makeIconButton(box, u"", QString());
    connect(_penSwatch, &QToolButton::clicked, this,
            [this] { async::fireAndForget(pickColour(true), QStringLiteral("pen colour")); });
    connect(_backgroundSwatch, &QToolButton::clicked, this, [this] {
        async::fireAndForget(pickColour(false), QStringLiteral("background colour"));
    });
    line->addWidget(_penSwatch);
    line->addWidget(_backgroundSwatch);
    return box;
}

QWidget* CanvasSideBar::buildSizeRow() {
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    _sizeIcon = new QLabel(glyph(u"line_weight"), box);
    _slider = new QSlider(Qt::Horizontal, box);
    // The range has to be set before the value, because a slider clamps to its current range and
    // Qt's default ends at 99: a stroke size of 30 is the value 300 and would be cut to 99.
    _slider->setRange(static_cast<int>(DrawingState::kMinSize * kSliderScale),
                      static_cast<int>(DrawingState::kMaxSize * kSliderScale));
    // Set before valueChanged is connected, so that building the row does not write to the state.
    // The cast drops what is finer than a tenth: 4.57 becomes 45, which would go back as 4.5.
    _slider->setValue(static_cast<int>(_state->strokeSize() * kSliderScale));
    // The conversion to double keeps the tenths: 123 gives 12.3, where an integer division would
    // give 12.
    connect(_slider, &QSlider::valueChanged, this,
            [this](int v) { _state->setSize(double(v) / kSliderScale); });
    _sizeLabel = new QLabel(box);
    _filled = makePillButton(box, u"format_color_fill", QString());
    // The new value is the opposite of what the state holds; the button keeps no flag of its own
    // for it.
    connect(_filled, &QToolButton::clicked, this, [this] { _state->setFilled(!_state->filled()); });
    // The stepper has its own container, so that applyTheme can show or hide both buttons and the
    // number with one call.
    _stepper = new QWidget(box);
    auto* steps = new QHBoxLayout(_stepper);
    steps->setContentsMargins(0, 0, 0, 0);
    _minus = makeIconButton(_stepper, u"remove", QStringLiteral("Fewer sides"));
    _sides = new QLabel(_stepper);
    _plus = makeIconButton(_stepper, u"add", QStringLiteral("More sides"));
    connect(_minus, &QToolButton::clicked, this, [this] {
        // The limit is checked at the click, since the button stays enabled at the minimum: from
        // kMinSides + 1 one click reaches kMinSides and the next does nothing.
        if (_state->sides() > DrawingState::kMinSides)
            _state->setSides(_state->sides() - 1);
    });
    connect(_plus, &QToolButton::clicked, this, [this] {
        if (_state->sides() < DrawingState::kMaxSides)
            _state->setSides(_state->sides() + 1);
    });
    steps->addWidget(_minus);
    steps->addWidget(_sides);
    steps->addWidget(_plus);
    line->addWidget(_sizeIcon);
    line->addWidget(_slider, 1);
    line->addWidget(_sizeLabel);
    line->addWidget(_filled);
    line->addWidget(_stepper);
    return box;
}

QWidget* CanvasSideBar::buildActionRow() {
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    _undo = makeIconButton(box, u"undo", QString());
    _redo = makeIconButton(box, u"redo", QString());
    _clear = makeIconButton(box, u"cleaning_services", QString());
    _save = makePillButton(box, u"check", QString());
    // These three go straight to the stack. The panel learns of the result through sketchesChanged
    // and canRedoChanged, not from the click.
    connect(_undo, &QToolButton::clicked, _stack, &UndoRedoStack::undo);
    connect(_redo, &QToolButton::clicked, _stack, &UndoRedoStack::redo);
    connect(_clear, &QToolButton::clicked, _stack, &UndoRedoStack::clear);
    connect(_save, &QToolButton::clicked, this,
            [this] { async::fireAndForget(save(), QStringLiteral("drawing save")); });
    line->addWidget(_undo);
    line->addWidget(_redo);
    line->addWidget(_clear);
    line->addStretch();
    line->addWidget(_save);
    return box;
}

// Fetches the texts anew on each call, so it can run again after a language change. The tool
// buttons, the side stepper and the slider have fixed English names and do not depend on the
// catalogue.
void CanvasSideBar::retranslate() {
    const S s = currentTexts();
    for (auto it = _templates.cbegin(); it != _templates.cend(); ++it)
        nameButton(it.value(), templateName(s, it.key()));
    nameButton(_penSwatch, s.drawingColor());
    nameButton(_backgroundSwatch, s.drawingBackgroundColor());
    nameButton(_filled, s.drawingFilled());
    nameButton(_undo, s.undo());
    nameButton(_redo, s.redo());
    nameButton(_clear, s.clear());
    nameButton(_save, s.save());
    _slider->setAccessibleName(QStringLiteral("Size"));
}

// The type check also keeps out the palette change that applyTheme causes with its own setPalette
// call; that event goes only to the base class.
void CanvasSideBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// A state change takes the same path as a theme change, with the current tokens, so the look is
// worked out in one place.
void CanvasSideBar::refresh() {
    applyTheme(Themes::tokens());
}

// Safe to repeat, as it sets values from the tokens and the state and adds nothing up. It must not
// write to the state, whose signals lead back here through refresh.
void CanvasSideBar::applyTheme(const ThemeTokens& t) {
    QPalette p = palette();
    p.setColor(QPalette::Window, t.background);
    setPalette(p);
    const QFont label = t.text(13, 500);
    for (auto it = _templates.cbegin(); it != _templates.cend(); ++it) {
        const bool on = it.key() == _state->paper();
        styleButton(it.value(), on ? t.primary : t.primaryAt(0.08), on ? t.fontColor : t.primary,
                    t.radius.full, label);
        // Checkable has to come first, because Qt ignores setChecked on a button that is not
        // checkable. setChecked emits toggled but not clicked, so the handler that writes the
        // paper does not run.
        it.value()->setCheckable(true);
        it.value()->setChecked(on);
    }
    for (auto it = _tools.cbegin(); it != _tools.cend(); ++it) {
        const bool on = it.key() == _state->mode();
        styleButton(it.value(), on ? t.primaryAt(0.14) : QColor(Qt::transparent),
                    on ? t.primary : t.primaryAt(0.55), t.radius.medium,
                    t.iconFont(it.key() == DrawingMode::eraser ? t.icon.small : t.icon.medium));
        it.value()->setCheckable(true);
        it.value()->setChecked(on);
        it.value()->setFixedSize(t.tap.minimum, t.tap.minimum);
    }
    const int swatch = t.scaled(34);
    _penSwatch->setFixedSize(swatch, swatch);
    // A radius of half the side makes the square button round: 34 gives 17. The two-string arg
    // fills %1 and %2 together, and the next arg takes the lowest marker left, %3.
    _penSwatch->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:1.5px solid %2;"
                                             "border-radius:%3px;}")
                                  .arg(cssColour(_state->penColor()), cssColour(t.primaryAt(0.2)))
                                  .arg(swatch / 2));
    // Here the button's own fill is the theme background, and the chosen colour shows as the text
    // colour of the circle glyph. The glyph needs the icon font set with it.
    _backgroundSwatch->setFixedSize(swatch, swatch);
    _backgroundSwatch->setFont(t.iconFont(t.icon.small));
    _backgroundSwatch->setText(glyph(u"circle"));
    _backgroundSwatch->setStyleSheet(
        QStringLiteral(
            "QToolButton{background:%1;color:%2;border:2px solid %3;border-radius:%4px;}")
            .arg(cssColour(t.background), cssColour(_state->backgroundColor()),
                 cssColour(t.primaryAt(0.35)))
            .arg(swatch / 2));
    _sizeIcon->setFont(t.iconFont(t.icon.medium));
    _sizeIcon->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
    _sizeLabel->setFont(t.text(13, 600));
    // The label shows whole numbers although the size has tenths: 12.3 reads 12, and 12.5 reads
    // 13, as lround rounds halves away from zero.
    _sizeLabel->setText(QString::number(std::lround(_state->strokeSize())));
    const DrawingMode mode = _state->mode();
    // Only these modes offer the filled toggle; for pencil, line and eraser it is hidden.
    const bool shape =
        mode == DrawingMode::square || mode == DrawingMode::circle || mode == DrawingMode::polygon;
    _filled->setVisible(shape);
    _filled->setProperty("iconGlyph",
                         glyph(_state->filled() ? u"format_color_fill" : u"crop_square"));
    nameButton(_filled, currentTexts().drawingFilled());
    styleButton(_filled, _state->filled() ? t.primary : t.primaryAt(0.08),
                _state->filled() ? t.fontColor : t.primary, t.radius.full, label);
    _stepper->setVisible(mode == DrawingMode::polygon);
    _sides->setText(QString::number(_state->sides()));
    _sides->setFont(t.text(13, 600));
    for (QToolButton* b : {_minus, _plus})
        styleButton(b, t.primaryAt(0.08), t.primary, t.radius.medium, t.iconFont(t.icon.small));
    // Undo and clear need at least one committed sketch, while redo asks the stack. The flag
    // drives both the enabled state and the fainter colours.
    const bool any = !_state->sketches()->isEmpty();
    const std::pair<QToolButton*, bool> actions[] = {
        {_undo, any}, {_redo, _stack->canRedo()}, {_clear, any}};
    for (const auto& [button, enabled] : actions) {
        button->setEnabled(enabled);
        styleButton(button, t.primaryAt(enabled ? 0.10 : 0.04), t.primaryAt(enabled ? 0.9 : 0.3),
                    t.radius.medium, t.iconFont(t.icon.medium));
    }
    styleButton(_save, t.primary, t.fontColor, t.radius.full, label);
    layout()->setContentsMargins(t.space.m, t.space.s, t.space.m, t.space.s);
}

// The panel may be destroyed while the dialog is open, so the QPointer is taken before the wait
// and tested before _state is used again. No colour means cancelled or dismissed and leaves the
// state as it was.
QCoro::Task<void> CanvasSideBar::pickColour(bool pen) {
    QPointer<CanvasSideBar> self(this);
    const S s = currentTexts();
    const QString title = pen ? s.drawingColor() : s.drawingBackgroundColor();
    const QColor start = pen ? _state->penColor() : _state->backgroundColor();
    auto picking = DrawingColorDialog::pick(self.data(), title, start);
    const std::optional<QColor> colour = co_await std::move(picking);
    if (!self || !colour)
        co_return;
    if (pen)
        _state->setPenColor(*colour);
    else
        _state->setBackgroundColor(*colour);
}

// Without a size callback the size is an invalid QSize, which exportPng treats as empty and
// answers with none. A canvas of 800 by 600 gives a picture of 1600 by 1200. Nothing is awaited
// here, so the export blocks the caller until it is done.
QCoro::Task<std::optional<QByteArray>> CanvasSideBar::getBytes() {
    const QSize size = _canvasSize ? _canvasSize() : QSize();
    co_return DrawingCanvas::exportPng(*_state, size);
}

QCoro::Task<void> CanvasSideBar::save() {
    QPointer<CanvasSideBar> self(this);
    auto exporting = getBytes();
    std::optional<QByteArray> bytes = co_await std::move(exporting);
    // A failed export is passed on too, as an empty optional, so the receiver decides what
    // follows. The test of onSaved matters because calling an empty std::function throws.
    if (self && onSaved)
        onSaved(std::move(bytes));
}

}  // namespace brevola
