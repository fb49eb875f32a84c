#pragma once
// Documents read from Cloud Firestore, kept on disk so that reads still answer while the
// service cannot be reached: one file per document (its REST form, named by a hash of its
// path) and one per query (the paths of its last answer). Once the folder holds more than
// the size limit, the least recently used files go first. The file work runs on the cache's
// own worker thread, one job after another; a file that cannot be written or read is simply
// not kept.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace brevola::cloud {

struct CachedDocument {
    QString path;  // the document's key: its path below the documents root, in a client's part
    QJsonObject json;
};

class DocumentCache {
public:
    static constexpr qint64 kDefaultSizeBytes = 10'485'760;  // 10 MiB

    DocumentCache(QString folder, qint64 sizeBytes = kDefaultSizeBytes);
    ~DocumentCache();  // waits for the file work in flight
    DocumentCache(const DocumentCache&) = delete;
    DocumentCache& operator=(const DocumentCache&) = delete;

    qint64 sizeBytes() const { return _sizeBytes; }
    const QString& folder() const { return _folder; }

    QCoro::Task<void> keep(QList<CachedDocument> documents);
    // The documents that no longer exist.
    QCoro::Task<void> forget(QStringList paths);
    // None when the document is not kept.
    QCoro::Task<std::optional<QJsonObject>> document(QString path);

    // A query's answer by a key of the caller's (the query's request): the paths in order,
    // their documents kept beside them.
    QCoro::Task<void> keepQuery(QString key, QList<CachedDocument> documents);
    // The kept documents of the query's last answer, in order; none when it was never kept.
    // A document dropped since is left out.
    QCoro::Task<std::optional<QList<QJsonObject>>> query(QString key);

    // What the folder holds now (benchmarks and tests).
    QCoro::Task<qint64> bytesOnDisk();

    struct Files;

private:
    QString _folder;
    qint64 _sizeBytes;
    std::shared_ptr<Files> _files;  // touched only on the worker
    QThreadPool _worker;
};

}  // namespace brevola::cloud
