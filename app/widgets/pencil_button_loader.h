#pragma once
// The loader inside a working button: the dots animation at a height, as wide as its ratio
// makes it, in the font colour on the primary colour unless told otherwise.

#include "widgets/pencil_lottie.h"

namespace brevola {

class PencilButtonLoader : public PencilLottie {
    Q_OBJECT
public:
    explicit PencilButtonLoader(double height, std::optional<QColor> colour = {},
                                std::optional<QColor> background = {}, QWidget* parent = nullptr);
};

}  // namespace brevola
