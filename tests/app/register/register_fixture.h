#pragma once
// The sign-in notifier with real preferences in a temporary folder, the English texts, a
// fake scheduler, and a context that stands for the sign-in page and records what the
// operations asked of it.

#include "base/async/delay.h"
#include "generated/current_texts.h"
#include "services/shared_preferences_service.h"
#include "support/app_folders_fixture.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"
#include "view_models/notifiers/register/register_notifier.h"
#include "view_models/notifiers/register/sign_in_context.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace brevola::test {

class RecordingSignInContext : public SignInContext {
public:
    bool isMounted = true;
    int clears = 0;
    QList<std::pair<QString, QString>> errors;  // title, message
    QList<bool> leaves;                         // the popOnSuccess of each departure

    bool mounted() const override { return isMounted; }
    void clearSnackbars() override { ++clears; }
    void showError(const QString& title, const QString& message) override {
        errors.append({title, message});
    }
    void leave(bool popOnSuccess) override { leaves.append(popOnSuccess); }
};

// A synchronisation run that takes `takes` on the scheduler.
inline QCoro::Task<void> timedSync(std::shared_ptr<int> runs, Scheduler::Ms takes) {
    ++*runs;
    auto running = async::delay(takes);
    co_await running;
}

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale::fromName(QStringLiteral("en")));
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        seams.folder = [support] {
            return support;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
    }

    RegisterNotifier::Options options() {
        RegisterNotifier::Options o;
        o.prefs = prefs;
        const auto runs = syncRuns;
        const Scheduler::Ms takes = syncTakes;
        o.requestForcedSync = [runs, takes] {
            return timedSync(runs, takes);
        };
        return o;
    }
    // Runs what is queued on the loop and what falls due on the fake scheduler.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }

    ScopedAppFolders folders;
    ScopedFakeScheduler time;
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<int> syncRuns = std::make_shared<int>(0);
    Scheduler::Ms syncTakes{1000};
    std::unique_ptr<RecordingSignInContext> ownsContext =
        std::make_unique<RecordingSignInContext>();
    RecordingSignInContext* context = ownsContext.get();
};

}  // namespace brevola::test
