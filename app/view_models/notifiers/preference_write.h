#pragma once
// The customisation notifiers' view of a preference write: the store answers false when the
// file could not be written, which reaches the caller as this error.

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

namespace brevola {

class PreferenceWriteError : public std::runtime_error {
public:
    explicit PreferenceWriteError(const QString& key)
        : std::runtime_error("the preference " + key.toStdString() + " was not stored") {}
};

// Awaits the write and throws PreferenceWriteError when it was not stored.
QCoro::Task<void> requireStored(QCoro::Task<bool> write, QString key);

// The value of read(), or fallback while the preferences are not open.
template <class F, class T>
T readPreference(F read, T fallback) {
    try {
        return read();
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace brevola
