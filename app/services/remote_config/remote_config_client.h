#pragma once
// The remote-configuration values this installation last received, kept as one JSON file in
// the application-support folder ({"values": {key: text}}). The app itself never fetches or
// activates values; whatever stored them last is what the app reads (normally nothing).

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <memory>

namespace brevola {

class RemoteConfigClient {
public:
    static constexpr const char* kFileName = "remote_config.json";

    // Reads the stored values from `folder` (the application-support folder when empty).
    // A missing or unreadable file gives no values.
    explicit RemoteConfigClient(QString folder = {});

    // The stored text of a key, "" when there is none (the remote-configuration default).
    QString getString(const QString& key) const;

    // Replaces the stored values (the fetch side; written whole through a temporary file).
    QCoro::Task<void> storeFetched(QHash<QString, QString> values);

    // The process-wide client, made on first use.
    static std::shared_ptr<RemoteConfigClient> instance();
    static void setInstance(std::shared_ptr<RemoteConfigClient> client);

private:
    QString _path;
    QHash<QString, QString> _values;
};

}  // namespace brevola
