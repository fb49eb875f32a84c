#pragma once
// The small icon and pill buttons of the drawing page and the task page: an icon-font glyph
// with its tooltip as the accessible name (the glyph is never a name), themed by the caller.

#include "themes/theme_tokens.h"

#include <QString>
#include <QToolButton>

namespace brevola {

// An icon-only button; name: its tooltip and accessible name.
QToolButton* makeIconButton(QWidget* parent, QStringView icon, const QString& name);
// An icon and a label side by side (a pill).
QToolButton* makePillButton(QWidget* parent, QStringView icon, const QString& label);
// Renames a button (tooltip and accessible name) at a change of language.
void nameButton(QToolButton* button, const QString& name);
// The style of a button: fill, contents colour, corner radius and font.
void styleButton(QToolButton* button, const QColor& fill, const QColor& ink, int radius,
                 const QFont& font);

}  // namespace brevola
