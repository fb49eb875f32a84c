/*
 * Gathers what the shared-item screens need from the app scope and copies shared items into the
 * user's local database. A session gets its own document client whose token callback asks the live
 * authentication client, while email and uid are fixed when the session is made. The notification
 * reader builds a new session per call, so it follows sign-ins and sign-outs. The copy functions
 * go straight to the database classes and return the new row id.
 */
#include "services/collaboration/collaboration_session.h"

#include "app_scope.h"
#include "base/uuid.h"
#include "cloud/auth/auth_client.h"
#include "cloud/firestore/firestore_client.h"
#include "models/list_item_model.h"
#include "models/list_model.h"
#include "models/note_model.h"
#include "models/task_model.h"
#include "services/auth/cloud_session.h"
#include "services/database/list_database.h"
#include "services/database/list_item_database.h"
#include "services/database/note_database.h"
#include "services/database/task_database.h"

#include <QPointer>

namespace brevola {
namespace {

// The guarded pointer is a by-value parameter, so it lives in the coroutine's own frame. If the
// authentication client was destroyed in the meantime, the token is an empty string instead of a
// call through a dangling pointer.
QCoro::Task<QString> idTokenOf(QPointer<cloud::AuthClient> auth) {
    if (!auth)
        co_return QString();
    auto getting = auth->getIdToken();
    QString value = co_await std::move(getting);
    co_return value;
}

// The scope is looked at only before the first suspension. After that the local session keeps the
// store alive until the read ends.
QCoro::Task<std::optional<QVariantMap>> readSignedIn(QPointer<AppScope> scope, QString id) {
    if (!scope)
        co_return std::nullopt;
    const std::shared_ptr<CollaborationSession> session =
        CollaborationSession::fromScope(scope.data());
    if (session->uid.isEmpty())
        co_return std::nullopt;
    auto reading = session->store->read(std::move(id));
    std::optional<QVariantMap> fields = co_await std::move(reading);
    co_return fields;
}

}  // namespace

std::function<QCoro::Task<std::optional<QVariantMap>>(QString)> collaborationReader(
    AppScope* scope) {
    QPointer<AppScope> guarded(scope);
    // A plain lambda, not a coroutine: it copies the guarded pointer into readSignedIn's
    // parameters, so a running read does not depend on the returned function staying alive.
    return [guarded](QString id) {
        return readSignedIn(guarded, std::move(id));
    };
}

std::shared_ptr<CollaborationSession> CollaborationSession::fromScope(AppScope* scope) {
    auto session = std::make_shared<CollaborationSession>();
    std::shared_ptr<cloud::FirestoreClient> client;
    if (scope) {
        if (CloudSession* cloud = scope->cloud(); cloud && cloud->auth()) {
            QPointer<cloud::AuthClient> auth = cloud->auth();
            // Called by the client when it wants a token, so a token renewed after the session was
            // made is picked up.
            auto token = [auth] {
                return idTokenOf(auth);
            };
            client =
                std::make_shared<cloud::FirestoreClient>(cloud->config(), cloud->network(), token);
            if (const std::optional<cloud::AuthUser> user = cloud->auth()->currentUser()) {
                session->email = user->email;
                session->uid = user->uid;
            }
            // What the shared items read stays readable offline, for this user only.
            client->setCache(cloud->documentCache(), session->uid);
        }
        session->lookup =
            std::make_shared<ReceiverLookup>(scope->sharedPrefs(), scope->callables());
        session->urlLauncher = scope->platform().urlLauncher;
    } else {
        // Without a scope, lookup and store are still made, so callers can use both without a null
        // test; only urlLauncher stays null.
        session->lookup = std::make_shared<ReceiverLookup>(nullptr);
    }
    session->store = std::make_shared<CollaborationStore>(client);
    return session;
}

bool isCollaborateLink(const QString& text) {
    return text.startsWith(QStringLiteral("https://")) || text.startsWith(QStringLiteral("www.")) ||
           (text.contains(QLatin1Char('@')) && text.contains(QStringLiteral(".com")));
}

QString collaborateLinkTarget(const QString& text) {
    if (text.startsWith(QStringLiteral("https://")))
        return text;
    if (text.startsWith(QStringLiteral("www.")))
        return QStringLiteral("https://") + text;
    if (text.contains(QLatin1Char('@')) && text.contains(QStringLiteral(".com")))
        return QStringLiteral("mailto:") + text;
    return {};
}

QCoro::Task<qint64> copyTaskToOwnData(QString title, QString text) {
    TaskModel task;
    task.title = title;
    task.text = text;
    // Read once, so the creation time and the due day cannot fall on different sides of midnight.
    const DateTime now = DateTime::now();
    task.date = now;
    // Zero-padded day first: 5 March 2025 is stored as "05/03/2025", the form in which
    // CalendarSyncService reads due dates.
    task.tobedone = now.toQDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    task.isdone = QStringLiteral("false");
    task.category = QString();
    task.favorite = 0;
    task.order = 0;
    task.favoriteOrder = 0;
    task.categoryOrder = 0;
    auto creating = TaskDatabase::createTask(task);
    const qint64 id = co_await std::move(creating);
    co_return id;
}

QCoro::Task<qint64> copyListToOwnData(QString title, QList<CollaborateItemModel> items) {
    ListModel list;
    list.title = title;
    list.date = DateTime::now();
    list.isdone = QStringLiteral("false");
    list.category = QString();
    list.favorite = 0;
    list.order = 0;
    list.categoryOrder = 0;
    list.favoriteOrder = 0;
    auto creating = ListDatabase::createList(list);
    // The list row comes first because its items are stored under its id.
    const qint64 listId = co_await std::move(creating);
    for (int i = 0; i < items.size(); ++i) {
        ListItemModel item;
        item.text = items.at(i).text;
        item.time = DateTime::now();
        item.isdone = false;
        // Keeps the shared order: three items get 0, 1 and 2.
        item.order = i;
        // A new id per copied item, so the copy does not share an identity with the item it came
        // from.
        item.firestoreID = Uuid::v1();
        auto adding = ListItemDatabase::createListItem(item, listId);
        co_await std::move(adding);
    }
    co_return listId;
}

QCoro::Task<qint64> copyNoteToOwnData(QString title, QString delta) {
    NoteModel note;
    note.title = title;
    note.delta = delta;
    note.date = DateTime::now();
    note.category = QString();
    note.favorite = 0;
    note.order = 0;
    note.favoriteOrder = 0;
    auto creating = NoteDatabase::createNote(note);
    const qint64 id = co_await std::move(creating);
    co_return id;
}

}  // namespace brevola
