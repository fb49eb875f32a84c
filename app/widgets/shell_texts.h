#pragma once
// The catalogue instance the shell reads its texts from: the one of the last load, English
// before any load (services and tests may show a message before the root has loaded one).

#include "generated/l10n.h"

namespace brevola {

inline S shellTexts() {
    if (S::hasCurrent())
        return S::current();
    return S::load(AppLocale::fromName(QStringLiteral("en")));
}

}  // namespace brevola
