/*
 * Paints an icon glyph into a transparent pixmap at double resolution for sharp edges on dense
 * screens.
 */
#include "views/common/view_icons.h"

#include "themes/themes.h"

#include <QPainter>
#include <QPixmap>

namespace brevola {

QIcon glyphIcon(QStringView name, int px, const QColor& colour) {
    QPixmap pixmap(px * 2, px * 2);
    // With px 24 the pixmap has 48 x 48 pixels but counts as 24 x 24, so the drawing below uses
    // logical units.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    const QString text = glyph(name);
    if (!text.isEmpty()) {
        QPainter p(&pixmap);
        p.setPen(colour);
        p.setFont(Themes::tokens().iconFont(px));
        p.drawText(QRect(0, 0, px, px), Qt::AlignCenter, text);
    }
    return QIcon(pixmap);
}

}  // namespace brevola
