#pragma once

#include "services/synchronization/sync_context.h"

#include <QVariantMap>

#include <qcoro/qcorotask.h>
#include <chrono>

namespace brevola {

// Copies an account's older per-user cloud collections ("tasks/{uid}/allTasks" with their
// steps, "lists/{uid}/allLists" with their items, categories, notes, events, themes) into the
// local database during the first synchronisation of a device without local data. The six
// collections load at the same time; each one finished is noted in the preference
// "sync_legacy_import_" + uid, so that a run cut short resumes with the rest. Documents whose
// ids are already local keys are skipped, and a parent is stored together with its children,
// so nothing arrives twice. A malformed document is skipped with a log line and the import
// goes on.
class BackUpFromFirestore {
public:
    static constexpr std::chrono::seconds kLimit{60};

    // One run at a time: a caller during a run awaits the same run, which is forgotten once
    // it ends. The wait gives up after the limit (the run itself goes on).
    static QCoro::Task<void> importLegacy(SyncContext ctx,
                                          std::chrono::milliseconds limit = kLimit);

    // Whether an import of the account was started and the account not yet marked as moved.
    static bool isUnfinished(const SharedPreferencesService& prefs, const QString& uid);
    // Notes the start of an import (nothing finished yet) and, once the account is marked as
    // moved, forgets it.
    static QCoro::Task<void> noteStarted(SyncContext ctx);
    static QCoro::Task<void> forget(SyncContext ctx);

    // A document's fields as the record readers take them (timestamps as DateTime values),
    // with its id under "id".
    static QVariantMap recordMap(const cloud::DocumentSnapshot& doc);
};

}  // namespace brevola
