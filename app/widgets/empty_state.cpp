/*
 * Stacks an optional painted disc and a wrapped label in the middle of the widget. The disc reads
 * the theme tokens at each paint, while the label gets its font and colour in the bindTheme
 * callback. The disc is created only when an icon or an image is given, so _circle may stay null.
 */
#include "widgets/empty_state.h"

#include "widgets/themed.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brevola {
namespace {

// The 88 by 88 circle in the primary colour at 8 % holding the icon (or the image drawn in
// one colour) at size 48 in the primary colour at 40 %.
class IconCircle : public QWidget {
public:
    IconCircle(std::optional<char16_t> icon, std::optional<QString> image)
        : _icon(icon), _image(std::move(image)) {
        setFixedSize(88, 88);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ThemeTokens& t = Themes::tokens();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.primaryAt(0.08));
        p.drawEllipse(rect());
        // Centres the 48-pixel box in the disc: (88 - 48) / 2 leaves 20 on each side.
        const QRect box((width() - 48) / 2, (height() - 48) / 2, 48, 48);
        // The icon wins when both are set; the image is then never loaded.
        if (_icon) {
            p.setFont(t.iconFont(48));
            p.setPen(t.primaryAt(0.4));
            p.drawText(box, Qt::AlignCenter, QString(QChar(*_icon)));
        } else if (_image) {
            QImage img(*_image);
            // An image that can't be loaded leaves just the disc.
            if (img.isNull())
                return;
            // Scaled in device pixels to stay sharp on dense screens. At ratio 2 the target is 96
            // by 96, so a picture twice as wide as high becomes 96 by 48. The format needs an
            // alpha channel for the tint below.
            img = img.scaled(box.size() * devicePixelRatioF(), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter tint(&img);
            // SourceIn keeps the picture's alpha and replaces its colours, so the shape survives
            // in one colour.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(img.rect(), t.primaryAt(0.4));
            tint.end();
            // Makes the size count in logical pixels again: 96 by 48 at ratio 2 shows as 48 by 24,
            // and the offset below adds (48 - 24) / 2 = 12 at the top.
            img.setDevicePixelRatio(devicePixelRatioF());
            const QSizeF shown = img.deviceIndependentSize();
            p.drawImage(
                QPointF(box.x() + (48 - shown.width()) / 2, box.y() + (48 - shown.height()) / 2),
                img);
        }
    }

private:
    std::optional<char16_t> _icon;
    std::optional<QString> _image;
};

}  // namespace

EmptyState::EmptyState(QString text, std::optional<char16_t> icon,
                       std::optional<QString> imageAsset, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 0, 32, 0);
    column->setSpacing(0);
    // This stretch and the equal one at the end hold the content at mid-height.
    column->addStretch(1);
    if (icon || imageAsset) {
        _circle = new IconCircle(icon, imageAsset);
        column->addWidget(_circle, 0, Qt::AlignHCenter);
        column->addSpacing(20);
    }
    _text = new QLabel(text);
    _text->setObjectName(QStringLiteral("emptyStateText"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    column->addWidget(_text);
    column->addStretch(1);
    bindTheme(this, [this](const ThemeTokens& t) {
        QFont f = t.font(TextRole::bodyLarge);
        f.setWeight(t.boldText ? QFont::Bold : QFont::DemiBold);
        _text->setFont(f);
        _text->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primary)));
    });
}

}  // namespace brevola
