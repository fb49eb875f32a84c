#include "widgets/settings_tile.h"

#include "widgets/themed.h"

#include <QPainter>

namespace brevola {
namespace {

constexpr char16_t kChevron = 0xe5cc;
constexpr int kPad = 12;
constexpr int kBox = 36;
constexpr int kGap = 14;
constexpr int kBelow = 4;

}  // namespace

SettingsTile::SettingsTile(std::optional<QString> imageAsset, char16_t icon,
                           std::function<void()> onTap, QString title,
                           std::optional<QString> subtitle, QWidget* parent)
    : QAbstractButton(parent),
      _image(std::move(imageAsset)),
      _icon(icon),
      _onTap(std::move(onTap)),
      _subtitle(std::move(subtitle)) {
    setObjectName(QStringLiteral("settingsTile"));
    setText(title);
    setAccessibleName(title);
    if (_subtitle)
        setAccessibleDescription(*_subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap)
            _onTap();
    });
    bindTheme(this, [this](const ThemeTokens& t) {
        _titleFont = t.text(14, 500);
        _subtitleFont = t.text(11);
        updateGeometry();
        update();
    });
}

QSize SettingsTile::sizeHint() const {
    const QFontMetrics tf(_titleFont);
    int textHeight = tf.height();
    if (_subtitle)
        textHeight += 2 + QFontMetrics(_subtitleFont).height();
    const int row = std::max({kBox, textHeight, Themes::tokens().tap.button - 2 * kPad});
    return {kPad + kBox + kGap + tf.horizontalAdvance(text()) + 20 + kPad, row + 2 * kPad + kBelow};
}

QSize SettingsTile::minimumSizeHint() const {
    return {kPad * 2 + kBox + kGap + 40, sizeHint().height()};
}

void SettingsTile::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect row = rect().adjusted(0, 0, 0, -kBelow);
    if (isDown() || hasFocus()) {
        p.setPen(hasFocus() ? QPen(t.primaryAt(0.4), 1.5) : Qt::NoPen);
        p.setBrush(isDown() ? t.primaryAt(0.08) : Qt::transparent);
        p.drawRoundedRect(QRectF(row).adjusted(1, 1, -1, -1), 14, 14);
    }
    const QRect box(kPad, row.top() + (row.height() - kBox) / 2, kBox, kBox);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(0.08));
    p.drawRoundedRect(box, 10, 10);
    const QRect glyph(box.center().x() - 9, box.center().y() - 9, 18, 18);
    QImage image = _image ? QImage(*_image) : QImage();
    if (!image.isNull()) {
        image = image
                    .scaled(glyph.size() * devicePixelRatioF(), Qt::KeepAspectRatio,
                            Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), t.primary);
        tint.end();
        image.setDevicePixelRatio(devicePixelRatioF());
        p.drawImage(glyph.topLeft(), image);
    } else {
        p.setFont(t.iconFont(18));
        p.setPen(t.primary);
        p.drawText(glyph, Qt::AlignCenter, QString(QChar(_icon)));
    }
    const int chevronX = width() - kPad - 20;
    p.setFont(t.iconFont(20));
    p.setPen(t.primaryAt(0.3));
    p.drawText(QRect(chevronX, row.top(), 20, row.height()), Qt::AlignCenter,
               QString(QChar(kChevron)));

    const int textX = box.right() + 1 + kGap;
    const int textW = std::max(0, chevronX - textX - 4);
    const QFontMetrics tf(_titleFont);
    const QFontMetrics sf(_subtitleFont);
    const int textH = tf.height() + (_subtitle ? 2 + sf.height() : 0);
    int y = row.top() + (row.height() - textH) / 2;
    p.setFont(_titleFont);
    p.setPen(t.primary);
    p.drawText(QRect(textX, y, textW, tf.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tf.elidedText(text(), Qt::ElideRight, textW));
    if (_subtitle) {
        y += tf.height() + 2;
        p.setFont(_subtitleFont);
        p.setPen(t.primaryAt(0.5));
        p.drawText(QRect(textX, y, textW, sf.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   sf.elidedText(*_subtitle, Qt::ElideRight, textW));
    }
}

}  // namespace brevola
