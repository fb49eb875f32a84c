#pragma once
// The card under a painted task row (the tasks' and the locked tasks' lists): the primary
// colour at the chosen opacity, rounded, with a ring while the row has the keyboard's focus.

#include "themes/theme_tokens.h"

#include <QRect>

class QPainter;

namespace brevola {

void paintRowCard(QPainter* p, const ThemeTokens& t, const QRect& card, double opacity,
                  bool focused);

}  // namespace brevola
