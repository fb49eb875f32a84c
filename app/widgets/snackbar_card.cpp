#include "widgets/snackbar_card.h"

#include "themes/themes.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/line_clamp_label.h"
#include "widgets/theme_binding.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevola {
namespace {

QColor faded(QColor c, double opacity) {
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3);
}

QWidget* iconBoxFor(const SnackStyle& style, const SnackOptions& options, const ThemeTokens& t) {
    auto* box = new QWidget;
    box->setFixedSize(38, 38);
    box->setObjectName(QStringLiteral("snackIconBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#snackIconBox { background: %1; border-radius: %2px; }")
                           .arg(rgba(faded(style.foreground, 0.08)))
                           .arg(t.radius.medium));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* inner = nullptr;
    if (options.customIcon)
        inner = options.customIcon();
    if (!inner) {
        auto* glyph = new QLabel(iconText(options.icon.value_or(style.icon)));
        glyph->setObjectName(QStringLiteral("snackIcon"));
        glyph->setFont(t.iconFont(t.icon.medium));
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(rgba(faded(style.foreground, 0.85))));
        inner = glyph;
    }
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(inner, 0, Qt::AlignCenter);
    markDecorative(box);  // the type is in the message; a reader skips the icon
    return box;
}

}  // namespace

SnackbarCard::SnackbarCard(const QString& title, SnackOptions options, QWidget* parent)
    : QWidget(parent),
      _style(AppSnackbar::configFor(options.type)),
      _onAction(std::move(options.onAction)),
      _onTap(std::move(options.onTap)),
      _onClosed(std::move(options.onClosed)) {
    setObjectName(QStringLiteral("appSnackbar"));
    setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, _style.foreground);
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4 + 12, 12, 12, 12);
    row->setSpacing(12);

    const ThemeTokens& tokens = Themes::tokens();
    _iconBox = iconBoxFor(_style, options, tokens);
    row->addWidget(_iconBox, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    const bool hasMessage = !options.message.isEmpty();
    _title = new LineClampLabel(title, hasMessage ? 2 : 4);
    _title->setObjectName(QStringLiteral("snackTitle"));
    texts->addWidget(_title);
    if (hasMessage) {
        _message = new LineClampLabel(options.message, 3);
        _message->setObjectName(QStringLiteral("snackMessage"));
        QPalette mp = _message->palette();
        mp.setColor(QPalette::WindowText, faded(_style.foreground, 0.55));
        _message->setPalette(mp);
        texts->addWidget(_message);
    }
    row->addLayout(texts, 1);

    if (_onTap) {
        auto* chevron = new QLabel(iconText(MaterialIcon::chevronRight));
        chevron->setObjectName(QStringLiteral("snackChevron"));
        chevron->setFixedSize(28, 28);
        chevron->setAlignment(Qt::AlignCenter);
        chevron->setFont(tokens.iconFont(tokens.icon.small));
        chevron->setStyleSheet(
            QStringLiteral("color: %1;").arg(rgba(faded(_style.foreground, 0.4))));
        _chevron = chevron;
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    if (options.actionLabel) {
        _action = new QPushButton(*options.actionLabel);
        _action->setObjectName(QStringLiteral("snackAction"));
        _action->setMinimumSize(48, 40);
        _action->setCursor(Qt::PointingHandCursor);
        _action->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                           " border-radius: 10px; padding: 0 12px; }")
                .arg(rgba(_style.foreground), rgba(faded(_style.foreground, 0.10))));
        connect(_action, &QPushButton::clicked, this, [this] {
            if (_onAction)
                _onAction();
            Q_EMIT actionPressed();
        });
        row->addWidget(_action, 0, Qt::AlignVCenter);
    }

    // The card's shade, 8 down and blurred by 20, falls outside the card onto the page.
    auto* shade = new QGraphicsDropShadowEffect(this);
    shade->setOffset(0, 8);
    shade->setBlurRadius(20);
    shade->setColor(faded(_style.background, 0.4));
    setGraphicsEffect(shade);

    bindTheme(this, [this](const ThemeTokens& t) { applyTheme(t); });
}

void SnackbarCard::applyTheme(const ThemeTokens& t) {
    _title->setFont(t.text(13.5, 600));
    if (_message)
        _message->setFont(t.text(11.5, 400));
    if (_action)
        _action->setFont(t.text(12.5, 700));
    updateGeometry();
}

int SnackbarCard::heightForWidth(int width) const {
    const QMargins m = layout()->contentsMargins();
    int textWidth = width - m.left() - m.right() - 38 - 12;
    if (_chevron)
        textWidth -= 28 + 12;
    if (_action)
        textWidth -= _action->sizeHint().width() + 12;
    int textHeight = _title->heightForWidth(textWidth);
    if (_message)
        textHeight += 3 + _message->heightForWidth(textWidth);
    int content = std::max({38, textHeight, _action ? 40 : 0});
    return content + m.top() + m.bottom();
}

void SnackbarCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const double radius = Themes::tokens().radius.large;
    shape.addRoundedRect(card, radius, radius);
    p.fillPath(shape, _style.background);
    p.setPen(QPen(faded(_style.foreground, 0.08), 1));
    p.drawPath(shape);
    // The accent bar along the left edge.
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(card.left(), card.top(), 4, card.height()),
               faded(_style.foreground, _style.accentOpacity));
    p.restore();
}

void SnackbarCard::mousePressEvent(QMouseEvent* event) {
    _pressed = true;
    _dragging = false;
    _pressAt = event->globalPosition().toPoint();
    _startX = x();
}

void SnackbarCard::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed)
        return;
    const int dx = event->globalPosition().toPoint().x() - _pressAt.x();
    if (!_dragging && std::abs(dx) > 10)
        _dragging = true;
    if (_dragging)
        move(_startX + dx, y());
}

void SnackbarCard::mouseReleaseEvent(QMouseEvent* event) {
    if (!_pressed)
        return;
    _pressed = false;
    if (_dragging) {
        _dragging = false;
        const int dx = event->globalPosition().toPoint().x() - _pressAt.x();
        if (std::abs(dx) > width() / 4) {
            Q_EMIT swipedAway();
        } else {
            move(_startX, y());
        }
        return;
    }
    if (rect().contains(event->position().toPoint()))
        tap();
}

}  // namespace brevola
