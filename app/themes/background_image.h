#pragma once
// The user's background image of the section screens: the file of the "imagePath"
// reference, decoded 1080 wide, and how it fills the screen ("imageFit": 1 fill, 2 fit the
// width, anything else contain). The file found for a reference is kept while the reference
// stays the same; the settings forget it when they replace or delete the image.

#include <QImage>
#include <QRect>

#include <optional>

namespace brevola {

class SharedPreferencesService;

enum class BackgroundFit { fill, fitWidth, contain };

struct BackgroundImage {
    QImage image;
    BackgroundFit fit = BackgroundFit::contain;

    // Where the image goes in `area` (it may reach outside: the caller clips).
    QRect placeIn(const QRect& area) const;
};

// None when no reference is stored or its file is gone; a reference whose file is gone is
// removed, but only once the image folder is known.
std::optional<BackgroundImage> readBackgroundImage(SharedPreferencesService& prefs);
void forgetBackgroundImage();

}  // namespace brevola
