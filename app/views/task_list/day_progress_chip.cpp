/*
 * Paints a rounded pill with a check icon and a "done/total" count, sized from the current theme.
 * A new progress value refreshes the accessible name, the size hint and the picture together; a
 * theme change refreshes only the last two, since the text does not depend on the theme.
 */
#include "views/task_list/day_progress_chip.h"

#include "views/common/view_icons.h"
#include "widgets/themed.h"

#include <QPainter>

namespace brevola {

DayProgressChip::DayProgressChip(QWidget* parent) : QWidget(parent) {
    setAccessibleName(text());
    bindTheme(this, [this](const ThemeTokens&) {
        updateGeometry();
        update();
    });
}

QString DayProgressChip::text() const {
    return QString::number(_progress.done) + QStringLiteral("/") + QString::number(_progress.total);
}

void DayProgressChip::setProgress(DayProgress progress) {
    _progress = progress;
    setAccessibleName(text());
    updateGeometry();
    update();
}

QSize DayProgressChip::sizeHint() const {
    const ThemeTokens& t = Themes::tokens();
    // Must measure with the same font that paintEvent sets for the count, or the text would no
    // longer fit the hinted width.
    const int w =
        QFontMetrics(t.text(12, 600)).horizontalAdvance(text()) + t.icon.small + 3 * t.space.s;
    return {w, t.scaled(28)};
}

void DayProgressChip::paintEvent(QPaintEvent*) {
    const ThemeTokens& t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.primaryAt(0.1));
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    p.setPen(t.primary);
    p.setFont(t.iconFont(t.icon.small));
    const QRect icon(t.space.s, 0, t.icon.small, height());
    p.drawText(icon, Qt::AlignCenter,
               glyph(_progress.allDone() ? u"check_circle" : u"check_circle_outline"));
    p.setFont(t.text(12, 600));
    p.drawText(rect().adjusted(icon.right() + t.space.xs, 0, -t.space.s, 0),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace brevola
