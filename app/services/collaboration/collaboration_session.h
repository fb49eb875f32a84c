#pragma once
// What the shared-item screens work with: the store, the receiver lookup, the signed-in
// user's address and id as they stood when the screens were opened, and the link opener.

#include "services/collaboration/collaboration_store.h"
#include "services/collaboration/receiver_lookup.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class AppScope;
class UrlLauncher;

struct CollaborationSession {
    std::shared_ptr<CollaborationStore> store;
    std::shared_ptr<ReceiverLookup> lookup;
    QString email;  // "" without one
    QString uid;    // "" without one
    std::shared_ptr<UrlLauncher> urlLauncher;

    // From the scope's cloud session (a document store client with the user's token), its
    // preferences, its callable functions and its URL launcher. Without cloud services the
    // store has no client and every query is empty.
    static std::shared_ptr<CollaborationSession> fromScope(AppScope* scope);
};

// What a tap on a shared item's notification reads the item with: at each call the scope's
// cloud session as it stands then (CollaborationStore::read with the user's token). None
// without a signed-in user or once the scope is gone.
std::function<QCoro::Task<std::optional<QVariantMap>>(QString)> collaborationReader(
    AppScope* scope);

// Who may do what with a shared item: opened from the Sent tab (1) is the sender.
struct CollaborateRights {
    bool isSender = false;
    bool canEdit = false;

    static CollaborateRights of(int tabIndex, const CollaborateModel& record) {
        const bool sender = tabIndex == 1;
        return {sender, sender || record.receiverCanEdit};
    }
};

// "https://..." or "www..." or an address with "@" and ".com".
bool isCollaborateLink(const QString& text);
// The address a link text opens: as it stands, "https://" + text, "mailto:" + text; empty
// for anything else.
QString collaborateLinkTarget(const QString& text);

// Copies into the user's own data through the database access classes (not the notifiers):
// a task (due today), a list with its items (none done), a note. The new row id.
QCoro::Task<qint64> copyTaskToOwnData(QString title, QString text);
QCoro::Task<qint64> copyListToOwnData(QString title, QList<CollaborateItemModel> items);
QCoro::Task<qint64> copyNoteToOwnData(QString title, QString delta);

}  // namespace brevola
