/*
 * Stores image files in one folder and maps references of several forms back to paths. save and
 * saveBytes check the name, write on a worker through QSaveFile and then drop the cached path;
 * file and remove build on resolve. Folder and cache form one process-wide State without a lock,
 * so the worker lambdas get copies and leave it alone. init should finish before references are
 * resolved, since resolve does not look the folder up itself.
 */
#include "services/images/image_storage.h"

#include "base/async/worker.h"
#include "base/standard_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QThreadPool>

namespace brevola {

namespace {

struct State {
    QString folder;
    // Only files found on disk are entered, and a hit skips the disk, so saving and removing have
    // to drop the entry.
    QHash<QString, QString> resolved;  // reference → a path that existed when resolved
};

State& state() {
    static State s;
    return s;
}

bool hasSeparator(const QString& text) {
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
}

// "/x", "\\server\x", "C:\x", "C:/x": the forms older versions stored.
bool isAbsoluteReference(const QString& reference) {
    if (reference.startsWith(QLatin1Char('/')) || reference.startsWith(QLatin1Char('\\'))) {
        return true;
    }
    // The size test guards the three index reads; "C:" alone is too short to count as absolute.
    return reference.size() >= 3 && reference[0].isLetter() && reference[1] == QLatin1Char(':') &&
           (reference[2] == QLatin1Char('/') || reference[2] == QLatin1Char('\\'));
}

bool isInside(const QString& path, const QString& folder) {
    // Canonical paths have links and ".." resolved, so neither can disguise a place outside; they
    // are empty for a path that does not exist, which counts as not inside.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // The added slash keeps out siblings with a longer name: for the folder /docs, /docs2/a.png
    // does not start with "/docs/".
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty() &&
           canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

QString requireFolder() {
    // Lets the save methods work before init has run, at the price of a lookup on the calling
    // thread.
    if (state().folder.isEmpty()) {
        state().folder = StandardPaths::documents();
    }
    if (state().folder.isEmpty()) {
        throw ImageStorageError("the documents folder is unknown");
    }
    return state().folder;
}

QString pathFor(const QString& name) {
    // Checked before the path is put together, so "../x" throws and never reaches the disk.
    if (!ImageStorage::isSafeName(name)) {
        throw ImageStorageError("not a bare image file name: " + name.toStdString());
    }
    return requireFolder() + QLatin1Char('/') + name;
}

}  // namespace

QCoro::Task<QString> ImageStorage::init() {
    // A folder once found is kept; an empty result leaves the field empty, so the next init tries
    // again.
    if (state().folder.isEmpty()) {
        auto lookUp = [] {
            return StandardPaths::documents();
        };
        state().folder = co_await async::runOnWorker(QThreadPool::globalInstance(), lookUp);
    }
    // A copy: co_return moves from what it is given.
    QString folderPath = state().folder;
    co_return folderPath;
}

QString ImageStorage::folder() {
    return state().folder;
}

QString ImageStorage::nameOf(const QString& reference) {
    // The later separator of either kind wins: "C:\a/b.png" gives "b.png", and "a/" gives the
    // empty text.
    const qsizetype cut =
        std::max(reference.lastIndexOf(QLatin1Char('/')), reference.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? reference : reference.mid(cut + 1);
}

bool ImageStorage::isSafeName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !hasSeparator(name) && !name.contains(QChar(0));
}

QCoro::Task<QString> ImageStorage::save(QString file, QString name) {
    // pathFor throws for a bad name and also fills state().folder, so it has to run before the
    // folder is copied on the next line.
    const QString target = pathFor(name);
    const QString folderPath = state().folder;
    auto copy = [file, target, folderPath] {
        if (!QFileInfo(file).isFile()) {
            throw ImageStorageError("no file to store: " + file.toStdString());
        }
        QDir().mkpath(folderPath);
        // A file stored onto itself is already in place, so there is nothing to copy.
        if (QFileInfo(file).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
            return;
        }
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly)) {
            throw ImageStorageError("cannot read " + file.toStdString() + ": " +
                                    source.errorString().toStdString());
        }
        // Written beside and renamed, so a failure keeps the older file whole.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly)) {
            throw ImageStorageError("cannot write " + target.toStdString() + ": " +
                                    out.errorString().toStdString());
        }
        // Copied in pieces of at most 1 MiB (1 << 20 bytes), so the whole file need not be in
        // memory.
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(1 << 20);
            // An empty chunk alone does not say whether the read failed, so the error state is
            // asked as well.
            if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
                throw ImageStorageError("cannot read " + file.toStdString());
            }
            if (out.write(chunk) != chunk.size()) {
                throw ImageStorageError("cannot write " + target.toStdString());
            }
        }
        // Only commit puts the new content at the target; an exception before it makes QSaveFile
        // discard its temporary file.
        if (!out.commit()) {
            throw ImageStorageError("cannot write " + target.toStdString() + ": " +
                                    out.errorString().toStdString());
        }
    };
    co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(copy));
    // Reached only after the worker has succeeded; the next resolve looks at the disk again.
    state().resolved.remove(name);
    co_return name;
}

QCoro::Task<QString> ImageStorage::saveBytes(QByteArray bytes, QString name) {
    const QString target = pathFor(name);
    const QString folderPath = state().folder;
    auto write = [bytes = std::move(bytes), target, folderPath] {
        QDir().mkpath(folderPath);
        QSaveFile out(target);  // commit() flushes and syncs before the rename
        // The order matters: a failed open or a short write skips commit, and the older file
        // stays.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            throw ImageStorageError("cannot write " + target.toStdString() + ": " +
                                    out.errorString().toStdString());
        }
    };
    co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(write));
    state().resolved.remove(name);
    co_return name;
}

std::optional<QString> ImageStorage::resolve(const QString& reference) {
    if (reference.isEmpty() || reference.contains(QChar(0))) {
        return std::nullopt;
    }
    State& s = state();
    // A hit may name a file deleted since; file() tests for existence again.
    if (auto it = s.resolved.constFind(reference); it != s.resolved.constEnd()) {
        return *it;
    }
    const bool bare = !hasSeparator(reference);
    const bool absolute = isAbsoluteReference(reference);
    if (!bare && !absolute) {
        return std::nullopt;  // "../x", "a/b": no form we ever stored
    }
    const QString name = nameOf(reference);
    // Needed for absolute references too: "/a/.." yields the name ".." and "/a/" an empty one.
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    // Without the folder an absolute reference cannot be compared with anything, so it gives none.
    if (s.folder.isEmpty()) {
        return bare ? std::optional<QString>(reference) : std::nullopt;
    }
    const QString candidate = s.folder + QLatin1Char('/') + name;
    // With the folder /docs, "C:\old\a.png" gives /docs/a.png if that file exists.
    if (QFileInfo(candidate).isFile()) {
        s.resolved.insert(reference, candidate);
        return candidate;
    }
    // The file is missing, but its expected path is still given. It is not cached, so a file that
    // arrives later is found.
    if (reference == candidate || bare) {
        return candidate;
    }
    // An older absolute path is taken as it stands only inside the folder.
    if (QFileInfo(reference).isFile() && isInside(reference, s.folder)) {
        // Reached for a file in a subfolder, such as /docs/sub/a.png when there is no /docs/a.png.
        s.resolved.insert(reference, reference);
        return reference;
    }
    return candidate;
}

std::optional<QString> ImageStorage::file(const QString& reference) {
    const auto path = resolve(reference);
    if (path && QFileInfo(*path).isFile()) {
        return path;
    }
    return std::nullopt;
}

QCoro::Task<void> ImageStorage::remove(QString reference) {
    if (reference.isEmpty()) {
        co_return;
    }
    const auto path = resolve(reference);
    // resolve may just have cached this entry, so it is dropped after that call, and whether or
    // not the delete succeeds.
    state().resolved.remove(reference);
    if (!path) {
        co_return;
    }
    const QString target = *path;
    auto erase = [target] {
        QFile::remove(target);
    };
    try {
        co_await async::runOnWorker(QThreadPool::globalInstance(), std::move(erase));
    } catch (...) {
        // A missing file or a refused delete changes nothing for the caller.
    }
}

void ImageStorage::resetForTests() {
    state() = State{};
}

}  // namespace brevola
