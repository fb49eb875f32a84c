/*
 * Fills in colours the caller leaves out from the theme as it stands at construction and hands
 * them to PencilLottie as explicit choices, which it keeps through later theme changes.
 */
#include "widgets/pencil_button_loader.h"

#include "themes/themes.h"

namespace brevola {

PencilButtonLoader::PencilButtonLoader(double height, std::optional<QColor> colour,
                                       std::optional<QColor> background, QWidget* parent)
    : PencilLottie(PencilAnimation::dots, height,
                   colour ? colour : std::optional<QColor>(Themes::tokens().fontColor),
                   background ? background : std::optional<QColor>(Themes::tokens().primary),
                   parent) {
    setObjectName(QStringLiteral("pencilButtonLoader"));
}

}  // namespace brevola
