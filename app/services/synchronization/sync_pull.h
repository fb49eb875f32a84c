#pragma once

#include "cloud/firestore/document_snapshot.h"
#include "services/synchronization/sync_context.h"
#include "services/synchronization/sync_table.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <functional>

namespace brevola {

// What pulled deletions ask of the rest of the app, run after the pull.
struct PullEffects {
    QStringList deletedTaskKeys;   // reminders and repeat memory to forget
    QStringList cancelKeys;        // reminders to cancel (lists, notes, events, done tasks)
    QStringList calendarEventIds;  // device-calendar events to delete
    QSet<QString> extraTables;     // child tables emptied by cascades
    // Per table the smallest updatedAt (ms) of recent children whose parent was missing.
    QHash<QString, qint64> orphanMinUpdatedAt;

    void add(const PullEffects& other);
};

using PullEffectsRunner = std::function<QCoro::Task<void>(PullEffects)>;

struct PullResult {
    QHash<QString, QSet<QString>> seen;  // per table, the keys of every document read
    QSet<QString> changed;               // tables written, cascades included
    bool upToDate = false;               // the metadata said nothing changed: nothing read
};

// Reads the account's documents changed since the last pull, table by table (parents
// first), in pages of 300 ordered by update time. A page continues after the previous
// page's last document by its update time and its name: the documents of one push share
// one update time, so a cursor of the time alone would skip the rest of such a group.
// Each page is applied in one local transaction with the change capture silenced.
class SyncPull {
public:
    static constexpr int kPageSize = 300;
    static constexpr qint64 kCursorRewindMs = 15000;
    static constexpr qint64 kOrphanWindowMs = 600000;

    static QCoro::Task<PullResult> pull(SyncContext ctx, bool full, PullEffectsRunner effects);
    // Notes everything up to the metadata time `changedAt` (ms) as pulled, every table's
    // cursor included: for a device whose own push is all the account holds up to then.
    static QCoro::Task<void> notePulledThrough(SyncContext ctx, qint64 changedAt);
};

// One page of one table, inside the given transaction (the apply flag set and cleared in it).
struct ApplyOutcome {
    bool wrote = false;
    QSet<QString> seen;
    PullEffects effects;
};
QCoro::Task<ApplyOutcome> applyPage(SqlExecutor txn, SyncContext ctx, SyncTable table,
                                    QList<cloud::DocumentSnapshot> page, bool full);

// Deletes one local row with its children (the caller decides whether the apply flag is on)
// and notes what the deletion asks of reminders and the calendar.
void deleteLocal(SqlBatch& batch, const SyncTable& table, const SqlRow& row, const QString& key,
                 PullEffects& effects);

}  // namespace brevola
