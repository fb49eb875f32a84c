/*
 * Keeps documents and query answers as files and drops the least recently used ones when the
 * folder outgrows its limit. Each public call packs its arguments into a job for the worker, and
 * the job first makes sure the folder has been scanned. A table in memory holds each file's size
 * and place in the use order, so eviction needs no new look at the disk. A query file lists only
 * paths; the documents are separate files, shared with single reads.
 */
#include "cloud/firestore/document_cache.h"

#include "base/async/worker.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace brevola::cloud {

// The folder's files and their use order, owned by the worker thread.
struct DocumentCache::Files {
    struct Entry {
        qint64 size = 0;
        qint64 used = 0;  // larger is more recent
    };

    QDir dir;
    qint64 limit = 0;
    bool loaded = false;
    QHash<QString, Entry> entries;
    // Sum of the sizes in `entries`; write, remove and load have to keep the two in step, since
    // eviction trusts this number.
    qint64 total = 0;
    // Counts uses within this run. It orders entries without depending on the system clock, which
    // may jump back.
    qint64 clock = 0;
    // The files' modification times carry the order of use to the next run: each use stamps
    // its file one millisecond after the last stamp at least, so no two uses tie.
    QDateTime lastStamp;

    // Keys hold "/" and other characters unfit for a file name, so the hash stands in for them.
    // The prefix keeps a document and a query with equal keys apart.
    static QString hashed(const char* prefix, const QString& key) {
        return QLatin1String(prefix) +
               QString::fromLatin1(
                   QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()) +
               QStringLiteral(".json");
    }
    static QString documentFile(const QString& path) { return hashed("d-", path); }
    static QString queryFile(const QString& key) { return hashed("q-", key); }

    // The files left by earlier runs, oldest use first (a read touches its file).
    void load() {
        if (loaded)
            return;
        // Set before the scan, so the folder is read once per cache object and later jobs work
        // from the table.
        loaded = true;
        dir.mkpath(QStringLiteral("."));
        const QFileInfoList found =
            dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo& info : found) {
            // Files come oldest first, so the rising counter repeats the order of the earlier run:
            // three files get 1, 2 and 3, and the next use gets 4.
            entries.insert(info.fileName(), {info.size(), ++clock});
            total += info.size();
            lastStamp = std::max(lastStamp, info.lastModified().toUTC());
        }
    }

    void stamp(QFile& file) {
        QDateTime now = QDateTime::currentDateTimeUtc();
        // If the clock stands still or went back, the stamp moves on from the last one: last 1000
        // ms and now 998 ms gives 1001 ms.
        if (lastStamp.isValid() && now <= lastStamp)
            now = lastStamp.addMSecs(1);
        if (file.setFileTime(now, QFileDevice::FileModificationTime))
            lastStamp = now;
    }

    void write(const QString& name, const QByteArray& bytes) {
        QSaveFile file(dir.filePath(name));
        // The new content replaces the old file only at commit. On a failure the earlier file and
        // its entry both stay as they were, so the total still fits.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            return;
        }
        // A new name yields a default entry of size 0. Replacing 30 bytes by 50 in a total of 100
        // gives 100 - 30 + 50 = 120.
        total -= entries.value(name).size;
        entries.insert(name, {bytes.size(), ++clock});
        total += bytes.size();
        // The stamp goes on the finished file, which has to be opened again after the commit.
        QFile written(dir.filePath(name));
        if (written.open(QIODevice::ReadWrite))
            stamp(written);
    }

    std::optional<QByteArray> read(const QString& name) {
        auto it = entries.find(name);
        if (it == entries.end())
            return std::nullopt;
        QFile file(dir.filePath(name));
        // Opened for writing as well, because setting the modification time counts as a change. A
        // file that won't open is dropped from the table, which also ends the use of `it`.
        if (!file.open(QIODevice::ReadWrite)) {
            remove(name);
            return std::nullopt;
        }
        QByteArray bytes = file.readAll();
        stamp(file);
        it->used = ++clock;
        return bytes;
    }

    // By value: callers pass keys of `entries`, which the erase destroys.
    void remove(QString name) {
        auto it = entries.find(name);
        if (it == entries.end())
            return;
        total -= it->size;
        entries.erase(it);
        QFile::remove(dir.filePath(name));
    }

    // Drops the least recently used files until the folder fits, never one of `pinned`.
    void fit(const QSet<QString>& pinned) {
        // With a limit of 100 and files of 60 (use 1), 30 (use 2) and 40 (pinned), the total of
        // 130 loses the 60 and stops at 70. Each round scans the whole table.
        while (total > limit) {
            auto oldest = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (!pinned.contains(it.key()) &&
                    (oldest == entries.end() || it->used < oldest->used))
                    oldest = it;
            }
            // Only pinned files are left: an answer larger than the limit stays whole, and the
            // folder is over the limit until a later job trims it.
            if (oldest == entries.end())
                return;
            remove(oldest.key());
        }
    }

    void keepAll(const QList<CachedDocument>& documents, QSet<QString>& pinned) {
        for (const CachedDocument& d : documents) {
            const QString name = documentFile(d.path);
            write(name, QJsonDocument(d.json).toJson(QJsonDocument::Compact));
            pinned.insert(name);
        }
    }

    std::optional<QJsonObject> document(const QString& path) {
        const std::optional<QByteArray> bytes = read(documentFile(path));
        if (!bytes)
            return std::nullopt;
        const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
        // Content that no longer parses as an object is removed, so the next read misses at once.
        if (!doc.isObject()) {
            remove(documentFile(path));
            return std::nullopt;
        }
        return doc.object();
    }
};

DocumentCache::DocumentCache(QString folder, qint64 sizeBytes)
    : _folder(std::move(folder)), _sizeBytes(sizeBytes), _files(std::make_shared<Files>()) {
    // Only the settings are stored here; the folder is first touched by a job on the worker.
    _files->dir = QDir(_folder);
    _files->limit = _sizeBytes;
    async::makeSerial(_worker);
}

DocumentCache::~DocumentCache() {
    _worker.waitForDone();
}

QCoro::Task<void> DocumentCache::keep(QList<CachedDocument> documents) {
    // The job holds its own share of the state and its own arguments, not `this`. The other calls
    // follow the same pattern.
    auto job = [files = _files, documents = std::move(documents)] {
        files->load();
        QSet<QString> pinned;
        files->keepAll(documents, pinned);
        files->fit(pinned);
    };
    auto working = async::runOnWorker(&_worker, std::move(job));
    co_await std::move(working);
}

QCoro::Task<void> DocumentCache::forget(QStringList paths) {
    auto job = [files = _files, paths = std::move(paths)] {
        files->load();
        for (const QString& p : paths) files->remove(Files::documentFile(p));
    };
    auto working = async::runOnWorker(&_worker, std::move(job));
    co_await std::move(working);
}

QCoro::Task<std::optional<QJsonObject>> DocumentCache::document(QString path) {
    auto job = [files = _files, path = std::move(path)] {
        files->load();
        return files->document(path);
    };
    auto working = async::runOnWorker(&_worker, std::move(job));
    std::optional<QJsonObject> found = co_await std::move(working);
    co_return found;
}

QCoro::Task<void> DocumentCache::keepQuery(QString key, QList<CachedDocument> documents) {
    auto job = [files = _files, key = std::move(key), documents = std::move(documents)] {
        files->load();
        QSet<QString> pinned;
        files->keepAll(documents, pinned);
        QJsonArray paths;
        for (const CachedDocument& d : documents) paths.append(d.path);
        const QString name = Files::queryFile(key);
        files->write(name, QJsonDocument(QJsonObject{{QStringLiteral("paths"), paths}})
                               .toJson(QJsonDocument::Compact));
        // The list is pinned together with its documents, so trimming for this answer can't remove
        // part of it.
        pinned.insert(name);
        files->fit(pinned);
    };
    auto working = async::runOnWorker(&_worker, std::move(job));
    co_await std::move(working);
}

QCoro::Task<std::optional<QList<QJsonObject>>> DocumentCache::query(QString key) {
    auto job = [files = _files, key = std::move(key)]() -> std::optional<QList<QJsonObject>> {
        files->load();
        const std::optional<QByteArray> bytes = files->read(Files::queryFile(key));
        if (!bytes)
            return std::nullopt;
        QList<QJsonObject> out;
        const QJsonArray paths =
            QJsonDocument::fromJson(*bytes).object().value(QStringLiteral("paths")).toArray();
        for (const QJsonValue& p : paths) {
            // Reading through the document path also marks each document as used, so a query that
            // is still asked keeps its documents fresh.
            if (std::optional<QJsonObject> doc = files->document(p.toString()))
                out.append(*doc);
        }
        return out;
    };
    auto working = async::runOnWorker(&_worker, std::move(job));
    std::optional<QList<QJsonObject>> found = co_await std::move(working);
    co_return found;
}

QCoro::Task<qint64> DocumentCache::bytesOnDisk() {
    auto job = [files = _files] {
        files->load();
        // The tracked total, not a new measurement of the folder.
        return files->total;
    };
    auto working = async::runOnWorker(&_worker, std::move(job));
    const qint64 total = co_await std::move(working);
    co_return total;
}

}  // namespace brevola::cloud
