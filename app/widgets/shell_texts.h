#pragma once
// The catalogue instance the shell reads its texts from: the one of the last load, English
// before any load (services and tests may show a message before the root has loaded one).

#include "generated/current_texts.h"

namespace brevola {

inline S shellTexts() {
    return currentTexts();
}

}  // namespace brevola
