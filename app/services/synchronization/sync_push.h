#pragma once

#include "cloud/firestore/firestore_value.h"
#include "services/synchronization/sync_context.h"

#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>

namespace brevola {

// Sends the rows named in the outbox to `sync/{uid}/{table}/{docId}` in cloud transactions
// that also stamp the metadata document, then takes the rows it handled out of the outbox
// (by revision, so a row changed meanwhile stays for the next push).
//
// A row the cloud cannot take (its document estimated above 921,600 bytes) is not dropped:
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
    };

    static QCoro::Task<Report> push(SyncContext ctx);
};

// Creates the table of rows kept local when missing.
QCoro::Task<void> ensureHeldTable(SqlExecutor db);
// How many rows are kept local.
QCoro::Task<int> heldRowCount(SqlExecutor db);

}  // namespace brevola
