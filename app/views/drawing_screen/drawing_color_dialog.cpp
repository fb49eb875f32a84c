/*
 * Shows a colour picker in a dialog and returns the choice to a waiting coroutine. The picker's
 * callback keeps _picked current, the buttons pop the dialog with or without that value, and pick
 * turns the popped result into an optional colour.
 */
#include "views/drawing_screen/drawing_color_dialog.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "widgets/my_color_picker.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brevola {

namespace {
constexpr int kPickerWidth = 300;
}

// _picked starts as the given colour, so saving without touching the picker returns that colour.
// It is declared before _picker, whose callback writes to it.
DrawingColorDialog::DrawingColorDialog(const QString& title, QColor start, QWidget* parent)
    : QWidget(parent),
      _picked(start),
      _title(new QLabel(title, this)),
      _picker(new MyColorPicker(
          start, [this](QColor c) { _picked = c; }, this)),
      _cancel(new QPushButton(currentTexts().cancel(), this)),
      _save(new QPushButton(currentTexts().save(), this)) {
    setObjectName(QStringLiteral("drawingColorDialog"));
    setAutoFillBackground(true);
    // A plain picker: no values line and no hex field.
    _picker->hexField()->hide();
    _picker->valuesLabel()->hide();
    _picker->setFixedWidth(kPickerWidth);
    auto* column = new QVBoxLayout(this);
    column->addWidget(_title);
    column->addWidget(_picker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);
    column->addLayout(buttons);
    // The navigator is looked up at the click, because pick creates the dialog without a parent.
    // Popping without a value is what pick reports as no colour.
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
    });
    connect(_save, &QPushButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->pop(QVariant::fromValue(_picked));
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        QPalette p = palette();
        p.setColor(QPalette::Window, t.background);
        setPalette(p);
        _title->setFont(t.font(TextRole::titleMedium));
        _title->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
        layout()->setContentsMargins(t.space.l, t.space.l, t.space.l, t.space.l);
    });
}

// Title and colour are taken by value, so the coroutine owns them. Without a navigator for the
// context no dialog is created.
QCoro::Task<std::optional<QColor>> DrawingColorDialog::pick(QPointer<QWidget> context,
                                                            QString title, QColor start) {
    Navigator* nav = Navigator::of(context);
    if (!nav)
        co_return std::nullopt;
    auto showing = nav->showDialog(new DrawingColorDialog(title, start));
    const std::optional<QVariant> value = co_await std::move(showing);
    // Covers both a missing result and a variant that holds no colour.
    if (!value || !value->canConvert<QColor>())
        co_return std::nullopt;
    co_return value->value<QColor>();
}

}  // namespace brevola
