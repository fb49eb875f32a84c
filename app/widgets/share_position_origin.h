#pragma once
// The anchor of the share sheet for a control: its on-screen rectangle when it is laid out,
// else a 1 × 1 rectangle at the centre of its window when that has a size, else none.

#include <QRect>

#include <optional>

class QWidget;

namespace brevola {

std::optional<QRect> sharePositionOriginFromContext(const QWidget* context);

}  // namespace brevola
