/*
 * Draws the mock phone and the story card entirely with QPainter, with no child widgets. Both
 * classes end in the same static drawing routine, which works only from its arguments, so the card
 * can place a phone inside its own picture without creating a phone widget. Inside the phone most
 * sizes are fractions of its width with pixel minimums, while the bottom bar keeps a fixed height.
 * The card measures its brand line and caption first and gives the phone the height left between
 * them; the same code paints it on screen and into an exported image.
 */
#include "views/theme_editor/phone_widget.h"

#include "generated/current_texts.h"
#include "themes/theme_tokens.h"
#include "views/common/view_icons.h"
#include "views/theme_editor/font_catalogue.h"
#include "widgets/program_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace brevola {
namespace {

// An upper limit only: the row loop ends sooner when the phone is too short for all of them.
constexpr int kSampleRows = 8;
constexpr double kBottomBarHeight = 45;
constexpr double kStoryBrandIcon = 30;
constexpr double kStoryBrandPt = 11;
constexpr double kStoryNamePt = 12;
constexpr double kStoryPhoneShare = 0.7;  // of the screen's width
constexpr double kStoryPhoneMaxWidth = 320;

// Sized in pixels, so text inside the phone scales with its width whatever the device's
// resolution. The minimum of 1 is there because Qt rejects a pixel size of zero, which rounding
// could give.
QFont themeFont(const ThemeModel& theme, double px, int weight) {
    QFont f = FontCatalogue::style(theme.fontFamily.value_or(QStringLiteral("Manrope")));
    f.setPixelSize(std::max(1, qRound(px)));
    f.setWeight(QFont::Weight(weight));
    return f;
}
// Sized in points, which Qt turns into pixels by the target's resolution; text set in this font
// therefore has to be measured against the device being painted.
QFont themeFontPt(const ThemeModel& theme, double pt, int weight) {
    QFont f = FontCatalogue::style(theme.fontFamily.value_or(QStringLiteral("Manrope")));
    f.setPointSizeF(pt);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont iconFont(double px) {
    QFont f(ThemeTokens::iconFamily());
    f.setPixelSize(std::max(1, qRound(px)));
    return f;
}

// The filter chips along the top, the first one selected; those past the right edge are cut
// off as in a scrolled row.
double paintChips(QPainter& p, const QRectF& strip, const ThemeModel& theme, QColor ink, double w) {
    const QString chips[] = {QStringLiteral("All Tasks"), QStringLiteral("Favorites"),
                             QStringLiteral("Completed"), QStringLiteral("Calendar")};
    const QFont font = themeFont(theme, std::max(7.0, w * 0.04), 600);
    const QFontMetricsF m(font);
    const double h = m.height() + w * 0.035;
    const double pad = w * 0.035;
    double x = strip.left() + w * 0.05;
    const double y = strip.top() + (strip.height() - h) / 2;
    p.setFont(font);
    // A chip that starts inside the strip is drawn whole and cut by the caller's clip; one that
    // would start beyond the edge is skipped.
    for (int i = 0; i < 4 && x < strip.right(); ++i) {
        const QRectF chip(x, y, m.horizontalAdvance(chips[i]) + 2 * pad, h);
        p.setPen(QPen(ink, 1));
        p.setBrush(i == 0 ? QBrush(ink) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), h / 2, h / 2);
        // The selected chip is filled with the ink, so its text needs another colour: the font
        // colour when the ink is the primary colour, otherwise the primary colour. If an
        // alternative theme's background equals its primary colour, this test still picks the font
        // colour.
        p.setPen(i == 0 ? (ink == theme.primaryColor ? theme.fontColor : theme.primaryColor) : ink);
        p.drawText(chip, Qt::AlignCenter, chips[i]);
        x = chip.right() + w * 0.025;
    }
    return h;
}

// One sample task: the tile, its done circle and its title "Task n".
void paintRow(QPainter& p, const QRectF& r, const ThemeModel& theme, int number) {
    // The tile's height is the unit for everything in the row. At 24 high the circle starts 6 from
    // the left and is 8.16 across.
    const double u = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeTokens::withAlpha(theme.primaryColor, std::clamp(theme.opacity, 0.0, 1.0)));
    p.drawRoundedRect(r, u * 0.25, u * 0.25);
    const QRectF circle(r.left() + u * 0.25, r.center().y() - u * 0.17, u * 0.34, u * 0.34);
    p.setPen(QPen(theme.fontColor, std::max(1.0, u * 0.04)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    const double x = circle.right() + u * 0.22;
    p.setFont(themeFont(theme, u * 0.3, 600));
    p.drawText(QRectF(x, r.top(), r.right() - u * 0.3 - x, u), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Task ") + QString::number(number));
}

}  // namespace

PhoneWidget::PhoneWidget(ThemeModel theme, bool alternativeAppbar, QWidget* parent)
    : QWidget(parent), _theme(std::move(theme)), _alternative(alternativeAppbar) {
    setObjectName(QStringLiteral("phonePreview"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(currentTexts().widgetPreview());
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Leaves the background image as it was; that changes only through setBackground.
void PhoneWidget::setTheme(ThemeModel theme, bool alternativeAppbar) {
    _theme = std::move(theme);
    _alternative = alternativeAppbar;
    update();
}

void PhoneWidget::setBackground(std::optional<BackgroundImage> background) {
    _background = std::move(background);
    update();
}

// paintPhone makes its own choice of strip colours and doesn't call this or barInk, so a change to
// the swap has to be made in both places.
QColor PhoneWidget::barColour() const {
    return _alternative ? _theme.primaryColor : _theme.background;
}

QColor PhoneWidget::barInk() const {
    return _alternative ? _theme.background : _theme.primaryColor;
}

void PhoneWidget::paintPhone(QPainter& p, const QRectF& area, const ThemeModel& theme,
                             bool alternativeAppbar,
                             const std::optional<BackgroundImage>& background) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = area.width();
    // Narrow phones get smaller corners: below 96 wide the sixth takes over, so 60 wide gives a
    // radius of 10.
    const double radius = std::min<double>(kCornerRadius, w / 6);
    QPainterPath frame;
    frame.addRoundedRect(area, radius, radius);
    p.setClipPath(frame);
    p.fillRect(area, theme.background);
    if (background && !background->image.isNull())
        p.drawImage(background->placeIn(area.toRect()), background->image);

    // The filter chips on the top strip (in the alternative style a primary strip, as the
    // app bars are), then the sample tasks.
    const double pad = w * 0.06;
    // In the standard style the strip stays transparent, so the background image shows behind the
    // chips.
    const QColor bar = alternativeAppbar ? theme.primaryColor : Qt::transparent;
    const QColor ink = alternativeAppbar ? theme.background : theme.primaryColor;
    const QRectF strip(area.left(), area.top(), w, std::max(24.0, w * 0.16));
    p.fillRect(strip, bar);
    paintChips(p, strip, theme, ink, w);
    const double rowH = std::max(18.0, w * 0.15);
    const double gap = w * 0.035;
    double y = strip.bottom() + gap;
    const double navH = kBottomBarHeight;
    // A tile is drawn only if it ends more than one gap above the bottom bar. For a 100 x 200
    // phone, tiles are 18 high and start at 27.5 in steps of 21.5; the limit is 151.5, so five
    // fit.
    for (int i = 0; i < kSampleRows && y + rowH < area.bottom() - navH - gap; ++i) {
        paintRow(p, QRectF(area.left() + pad, y, w - 2 * pad, rowH), theme, i + 1);
        y += rowH + gap;
    }

    // The bottom bar.
    const QRectF nav(area.left(), area.bottom() - navH, w, navH);
    p.fillRect(nav, theme.primaryColor);
    const S s = currentTexts();
    // Labels and icons are paired by index, and index 0 is drawn as the selected tab, so both
    // arrays must keep the same order and four entries.
    const QString labels[] = {s.tasks(), s.notes(), s.lists(), s.events()};
    const char16_t* icons[] = {u"task_alt", u"sticky_note_2", u"checklist", u"event"};
    const double cell = w / 4;
    for (int i = 0; i < 4; ++i) {
        const QRectF box(nav.left() + i * cell, nav.top(), cell, nav.height());
        const double alpha = i == 0 ? 1.0 : 0.65;
        p.setPen(ThemeTokens::withAlpha(theme.fontColor, alpha));
        p.setFont(iconFont(navH * 0.4));
        p.drawText(QRectF(box.left(), box.top() + navH * 0.1, cell, navH * 0.45), Qt::AlignCenter,
                   glyph(icons[i]));
        // At 160 wide the label would be 5.6 pixels and is raised to 7; at 320 it is held at 11.
        p.setFont(themeFont(theme, std::clamp(w * 0.035, 7.0, 11.0), i == 0 ? 700 : 500));
        p.drawText(QRectF(box.left(), box.top() + navH * 0.55, cell, navH * 0.38), Qt::AlignCenter,
                   QFontMetrics(p.font()).elidedText(labels[i], Qt::ElideRight, int(cell)));
    }
    // The phone's outline, so a background like the page's still shows the frame.
    p.setClipping(false);
    p.setPen(QPen(ThemeTokens::withAlpha(theme.primaryColor, 0.35), 1.5));
    p.setBrush(Qt::NoBrush);
    // The inset is half the pen's width, which keeps the whole stroke inside the area.
    p.drawRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    p.restore();
}

void PhoneWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPhone(p, QRectF(rect()), _theme, _alternative, _background);
}

ThemeStoryCard::ThemeStoryCard(ThemeModel theme, std::optional<BackgroundImage> background,
                               int screenWidth, QWidget* parent)
    : QWidget(parent),
      _theme(std::move(theme)),
      _background(std::move(background)),
      _screenWidth(screenWidth) {
    setObjectName(QStringLiteral("themeStoryCard"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double ThemeStoryCard::phoneWidth(int screenWidth) {
    // A 400 wide window gives 280, a 600 wide one stops at 320, and a negative width counts as 0.
    return std::min(kStoryPhoneMaxWidth, std::max(0, screenWidth) * kStoryPhoneShare);
}

// The pixel ratio enlarges the image but not the coordinates, so paintCard still works in 380 x
// 720: a ratio of 3 gives 1140 x 2160 pixels. A new QImage holds undefined pixels, hence the fill
// before painting.
QImage ThemeStoryCard::render(double pixelRatio) const {
    QImage image(QSize(qRound(kWidth * pixelRatio), qRound(kHeight * pixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintCard(p);
    return image;
}

void ThemeStoryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCard(p);
}

void ThemeStoryCard::paintCard(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only the colour covers the card; the background image appears inside the phone alone.
    p.fillRect(QRect(0, 0, kWidth, kHeight), _theme.background);
    // The brand line: the program's icon and the name in the primary colour.
    const QFont brand = themeFontPt(_theme, kStoryBrandPt, 700);
    const QFontMetricsF brandMetrics(brand, p.device());
    const QString name = QStringLiteral("Brevola");
    const double gap = 8;
    // Icon, gap and name are centred as one unit: a name 60 wide makes a line of 98 that starts at
    // 141.
    const double lineW = kStoryBrandIcon + gap + brandMetrics.horizontalAdvance(name);
    const QRectF line((kWidth - lineW) / 2, 24, lineW, kStoryBrandIcon);
    const QImage icon = programIcon(int(kStoryBrandIcon), p.device()->devicePixelRatioF());
    if (!icon.isNull())
        p.drawImage(QRectF(line.topLeft(), QSizeF(kStoryBrandIcon, kStoryBrandIcon)), icon);
    p.setFont(brand);
    p.setPen(_theme.primaryColor);
    p.drawText(line.adjusted(kStoryBrandIcon + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               name);
    // The theme's name under the phone, the phone between.
    const QFont caption = themeFontPt(_theme, kStoryNamePt, 600);
    const double captionH = QFontMetricsF(caption, p.device()).height();
    const double top = line.bottom() + 20;
    const double bottom = kHeight - 24 - captionH - 12;
    const double phoneW = phoneWidth(_screenWidth);
    // The phone gives up its 2:1 shape when space is short. With a caption 20 high there is room
    // for 590, so a 280 wide phone keeps its 560 but a 320 wide one gets 590 instead of 640.
    const double phoneH = std::min(2 * phoneW, bottom - top);
    const QRectF phone((kWidth - phoneW) / 2, top, phoneW, phoneH);
    PhoneWidget::paintPhone(p, phone, _theme, false, _background);
    p.setFont(caption);
    p.setPen(_theme.primaryColor);
    // Placed from the phone's real bottom edge, so the caption moves up with a shorter phone.
    const QRectF captionBox(16, phone.bottom() + 12, kWidth - 32, captionH);
    p.drawText(captionBox, Qt::AlignCenter,
               QFontMetricsF(caption, p.device())
                   .elidedText(_theme.name, Qt::ElideRight, captionBox.width()));
}

}  // namespace brevola
