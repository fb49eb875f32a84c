#pragma once
// Material icons by code point, drawn with the Material Icons font.

#include <QFont>
#include <QString>

namespace brevola {

enum class MaterialIcon : char16_t {
    info = 0xe88e,
    checkCircle = 0xe86c,
    error = 0xe000,
    sync = 0xe627,
    syncProblem = 0xe629,
    deleteForever = 0xe872,  // "delete"
    chevronRight = 0xe5cc,
};

inline QString iconText(MaterialIcon icon) {
    return QString(QChar(static_cast<char16_t>(icon)));
}

inline QFont materialIconFont(int pixelSize) {
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace brevola
