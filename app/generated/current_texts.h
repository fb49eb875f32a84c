#pragma once
// The catalogue instance that code outside the screens reads (the shell, undo prompts,
// notifications): the one of the last load, English before any load.

#include "generated/l10n.h"

namespace brevola {

inline S currentTexts() {
    if (S::hasCurrent())
        return S::current();
    return S::load(AppLocale::fromName(QStringLiteral("en")));
}

}  // namespace brevola
