#pragma once
// How the controls show themselves to assistive technologies (the accessibility tree that
// screen readers walk over AT-SPI). Installed once by the root, before any window shows:
// - every button's action does what its click does: "Press" (or "Toggle" for a check-box
//   button) clicks it, at once, so a screen reader can choose a language or change a tab;
// - an icon-only button is named by its tooltip, never by its icon glyph;
// - a decorative icon (a label that shows only an icon glyph, or a widget marked with
//   markDecorative) is not in the tree;
// - the snackbar's card is an alert with its title and message, a dialog a dialog named by
//   its title, a clamped text a static text.

#include <QString>

class QWidget;

namespace brevola {

void installAccessibleControls();

// Leaves `widget` out of the accessibility tree (it only decorates its parent).
void markDecorative(QWidget* widget);
bool isDecorative(const QWidget* widget);

// A text made only of icon-font glyphs (the private-use code points).
bool isIconGlyphText(const QString& text);

// Tells assistive technologies that `widget` (a message that just appeared) is to be read
// out now, as an alert.
void announce(QWidget* widget);

}  // namespace brevola
