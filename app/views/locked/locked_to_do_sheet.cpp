/*
 * Builds the editor sheet as a column of title, description, gap and button inside one coloured
 * container. The two fields work directly on the controllers passed in, so the sheet keeps no copy
 * of the text and the caller reads the result from those controllers.
 */
#include "views/locked/locked_to_do_sheet.h"

#include "generated/current_texts.h"
#include "themes/themes.h"
#include "widgets/c_button.h"
#include "widgets/material_icons.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/theme_binding.h"

#include <QBoxLayout>
#include <QLabel>

namespace brevola {

LockedToDoSheet::LockedToDoSheet(TextController* title, TextController* text, bool existing,
                                 std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("lockedToDoSheet"));
    const ThemeTokens& t = Themes::tokens();
    const S s = currentTexts();
    _title = new TasksBottomSheetTitle(t.fontColor, title, s.enterTask());
    _title->setObjectName(QStringLiteral("lockedTitleField"));
    _text = new TasksBottomSheetText(t.fontColor, text);
    _text->setObjectName(QStringLiteral("lockedTextField"));
    // When the icon name is not found, character 0 is passed on instead of a code point.
    const std::optional<char32_t> pencil = materialIconCodePoint(u"edit");
    _button =
        new CButton(CButton::glyph(static_cast<char16_t>(pencil.value_or(0))),
                    existing ? s.update() : s.create(), onPressed, ButtonStatus::secondary, true);
    _button->setObjectName(QStringLiteral("lockedSaveButton"));
    auto* spacer = new QWidget;
    spacer->setFixedHeight(t.space.l);
    // The button took a copy of onPressed above; the container is the last user, so only here may
    // it be moved from.
    _container = new TasksBottomSheetContainer(t.primary, {_title, _text, spacer, _button},
                                               std::move(onPressed), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_container);
    // The container's colour is set again through this binding, without building the sheet anew.
    bindTheme(this,
              [this](const ThemeTokens& tokens) { _container->setSheetColour(tokens.primary); });
}

}  // namespace brevola
