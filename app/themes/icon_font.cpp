/*
 * Registers the icon font from the data folder with Qt's font database, unless its family is
 * already there.
 */
#include "themes/icon_font.h"

#include "services/debug_console.h"
#include "themes/theme_tokens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace brevola {

QString defaultDataFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

bool loadIconFont(const QString& dataFolder) {
    if (QFontDatabase::hasFamily(ThemeTokens::iconFamily()))
        return true;
    const QString path = QDir(dataFolder).filePath(QLatin1String(kIconFontFile));
    if (QFontDatabase::addApplicationFont(path) < 0) {
        debugPrint(QStringLiteral("[startup] icon font not loaded: ") + path);
        return false;
    }
    // Asks for the family again because a file can load and still register under a different name,
    // which would leave the icons without their font.
    return QFontDatabase::hasFamily(ThemeTokens::iconFamily());
}

}  // namespace brevola
