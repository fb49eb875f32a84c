#pragma once
// The mock phone screen of a theme, drawn and never interactive: the theme's background with
// the user's background image, a row of filter chips ("All Tasks" selected, "Favorites",
// "Completed", "Calendar"; in the alternative style on a primary strip with the colours
// swapped, as the app bars are), sample tasks "Task 1", "Task 2", ... on tiles in the primary
// colour at the theme's tile opacity with their text in the font colour, and the bottom bar,
// 45 high, with Tasks, Notes, Lists and Events, all in the theme's font family. The widget is
// twice as high as it is wide.
//
// ThemeStoryCard is the 380 x 720 story picture of a theme on its background colour: the
// brand line (the program's icon and "Brevola" in the primary colour at 11 pt), the phone in
// the standard style, 70 % of the screen's width but at most 320 wide, and the theme's name
// under it in the primary colour at 12 pt.

#include "models/theme_model.h"
#include "themes/background_image.h"

#include <QImage>
#include <QWidget>

namespace brevola {

class PhoneWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 16;

    PhoneWidget(ThemeModel theme, bool alternativeAppbar, QWidget* parent = nullptr);

    void setTheme(ThemeModel theme, bool alternativeAppbar);
    // The user's background image behind the content (none: the colour alone).
    void setBackground(std::optional<BackgroundImage> background);
    const ThemeModel& theme() const { return _theme; }
    bool alternativeAppbar() const { return _alternative; }
    // The bar's fill and its ink (icons and title).
    QColor barColour() const;
    QColor barInk() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return 2 * width; }
    QSize sizeHint() const override { return {160, 320}; }

    // Draws the phone of a theme into a rectangle of a painter.
    static void paintPhone(QPainter& p, const QRectF& area, const ThemeModel& theme,
                           bool alternativeAppbar,
                           const std::optional<BackgroundImage>& background = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeModel _theme;
    bool _alternative;
    std::optional<BackgroundImage> _background;
};

class ThemeStoryCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 720;

    // `screenWidth`: the width of the window the story is made in.
    ThemeStoryCard(ThemeModel theme, std::optional<BackgroundImage> background, int screenWidth,
                   QWidget* parent = nullptr);

    static double phoneWidth(int screenWidth);

    // The card as a picture at a pixel density (the story share takes three).
    QImage render(double pixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCard(QPainter& p) const;

    ThemeModel _theme;
    std::optional<BackgroundImage> _background;
    int _screenWidth;
};

}  // namespace brevola
