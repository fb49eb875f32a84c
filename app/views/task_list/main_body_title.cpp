/*
 * Draws a half-transparent rounded background and lets QLabel paint its text on top, with font and
 * margins taken from the theme.
 */
#include "views/task_list/main_body_title.h"

#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

MainBodyTitle::MainBodyTitle(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    bindTheme(this, [this](const ThemeTokens& t) {
        setFont(t.font(TextRole::titleMedium));
        setContentsMargins(t.space.l, t.space.xs, t.space.l, t.space.xs);
    });
}

void MainBodyTitle::setColours(QColor background, QColor text) {
    _background = faded(background, 0.5);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
    update();
}

void MainBodyTitle::paintEvent(QPaintEvent* event) {
    {
        // The inner block destroys this painter before QLabel::paintEvent opens its own, because a
        // widget allows one active painter at a time.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_background);
        p.drawRoundedRect(rect(), 20, 20);
    }
    QLabel::paintEvent(event);
}

}  // namespace brevola
