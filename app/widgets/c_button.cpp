/*
 * Draws a push button by hand: icon and label are child widgets in a row layout, and paintEvent
 * paints the rounded box behind them instead of the style's button. The theme binding made at the
 * end of the constructor runs restyle, which colours the children and asks for a repaint. Box,
 * outline and text agree because they all use background() and foreground(), which read the
 * current tokens at each call.
 */
#include "widgets/c_button.h"

#include "widgets/themed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace brevola {

CButton::CButton(QWidget* icon, QString label, std::function<void()> onPressed, ButtonStatus status,
                 bool fullWidth, QWidget* parent)
    : QPushButton(parent),
      _onPressed(std::move(onPressed)),
      _status(status),
      _fullWidth(fullWidth),
      _icon(icon),
      _label(new QLabel(label)) {
    setObjectName(QStringLiteral("cButton"));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setEnabled(static_cast<bool>(_onPressed));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addStretch(1);
    if (_icon) {
        // The button itself must get the presses, so the icon lets mouse events through, as the
        // label does below.
        _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(_icon, 0, Qt::AlignVCenter);
    }
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (_fullWidth)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] {
        if (_onPressed)
            _onPressed();
    });
    bindTheme(this, [this](const ThemeTokens&) { restyle(); });
}

QLabel* CButton::glyph(char16_t icon, int size) {
    auto* label = new QLabel(QString(QChar(icon)));
    label->setObjectName(QStringLiteral("cButtonGlyph"));
    label->setFont(Themes::tokens().iconFont(size));
    return label;
}

QColor CButton::background() const {
    const ThemeTokens& t = Themes::tokens();
    return _status == ButtonStatus::primary ? t.primary : t.background;
}

QColor CButton::foreground() const {
    const ThemeTokens& t = Themes::tokens();
    return _status == ButtonStatus::primary ? t.fontColor : t.primary;
}

void CButton::restyle() {
    const ThemeTokens& t = Themes::tokens();
    _label->setFont(t.text(14, 500));
    const QString fg =
        QStringLiteral("color: %1; background: transparent;").arg(cssColour(foreground()));
    _label->setStyleSheet(fg);
    // Only a label takes this colour; an icon of another type keeps its own styling.
    if (_icon && qobject_cast<QLabel*>(_icon))
        _icon->setStyleSheet(fg);
    setMinimumHeight(_fullWidth ? 50 : t.tap.minimum);
    updateGeometry();
    update();
}

QSize CButton::sizeHint() const {
    // The caption is a child label, not the button's own text, so the width has to come from the
    // layout.
    QSize s = layout()->sizeHint();
    s.setHeight(std::max(s.height(), _fullWidth ? 50 : Themes::tokens().tap.minimum));
    return s;
}

void CButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(foreground(), hasFocus() ? 2 : 1));
    p.setBrush(background());
    // The half pixel inset keeps a 1 wide outline inside the widget: at the left edge it covers 0
    // to 1.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace brevola
