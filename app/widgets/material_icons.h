#pragma once
// Material icons (the rounded set) by code point. The names the shell uses are an enum;
// any other icon is found by its Material name (materialIconCodePoint("check_circle")).

#include "themes/theme_tokens.h"

#include <QFont>
#include <QString>
#include <QStringView>

#include <optional>

namespace brevola {

enum class MaterialIcon : char16_t {
    info = 0xe88e,
    checkCircle = 0xe86c,
    error = 0xe000,
    sync = 0xe627,
    syncProblem = 0xe629,
    deleteForever = 0xe872,  // "delete"
    chevronRight = 0xe5cc,
    arrowBack = 0xe5c4,
    close = 0xe5cd,
};

// The code point of a Material icon name ("sync_problem"); none for an unknown name.
std::optional<char32_t> materialIconCodePoint(QStringView name);

inline QString iconText(MaterialIcon icon) {
    return QString(QChar(static_cast<char16_t>(icon)));
}
inline QString iconText(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

// The rounded icon font at a size in logical pixels.
inline QFont materialIconFont(int pixelSize) {
    return ThemeTokens{}.iconFont(pixelSize);
}

}  // namespace brevola
