#pragma once
// The shared items of the collection "collaborations": the two queries of the shared-items
// page and every write made to a shared item. Nothing is kept here; each call reads or
// writes the cloud with the signed-in user's token, and the store's access rules
// (firestore.rules) refuse whatever the user has no right to.
//
// Writes the pages do not wait for (ticks, saves, items, the edit right) have an awaitable
// form and a fire-and-forget form that drops every failure. Screen tests derive a fake.

#include "models/collaborate_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace brevola {

namespace cloud {
class FirestoreClient;
}

// The tabs of the shared-items page.
enum class CollaborateTab { received = 0, sent = 1 };

class CollaborationStore {
public:
    static constexpr int kQueryLimit = 200;

    explicit CollaborationStore(std::shared_ptr<cloud::FirestoreClient> client);
    virtual ~CollaborationStore() = default;

    // A document id that addresses exactly one document of the collection: not empty, no
    // "/", not "." or "..", not of the reserved form "__...__", at most 1500 bytes.
    static bool isValidId(const QString& id);

    // Received: receivers contains email; sent: sender equals email; at most 200, newest
    // date first. A failed query (or no client) gives an empty list and a debug line; a
    // document that cannot be read is left out.
    virtual QCoro::Task<QList<CollaborateModel>> load(CollaborateTab tab, QString email);

    // The fields of one shared item (timestamps as DateTime), for a tap on its notification.
    // None for an id that is no single document (nothing is read), without a client, or when
    // there is no such document; a refused or failed read fails like the cloud call.
    virtual QCoro::Task<std::optional<QVariantMap>> read(QString id);

    // Creates the document with a new id and returns the id. Fails like the cloud call.
    virtual QCoro::Task<QString> create(CollaborateModel item);
    // Deletes the document (the sender).
    virtual QCoro::Task<void> remove(QString id);
    // Writes receivers less the first entry exactly equal to email (a receiver).
    virtual QCoro::Task<void> leave(QString id, QStringList receivers, QString email);

    virtual QCoro::Task<void> writeDone(QString id, bool done);
    virtual QCoro::Task<void> writeText(QString id, QString title, QString text);
    virtual QCoro::Task<void> writeItems(QString id, QList<CollaborateItemModel> items);
    virtual QCoro::Task<void> writeReceiverCanEdit(QString id, bool canEdit);

    // The same writes, not awaited; their outcome is not observed.
    void toggleDone(QString id, bool done);
    void saveText(QString id, QString title, QString text);
    void saveItems(QString id, QList<CollaborateItemModel> items);
    void setReceiverCanEdit(QString id, bool canEdit);

    // receivers less the first entry exactly equal to email.
    static QStringList withoutFirst(QStringList receivers, const QString& email);

private:
    std::shared_ptr<cloud::FirestoreClient> _client;
};

}  // namespace brevola
