#pragma once
// The key-value store behind the preference service: one JSON object in one file. Reads come
// from the in-memory copy; every write replaces the whole file through a temporary file that
// is synced and renamed over it, so a crash mid-write leaves the old or the new file, never
// a half one.

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <stdexcept>

namespace brevola {

class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore : public std::enable_shared_from_this<PreferenceStore> {
public:
    // Opens (or starts) the store at filePath; its folder is created when missing. A file
    // whose content is not a JSON object is moved aside to filePath + ".corrupt" and the
    // store starts empty. Throws PreferenceStoreError when the folder or file cannot be used.
    static QCoro::Task<std::shared_ptr<PreferenceStore>> open(QString filePath);

    // Always held by a shared pointer (open makes it): a write's end checks it still lives.
    explicit PreferenceStore(QString filePath, QJsonObject values);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    QString filePath() const { return _filePath; }
    bool contains(const QString& key) const { return _values.contains(key); }
    std::optional<QJsonValue> value(const QString& key) const;
    QJsonObject values() const { return _values; }

    // The in-memory copy changes at once; the task completes when the file holds the change
    // (true) or the write failed (false): the key then reads again what the file holds,
    // unless a later change of the same key is under way. A failed change never reaches the
    // file with a later write of another key.
    QCoro::Task<bool> setValue(QString key, QJsonValue value);
    QCoro::Task<bool> remove(QString key);

private:
    QCoro::Task<bool> persist(QString key, std::optional<QJsonValue> value);

    QString _filePath;
    QJsonObject _values;
    // What the file holds: read and replaced only by the writer's jobs.
    std::shared_ptr<QJsonObject> _written;
    // The number of changes made to each key, to tell whether a failed one was the last.
    QHash<QString, quint64> _changes;
    // One thread, so writes reach the file in the order they were made.
    std::unique_ptr<QThreadPool> _writer;
};

}  // namespace brevola
