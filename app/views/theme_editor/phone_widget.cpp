#include "views/theme_editor/phone_widget.h"

#include "generated/current_texts.h"
#include "themes/theme_tokens.h"
#include "views/common/view_icons.h"
#include "views/theme_editor/font_catalogue.h"

#include <QPainter>
#include <QPainterPath>

namespace brevola {
namespace {

constexpr int kSampleTiles = 5;

QFont themeFont(const ThemeModel& theme, double px, int weight) {
    QFont f = FontCatalogue::style(theme.fontFamily.value_or(QStringLiteral("Manrope")));
    f.setPixelSize(std::max(1, qRound(px)));
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont iconFont(double px) {
    QFont f(ThemeTokens::iconFamily());
    f.setPixelSize(std::max(1, qRound(px)));
    return f;
}

// One sample task: the tile, its done circle and two lines of text drawn as bars.
void paintTile(QPainter& p, const QRectF& r, const ThemeModel& theme, int index) {
    const double u = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeTokens::withAlpha(theme.primaryColor, std::clamp(theme.opacity, 0.0, 1.0)));
    p.drawRoundedRect(r, u * 0.25, u * 0.25);
    const QRectF circle(r.left() + u * 0.25, r.center().y() - u * 0.17, u * 0.34, u * 0.34);
    p.setPen(QPen(theme.fontColor, std::max(1.0, u * 0.04)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    const double x = circle.right() + u * 0.22;
    const double full = r.right() - u * 0.3 - x;
    const double widths[] = {0.78, 0.55, 0.68, 0.42, 0.6};
    p.setPen(Qt::NoPen);
    p.setBrush(theme.fontColor);
    p.drawRoundedRect(QRectF(x, r.top() + u * 0.3, full * widths[index % 5], u * 0.14), u * 0.07,
                      u * 0.07);
    p.setBrush(ThemeTokens::withAlpha(theme.fontColor, 0.6));
    p.drawRoundedRect(QRectF(x, r.top() + u * 0.56, full * widths[(index + 2) % 5] * 0.6, u * 0.1),
                      u * 0.05, u * 0.05);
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

void PhoneWidget::setTheme(ThemeModel theme, bool alternativeAppbar) {
    _theme = std::move(theme);
    _alternative = alternativeAppbar;
    update();
}

void PhoneWidget::setBackground(std::optional<BackgroundImage> background) {
    _background = std::move(background);
    update();
}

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
    const double radius = std::min<double>(kCornerRadius, w / 6);
    QPainterPath frame;
    frame.addRoundedRect(area, radius, radius);
    p.setClipPath(frame);
    p.fillRect(area, theme.background);
    if (background && !background->image.isNull())
        p.drawImage(background->placeIn(area.toRect()), background->image);

    // The app bar: a menu, the section's title, the settings.
    const QColor bar = alternativeAppbar ? theme.primaryColor : theme.background;
    const QColor ink = alternativeAppbar ? theme.background : theme.primaryColor;
    const QRectF barRect(area.left(), area.top(), w, w * 0.22);
    p.fillRect(barRect, bar);
    p.setPen(ink);
    p.setFont(iconFont(w * 0.09));
    const double pad = w * 0.06;
    p.drawText(QRectF(barRect.left() + pad, barRect.top(), w * 0.12, barRect.height()),
               Qt::AlignCenter, glyph(u"menu"));
    p.drawText(QRectF(barRect.right() - pad - w * 0.12, barRect.top(), w * 0.12, barRect.height()),
               Qt::AlignCenter, glyph(u"settings"));
    p.setFont(themeFont(theme, w * 0.075, 700));
    const QRectF titleBox = barRect.adjusted(pad + w * 0.16, 0, -pad - w * 0.16, 0);
    p.drawText(titleBox, Qt::AlignCenter,
               QFontMetrics(p.font()).elidedText(currentTexts().tasks(), Qt::ElideRight,
                                                 int(titleBox.width())));

    // Sample tasks.
    const double tileH = w * 0.17;
    const double gap = w * 0.04;
    double y = barRect.bottom() + gap;
    const double navH = w * 0.24;
    for (int i = 0; i < kSampleTiles && y + tileH < area.bottom() - navH - gap; ++i) {
        paintTile(p, QRectF(area.left() + pad, y, w - 2 * pad, tileH), theme, i);
        y += tileH + gap;
    }

    // The bottom bar.
    const QRectF nav(area.left(), area.bottom() - navH, w, navH);
    p.fillRect(nav, theme.primaryColor);
    const S s = currentTexts();
    const QString labels[] = {s.tasks(), s.notes(), s.lists(), s.events()};
    const char16_t* icons[] = {u"task_alt", u"sticky_note_2", u"checklist", u"event"};
    const double cell = w / 4;
    for (int i = 0; i < 4; ++i) {
        const QRectF box(nav.left() + i * cell, nav.top(), cell, nav.height());
        const double alpha = i == 0 ? 1.0 : 0.65;
        p.setPen(ThemeTokens::withAlpha(theme.fontColor, alpha));
        p.setFont(iconFont(w * 0.075));
        p.drawText(QRectF(box.left(), box.top() + navH * 0.16, cell, navH * 0.4), Qt::AlignCenter,
                   glyph(icons[i]));
        p.setFont(themeFont(theme, w * 0.042, i == 0 ? 700 : 500));
        p.drawText(QRectF(box.left(), box.top() + navH * 0.56, cell, navH * 0.3), Qt::AlignCenter,
                   QFontMetrics(p.font()).elidedText(labels[i], Qt::ElideRight, int(cell)));
    }
    // The phone's outline, so a background like the page's still shows the frame.
    p.setClipping(false);
    p.setPen(QPen(ThemeTokens::withAlpha(theme.primaryColor, 0.35), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    p.restore();
}

void PhoneWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPhone(p, QRectF(rect()), _theme, _alternative, _background);
}

ThemeStoryCard::ThemeStoryCard(ThemeModel theme, std::optional<BackgroundImage> background,
                               QWidget* parent)
    : QWidget(parent), _theme(std::move(theme)), _background(std::move(background)) {
    setObjectName(QStringLiteral("themeStoryCard"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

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
    p.fillRect(QRect(0, 0, kWidth, kHeight), _theme.primaryColor);
    // The brand line, then the phone (standard app bar) filling the rest at 1 : 2.
    QFont brand = FontCatalogue::style(_theme.fontFamily.value_or(QStringLiteral("Manrope")));
    brand.setPixelSize(26);
    brand.setWeight(QFont::Bold);
    p.setFont(brand);
    p.setPen(_theme.fontColor);
    const QRectF line(0, 24, kWidth, 40);
    p.drawText(line, Qt::AlignCenter, QStringLiteral("Brevola"));
    const double phoneH = kHeight - line.bottom() - 32;
    const double phoneW = phoneH / 2;
    PhoneWidget::paintPhone(p, QRectF((kWidth - phoneW) / 2, line.bottom() + 16, phoneW, phoneH),
                            _theme, false, _background);
}

}  // namespace brevola
