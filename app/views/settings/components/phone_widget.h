#pragma once
// A non-interactive mock phone screen of a theme: its background colour, a bar whose primary
// and background colours swap in the alternative style, sample task tiles in the primary
// colour at the theme's tile opacity with text in the font colour, and a navigation bar with
// Tasks, Notes, Lists and Events, all in the theme's font family. Aspect ratio 1 : 2.

#include "models/theme_model.h"

#include <QWidget>

namespace brevola {

class PhoneWidget : public QWidget {
    Q_OBJECT
public:
    // maxWidth: the preview's width; its height is twice that.
    PhoneWidget(ThemeModel theme, bool alternativeAppbar, int width, QWidget* parent = nullptr);

    const ThemeModel& theme() const { return _theme; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeModel _theme;
    bool _alternative;
};

}  // namespace brevola
