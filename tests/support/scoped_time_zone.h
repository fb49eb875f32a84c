#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>

namespace brevola::test {

// Sets TZ for the lifetime of the object (for example "Europe/Berlin", "UTC") and restores
// the previous value afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            _had = true;
            _old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_had) {
            setenv("TZ", _old.constData(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool _had = false;
    QByteArray _old;
};

}  // namespace brevola::test
