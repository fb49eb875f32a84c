#pragma once

#include "base/date_time.h"
#include "view_models/notifier.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace brevola {

// Where the synchronisation stands. off: before the first pass; needsSignIn: nobody signed
// in; accountMismatch: the device holds another account's data; syncing: a pulling pass is
// running; synced: the last pass succeeded; offline: the last pass failed; localOnlyChoice:
// the last pass succeeded but some local rows await the user's choice.
enum class SyncPhase {
    off,
    needsSignIn,
    accountMismatch,
    syncing,
    synced,
    offline,
    localOnlyChoice
};

QString syncPhaseName(SyncPhase phase);

struct SyncStatus {
    SyncPhase phase = SyncPhase::off;
    std::optional<DateTime> lastSyncedAt;
    // Local rows the cloud cannot take (too large): they stay on this device, are never
    // counted as sent, and are pushed again once they change and fit.
    int keptLocal = 0;

    bool operator==(const SyncStatus& other) const {
        return phase == other.phase && lastSyncedAt == other.lastSyncedAt &&
               keptLocal == other.keptLocal;
    }
};

// The observable status: changed() fires only when the value differs.
class SyncStatusNotifier : public StateNotifier<SyncStatus> {
public:
    using StateNotifier<SyncStatus>::StateNotifier;
    void publish(SyncStatus status) { setState(std::move(status)); }
};

}  // namespace brevola

Q_DECLARE_METATYPE(brevola::SyncStatus)
