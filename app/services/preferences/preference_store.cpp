#include "services/preferences/preference_store.h"

#include "services/crash_reporter.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace brevola {
namespace {

struct LoadResult {
    QJsonObject values;
    QString error;       // empty on success
    QString movedAside;  // where an unreadable file was kept
};

LoadResult loadFile(const QString& path) {
    LoadResult result;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        result.error = QStringLiteral("cannot create the folder ") + info.absolutePath();
        return result;
    }
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error == QJsonParseError::NoError && doc.isObject()) {
        result.values = doc.object();
        return result;
    }
    // Unreadable content: keep it beside the store for inspection and start afresh rather
    // than failing every start of the program from now on.
    const QString aside = path + QStringLiteral(".corrupt");
    QFile::remove(aside);
    if (!QFile::rename(path, aside)) {
        result.error =
            QStringLiteral("cannot move the unreadable ") + path + QStringLiteral(" aside");
    } else {
        result.movedAside = aside;
    }
    return result;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);  // temporary file, flushed to disk, renamed over the old one
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

QCoro::Task<std::shared_ptr<PreferenceStore>> PreferenceStore::open(QString filePath) {
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    auto job = [filePath] {
        return loadFile(filePath);
    };
    QFuture<LoadResult> loading = QtConcurrent::run(&pool, std::move(job));
    LoadResult loaded = co_await loading;
    if (!loaded.error.isEmpty())
        throw PreferenceStoreError(loaded.error.toStdString());
    if (!loaded.movedAside.isEmpty()) {
        // The user's settings start afresh: say so once, on the console and in the error log.
        CrashReporter::recordError(
            QStringLiteral("unreadable preferences moved aside, kept as ") + loaded.movedAside,
            std::nullopt, QStringLiteral("prefs"));
    }
    co_return std::make_shared<PreferenceStore>(filePath, std::move(loaded.values));
}

PreferenceStore::PreferenceStore(QString filePath, QJsonObject values)
    : _filePath(std::move(filePath)),
      _values(std::move(values)),
      _written(std::make_shared<QJsonObject>(_values)),
      _writer(std::make_unique<QThreadPool>()) {
    _writer->setMaxThreadCount(1);
    _writer->setExpiryTimeout(-1);
}

PreferenceStore::~PreferenceStore() {
    _writer->waitForDone();
}

std::optional<QJsonValue> PreferenceStore::value(const QString& key) const {
    const auto it = _values.constFind(key);
    if (it == _values.constEnd())
        return std::nullopt;
    return it.value();
}

QCoro::Task<bool> PreferenceStore::setValue(QString key, QJsonValue value) {
    _values.insert(key, value);
    return persist(std::move(key), std::move(value));
}

QCoro::Task<bool> PreferenceStore::remove(QString key) {
    _values.remove(key);
    return persist(std::move(key), std::nullopt);
}

namespace {

struct WriteOutcome {
    bool written = false;
    std::optional<QJsonValue> onDisk;  // the key's value in the file afterwards
};

}  // namespace

QCoro::Task<bool> PreferenceStore::persist(QString key, std::optional<QJsonValue> value) {
    // Not kept alive by its writes: a store that goes waits for them in its destructor.
    const std::weak_ptr<PreferenceStore> weak = weak_from_this();
    const quint64 change = ++_changes[key];
    // The file takes what it held plus this one change, in the order the changes were made
    // (one writer thread), so a change whose write failed is not carried by a later one.
    std::shared_ptr<QJsonObject> written = _written;
    QString path = _filePath;
    auto job = [path, written, key, value] {
        QJsonObject next = *written;
        if (value)
            next.insert(key, *value);
        else
            next.remove(key);
        WriteOutcome outcome;
        outcome.written = writeFile(path, QJsonDocument(next).toJson(QJsonDocument::Indented));
        if (outcome.written)
            *written = std::move(next);
        const auto it = written->constFind(key);
        if (it != written->constEnd())
            outcome.onDisk = it.value();
        return outcome;
    };
    QFuture<WriteOutcome> writing = QtConcurrent::run(_writer.get(), std::move(job));
    const WriteOutcome outcome = co_await writing;
    const std::shared_ptr<PreferenceStore> self = weak.lock();
    if (self && !outcome.written && self->_changes.value(key) == change) {
        if (outcome.onDisk)
            self->_values.insert(key, *outcome.onDisk);
        else
            self->_values.remove(key);
    }
    co_return outcome.written;
}

}  // namespace brevola
