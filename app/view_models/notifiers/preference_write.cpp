/*
 * Turns a false answer into an exception naming the key; the write's own exceptions pass through.
 */
#include "view_models/notifiers/preference_write.h"

namespace brevola {

QCoro::Task<void> requireStored(QCoro::Task<bool> write, QString key) {
    const bool stored = co_await std::move(write);
    if (!stored)
        throw PreferenceWriteError(key);
}

}  // namespace brevola
