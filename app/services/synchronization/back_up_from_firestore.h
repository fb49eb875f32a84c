#pragma once

#include "services/synchronization/sync_context.h"

#include <QVariantMap>

#include <qcoro/qcorotask.h>
#include <chrono>

namespace brevola {

// Copies an account's older per-user cloud collections ("tasks/{uid}/allTasks" with their
// steps, "lists/{uid}/allLists" with their items, categories, notes, events, themes) into the
// local database once, during the first synchronisation of a device without local data.
// Documents whose ids are already local keys are skipped, so a later run adds only what is
// missing. A malformed document is skipped with a log line and the import goes on.
class BackUpFromFirestore {
public:
    static constexpr std::chrono::seconds kLimit{60};

    // One run at a time: a caller during a run awaits the same run, which is forgotten once
    // it ends. The wait gives up after the limit (the run itself goes on).
    static QCoro::Task<void> importLegacy(SyncContext ctx,
                                          std::chrono::milliseconds limit = kLimit);

    // A document's fields as the record readers take them (timestamps as DateTime values),
    // with its id under "id".
    static QVariantMap recordMap(const cloud::DocumentSnapshot& doc);
};

}  // namespace brevola
