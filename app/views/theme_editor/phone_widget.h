#pragma once
// The mock phone screen of a theme, drawn and never interactive: the theme's background with
// the user's background image, an app bar (its primary and background colours swapped in the
// alternative style), sample task tiles in the primary colour at the theme's tile opacity with
// their lines in the font colour, and the bottom bar with Tasks, Notes, Lists and Events, all
// in the theme's font family. Always twice as high as it is wide.
//
// ThemeStoryCard is the 380 x 720 story picture of a theme: a brand line over its phone in
// the standard app-bar style.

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

    explicit ThemeStoryCard(ThemeModel theme,
                            std::optional<BackgroundImage> background = std::nullopt,
                            QWidget* parent = nullptr);

    // The card as a picture at a pixel density (the story share takes three).
    QImage render(double pixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCard(QPainter& p) const;

    ThemeModel _theme;
    std::optional<BackgroundImage> _background;
};

}  // namespace brevola
