#pragma once
// What the five section screens share around their content: the floating add button, the
// user's background image behind the content, the keyboard when shown, and the scroll back
// to the top when the section's own bottom-bar item is tapped again.

#include "themes/background_image.h"

#include <QRect>

#include <optional>

class QObject;
class QScrollBar;
class QWidget;

namespace brevola {

// The 56 × 56 button at the bottom right of `area`; an open drawer stays above it.
void placeFloatingButton(QWidget* button, const QRect& area, QWidget* drawer);
// The background image over `area` of the page, clipped to it (nothing without one).
void paintSectionBackground(QWidget* page, const QRect& area,
                            const std::optional<BackgroundImage>& image);
// The page takes the keyboard unless the focus is already inside it.
void takeKeyboard(QWidget* page);
// The scroll bar back to 0 over a second, decelerating, on the scheduler.
void scrollToTopOverASecond(QScrollBar* bar, QObject* owner);

}  // namespace brevola
