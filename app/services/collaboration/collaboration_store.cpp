/*
 * Turns calls on shared items into queries and commits of the document client, with
 * collaboration_values converting the fields. Field changes run through updateDocument, which
 * checks the id and can add a server time; creating and deleting commit directly. Failures reach
 * whoever awaits a write or read, while load turns them into an empty list and the fire-and-forget
 * forms drop them. The coroutines hold their own reference to the client, so a call under way can
 * outlive the store.
 */
#include "services/collaboration/collaboration_store.h"

#include "base/async/fire_and_forget.h"
#include "cloud/firestore/firestore_client.h"
#include "helpers/collection_paths.h"
#include "services/collaboration/collaboration_values.h"
#include "services/debug_console.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace brevola {
namespace {

using cloud::FirestoreValue;
using cloud::Query;
using cloud::Write;

// The last check before a path is built: an id such as "a/b" would otherwise address something
// below another document. In a coroutine the exception reaches the caller at its await.
QString documentPath(const QString& id) {
    if (!CollaborationStore::isValidId(id))
        throw std::invalid_argument("not a shared item id");
    return CollectionPaths::collaborationsCollection() + QLatin1Char('/') + id;
}

// An id of the form the cloud store gives added documents: 20 letters and digits.
QString newDocumentId() {
    // 62 characters; bounded() excludes its upper limit, so the index runs from 0 to 61. Twenty
    // draws give about 7 × 10^35 ids, which is why none is looked up before use.
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString id;
    for (int i = 0; i < 20; ++i)
        id += alphabet.at(int(QRandomGenerator::system()->bounded(alphabet.size())));
    return id;
}

// Takes the task by value, so this frame owns it until it ends. A missing client or an invalid id
// also surfaces at the await and is dropped here.
QCoro::Task<void> quietly(QCoro::Task<void> write) {
    try {
        co_await std::move(write);
    } catch (...) {
        // Not observed: the page already shows the new state.
    }
}

// The client is held by the write itself: a write that is not awaited may outlive the page
// and the store that started it.
QCoro::Task<void> updateDocument(std::shared_ptr<cloud::FirestoreClient> client, QString id,
                                 QVariantMap fields, bool stamp) {
    if (!client)
        throw std::runtime_error("no cloud client");
    cloud::FirestoreMap values = toCloudFields(fields);
    // The cloud's clock sets the time, so devices with wrong clocks do not disturb it. Ticks,
    // texts and items are stamped; leaving and the edit right are not.
    if (stamp)
        values.insert(QStringLiteral("updatedAt"), FirestoreValue::serverTimestamp());
    auto committing = client->commit({Write::update(documentPath(id), values)});
    co_await std::move(committing);
}

// Rethrows to learn the type, so it needs a non-null exception, as std::current_exception() gives
// inside a catch block.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

CollaborationStore::CollaborationStore(std::shared_ptr<cloud::FirestoreClient> client)
    : _client(std::move(client)) {}

bool CollaborationStore::isValidId(const QString& id) {
    static const QRegularExpression reserved(QStringLiteral("^__.*__$"));
    // The limit counts UTF-8 bytes, not characters: 750 two-byte letters make 1500 and pass, 751
    // make 1502 and fail.
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && id != QStringLiteral(".") &&
           id != QStringLiteral("..") && !reserved.match(id).hasMatch() &&
           id.toUtf8().size() <= 1500;
}

QCoro::Task<QList<CollaborateModel>> CollaborationStore::load(CollaborateTab tab, QString email) {
    const std::shared_ptr<cloud::FirestoreClient> client = _client;  // outlives the store
    QList<CollaborateModel> records;
    try {
        if (!client)
            throw std::runtime_error("no cloud client");
        Query query(CollectionPaths::collaborationsCollection());
        // The address is compared as passed, without trimming or changing case.
        query = tab == CollaborateTab::sent
                    ? query.where(QStringLiteral("sender"), Query::Op::equal, email)
                    : query.where(QStringLiteral("receivers"), Query::Op::arrayContains, email);
        auto running = client->runQuery(query.limit(kQueryLimit));
        const QList<cloud::DocumentSnapshot> documents = co_await std::move(running);
        for (const cloud::DocumentSnapshot& document : documents) {
            if (!document.exists)
                continue;
            // The inner try costs a malformed document only its own row; without it the outer
            // catch would empty the whole list.
            try {
                records << CollaborateModel::fromFirestore(document.id(),
                                                           fromCloudFields(document.data));
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("CollaborateListView: skipped ") + document.id() +
                           QStringLiteral(": ") + QString::fromUtf8(e.what()));
            }
        }
    } catch (...) {
        debugPrint(QStringLiteral("CollaborateListView: query error: ") +
                   describe(std::current_exception()));
        // Drops records already converted, so a failure does not look like a short but complete
        // result.
        records.clear();
    }
    // The swapped comparison puts the newest first, and the stable sort leaves records of equal
    // date in query order.
    std::stable_sort(
        records.begin(), records.end(),
        [](const CollaborateModel& a, const CollaborateModel& b) { return b.date < a.date; });
    co_return records;
}

QCoro::Task<std::optional<QVariantMap>> CollaborationStore::read(QString id) {
    const std::shared_ptr<cloud::FirestoreClient> client = _client;
    // Testing the id here makes a bad one end as none; documentPath would throw.
    if (!client || !isValidId(id))
        co_return std::nullopt;
    auto getting = client->getDocument(documentPath(id));
    const cloud::DocumentSnapshot document = co_await std::move(getting);
    if (!document.exists)
        co_return std::nullopt;
    QVariantMap fields = fromCloudFields(document.data);
    co_return fields;
}

QCoro::Task<QString> CollaborationStore::create(CollaborateModel item) {
    const std::shared_ptr<cloud::FirestoreClient> client = _client;
    if (!client)
        throw std::runtime_error("no cloud client");
    // The id is chosen on the device, so it is known before the commit, but it is returned only
    // once the commit has succeeded.
    const QString id = newDocumentId();
    auto committing = client->commit({Write::set(documentPath(id), toCloudFields(item.toMap()))});
    co_await std::move(committing);
    co_return id;
}

QCoro::Task<void> CollaborationStore::remove(QString id) {
    const std::shared_ptr<cloud::FirestoreClient> client = _client;
    if (!client)
        throw std::runtime_error("no cloud client");
    auto committing = client->commit({Write::remove(documentPath(id))});
    co_await std::move(committing);
}

// Exact and case-sensitive: [a, b, a] less a gives [b, a], and an address not in the list leaves
// it unchanged.
QStringList CollaborationStore::withoutFirst(QStringList receivers, const QString& email) {
    const qsizetype at = receivers.indexOf(email);
    if (at >= 0)
        receivers.removeAt(at);
    return receivers;
}

// The whole field is replaced, so receivers must be the item's current list. Not a coroutine
// itself: the client is copied in the call, and the store is not needed afterwards.
QCoro::Task<void> CollaborationStore::leave(QString id, QStringList receivers, QString email) {
    return updateDocument(_client, std::move(id),
                          {{QStringLiteral("receivers"), withoutFirst(receivers, email)}}, false);
}

QCoro::Task<void> CollaborationStore::writeDone(QString id, bool done) {
    return updateDocument(_client, std::move(id), {{QStringLiteral("isDone"), done}}, true);
}

QCoro::Task<void> CollaborationStore::writeText(QString id, QString title, QString text) {
    return updateDocument(_client, std::move(id),
                          {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}}, true);
}

// The array is written whole even for one changed item, because a Firestore update cannot address
// a single array element.
QCoro::Task<void> CollaborationStore::writeItems(QString id, QList<CollaborateItemModel> items) {
    QVariantList maps;
    for (const CollaborateItemModel& item : items) maps << item.toMap();
    return updateDocument(_client, std::move(id), {{QStringLiteral("items"), maps}}, true);
}

QCoro::Task<void> CollaborationStore::writeReceiverCanEdit(QString id, bool canEdit) {
    return updateDocument(_client, std::move(id), {{QStringLiteral("receiverCanEdit"), canEdit}},
                          false);
}

// Goes through the virtual writeDone, so a derived store's override is what runs. A QCoro task
// starts at once, so the write is already under way when this returns.
void CollaborationStore::toggleDone(QString id, bool done) {
    async::fireAndForget(quietly(writeDone(std::move(id), done)));
}

void CollaborationStore::saveText(QString id, QString title, QString text) {
    async::fireAndForget(quietly(writeText(std::move(id), std::move(title), std::move(text))));
}

void CollaborationStore::saveItems(QString id, QList<CollaborateItemModel> items) {
    async::fireAndForget(quietly(writeItems(std::move(id), std::move(items))));
}

void CollaborationStore::setReceiverCanEdit(QString id, bool canEdit) {
    async::fireAndForget(quietly(writeReceiverCanEdit(std::move(id), canEdit)));
}

}  // namespace brevola
