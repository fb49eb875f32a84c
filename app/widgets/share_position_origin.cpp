#include "widgets/share_position_origin.h"

#include <QWidget>

namespace brevola {

std::optional<QRect> sharePositionOriginFromContext(const QWidget* context) {
    if (!context) {
        return std::nullopt;
    }
    if (context->isVisible() && !context->size().isEmpty()) {
        return QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
    }
    const QWidget* window = context->window();
    if (window && !window->size().isEmpty() && window->isVisible()) {
        const QPoint centre =
            window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2));
        return QRect(centre, QSize(1, 1));
    }
    return std::nullopt;
}

}  // namespace brevola
