#pragma once
// Where a test saves what it rendered: BREVOLA_RENDER_DIR when set (to look at the pictures
// after the run), else a folder in the test program's own temporary home, so that runs side by
// side and repeated runs never share a file.

#include <QDir>
#include <QString>

namespace brevola::test {

inline QString pictureFolder() {
    QString folder = qEnvironmentVariable("BREVOLA_RENDER_DIR");
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    return folder;
}

inline QString picturePath(const QString& name) {
    return QDir(pictureFolder()).filePath(name);
}

}  // namespace brevola::test
