#pragma once

#include "cloud/firestore/firestore_value.h"
#include "services/synchronization/sync_context.h"
#include "services/synchronization/sync_pull.h"

#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>

namespace brevola {

// Sends the rows named in the outbox to `sync/{uid}/{table}/{docId}` in cloud transactions
// that also stamp the metadata document, then takes the rows it handled out of the outbox
// (by revision, so a row changed meanwhile stays for the next push).
//
// A row the cloud cannot take (its document estimated above 921,600 bytes, a key that no
// document id can be, a document the server refuses on its own) is not dropped:
// it moves to the table syncHeld, is reported, keeps counting as not sent (so a sign-out
// never empties the device over it) and goes back into the outbox by its triggers when the
// row changes again.
class SyncPush {
public:
    static constexpr int kBatchRows = 400;
    static constexpr int kMaxBatches = 100;
    static constexpr int kBatchBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDocumentBytes = 921600;  // an estimate below 921,601 is sent

    struct Report {
        int sent = 0;     // documents and tombstones written
        int held = 0;     // rows kept local in this push
        int dropped = 0;  // unknown tables, children without a parent key
        // Another device pushed after this device's last pull: the push stopped before
        // writing anything more, so that the pass pulls first.
        bool remoteFirst = false;
        // The push ended at its batch limit with rows still waiting.
        bool more = false;
        // pushAfterOthers: other devices' changes were pulled on the way.
        bool pulledFirst = false;
    };

    // guarded: each transaction first reads the metadata and stops at a push of another
    // device newer than the last pull (the first synchronisation of the older layout pushes
    // unguarded: it pulls everything afterwards).
    static QCoro::Task<Report> push(SyncContext ctx, bool guarded = true);
};

// The push of a pass: whenever another device pushed since the last pull, its changes are
// pulled first (a row changed on both keeps the later change) and the push goes on. Gives
// the last push's report. Fails when other devices keep pushing through every round.
QCoro::Task<SyncPush::Report> pushAfterOthers(SyncContext ctx, PullEffectsRunner effects);

// Creates the engine's own local tables when missing (rows kept local, times of changes).
QCoro::Task<void> ensureLocalSyncTables(SqlExecutor db);
// How many rows are kept local.
QCoro::Task<int> heldRowCount(SqlExecutor db);

}  // namespace brevola
