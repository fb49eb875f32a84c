#pragma once
// The one folder of the planner's image files (the documents folder). Records and preferences
// refer to a file by its bare name; references that older versions stored as absolute paths
// are still resolved, to a file of the same name in the folder first.
//
// References arrive from other devices, so none may reach outside the folder: a name with a
// NUL, a relative path ("../x", "a/b"), "." or ".." resolves to nothing, and an absolute path
// outside the folder resolves to the file of its name inside the folder. Names given to
// save/saveBytes must be bare names; anything else throws ImageStorageError.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace brevola {

class ImageStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImageStorage {
public:
    // Looks the folder up once (the start-up step "imageStorage") and gives its path.
    static QCoro::Task<QString> init();
    // The folder, empty until init has finished.
    static QString folder();

    // Copies the file into the folder under `name` (replacing a file of that name) and gives
    // the name, which the caller stores as the reference.
    static QCoro::Task<QString> save(QString file, QString name);
    // The same for bytes, flushed to disk before it completes.
    static QCoro::Task<QString> saveBytes(QByteArray bytes, QString name);

    // The path of a reference (see above); none for the empty text and for unsafe references.
    // Before init has finished a bare name is given back unchanged.
    static std::optional<QString> resolve(const QString& reference);
    // The file at resolve(reference) if it exists now.
    static std::optional<QString> file(const QString& reference);
    // Deletes the referenced file if it exists; every error is ignored.
    static QCoro::Task<void> remove(QString reference);

    // The part after the last "/" or "\", or the whole text.
    static QString nameOf(const QString& reference);
    // Whether `name` is a bare file name that stays inside the folder.
    static bool isSafeName(const QString& name);

    // Forgets the folder and every resolved path (tests start each case afresh).
    static void resetForTests();
};

}  // namespace brevola
