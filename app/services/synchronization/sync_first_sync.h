#pragma once
// How a device's local data meets an account: the first synchronisation, the keys every
// pass gives to rows without one, and the rows the account does not have.

#include "services/synchronization/sync_pull.h"

#include <QHash>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace brevola {

using TableKeys = QHash<QString, QStringList>;  // table → keys

class SyncFirstSync {
public:
    // Gives every row without a key a new random one (the update trigger queues it).
    static QCoro::Task<void> assignMissingKeys(SqlExecutor db);
    // Whether any task, list, note, event or category is stored.
    static QCoro::Task<bool> hasLocalData(SqlExecutor db);
    // Queues every keyed row of every table (rows already queued keep their revision).
    static QCoro::Task<void> enqueueAll(SqlExecutor db);
    static QCoro::Task<void> enqueueKeys(SqlExecutor db, TableKeys keys);
    // Local keys that the cloud did not show, per table; tables with none are left out.
    static QCoro::Task<TableKeys> missingKeys(SqlExecutor db, QHash<QString, QSet<QString>> seen);

    // The first synchronisation of this device with the account. With a current cloud
    // layout (metadata "v" >= 2) it pulls everything; local rows the account lacks are
    // uploaded when merging (or when the account is empty), else remembered for the user's
    // choice. Otherwise it imports the older backup into an empty device, uploads everything,
    // marks the account as migrated and pulls everything. Gives the tables it changed.
    static QCoro::Task<QSet<QString>> run(SyncContext ctx, bool merge, PullEffectsRunner effects);

    // The remembered local-only keys of the account (empty when none).
    static TableKeys savedLocalOnly(const SharedPreferencesService& prefs, const QString& uid);
    static QCoro::Task<void> saveLocalOnly(SharedPreferencesService& prefs, QString uid,
                                           TableKeys keys);
};

}  // namespace brevola
