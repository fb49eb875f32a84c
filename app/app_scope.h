#pragma once
// The one owner of the app-wide state: the root creates it and hands it to pages, which read
// and call what it holds. It holds the notifiers, the app's services and the platform
// services; a sign-out resets it. Tests build one with fakes through Options.
//
//     AppScope scope({.prefs = testPrefs, .platform = fakes});
//     auto& tasks = scope.tasks();

#include "platform_services.h"

#include <QObject>

#include <memory>

namespace brevola {

class SharedPreferencesService;

class AppScope : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<SharedPreferencesService> prefs;  // none: the process-wide one
        PlatformServices platform;
    };

    explicit AppScope(Options options, QObject* parent = nullptr);
    ~AppScope() override;

    SharedPreferencesService& prefs() const { return *_prefs; }
    std::shared_ptr<SharedPreferencesService> sharedPrefs() const { return _prefs; }
    const PlatformServices& platform() const { return _platform; }

    // Back to a fresh state after a sign-out: every notifier empty, services kept.
    void reset();

Q_SIGNALS:
    void resetDone();

private:
    std::shared_ptr<SharedPreferencesService> _prefs;
    PlatformServices _platform;
};

}  // namespace brevola
