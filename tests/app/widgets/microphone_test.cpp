/*
 * Presses a microphone button against scripted permission and speech services and checks what
 * reaches its two callbacks, its glow and the snackbar. Each press first meets the permission
 * status, and when that is granted the recogniser starts; playResult then plays the recogniser's
 * part. Presses take effect asynchronously, so the tests wait for a state before they check it.
 * The last test runs an AvatarGlow alone on a scheduler whose time the test advances by hand.
 */
#include "control_test_support.h"
#include "widgets/app_snackbar.h"
#include "widgets/avatar_glow.h"
#include "widgets/line_clamp_label.h"
#include "widgets/microphone_widget.h"
#include "widgets/scheduled_animation.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include "support/fake_scheduler_fixture.h"
#include "support/wait_until.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;
using namespace std::chrono_literals;

namespace {

class MicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        publishTheme(lightTheme());
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        host = new SnackbarHost(window.get());
        // The messenger key is reached through a static call and so outlives the fixture; TearDown
        // has to detach it again.
        AppSnackbar::messengerKey().attach(host);
        mic = new MicrophoneWidget(
            Themes::fontColor, [this](const QString& w) { words << w; },
            [this](const QString& w) { finals << w; }, window.get());
        window->show();
    }
    void TearDown() override {
        // The host and the microphone were built with this window as parent, so this deletes them
        // too and both raw pointers dangle afterwards.
        window.reset();
        AppSnackbar::messengerKey().attach(nullptr);
    }
    void press() { QTest::mouseClick(mic->button(), Qt::LeftButton); }
    void startListening() {
        // The status has to be set before the press, because the press is what asks for it.
        services.permissions->statuses[Permission::microphone] = PermissionStatus::granted;
        press();
        ASSERT_TRUE(waitUntil([&] { return mic->listening(); }));
    }

    // Members are destroyed in reverse order, so the services outlast the window and the controls
    // that use them.
    ScopedControlServices services;
    std::unique_ptr<QWidget> window;
    SnackbarHost* host = nullptr;
    MicrophoneWidget* mic = nullptr;
    QStringList words, finals;
};

TEST_F(MicrophoneTest, RefusedPermissionsShowTheErrorSnackbar) {
    struct Case {
        PermissionStatus status;
        bool tapOpensSettings;
    };
    for (const Case& c :
         {Case{PermissionStatus::permanentlyDenied, true}, Case{PermissionStatus::denied, false},
          Case{PermissionStatus::restricted, false}}) {
        services.permissions->statuses[Permission::microphone] = c.status;
        press();
        ASSERT_TRUE(waitUntil([&] { return host->current() != nullptr; }));
        SnackbarCard* card = host->current();
        EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Microphone permission is required"));
        EXPECT_EQ(card->chevron() != nullptr, c.tapOpensSettings);
        // The counter runs on through all three cases, so each one compares the difference: 1 for
        // permanentlyDenied, 0 for the other two.
        const int before = services.permissions->openSettingsCalls;
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(services.permissions->openSettingsCalls - before, c.tapOpensSettings ? 1 : 0);
        EXPECT_FALSE(mic->listening());
        // Without this the next case's wait would end at once on the old card and check the wrong
        // status.
        host->clearSnackBars();
    }
}

TEST_F(MicrophoneTest, PartialWordsGoToOneCallbackAndTheFinalToBoth) {
    startListening();
    EXPECT_EQ(mic->button()->accessibleName(), QStringLiteral("Stop voice input"));
    EXPECT_TRUE(mic->glow()->animate());
    services.speech->playResult(QStringLiteral("buy"), false);
    services.speech->playResult(QStringLiteral("buy milk"), true);
    // The partial "buy" arrives here only, while the final "buy milk" arrives in both lists: two
    // entries in words, one in finals.
    EXPECT_EQ(words, (QStringList{QStringLiteral("buy"), QStringLiteral("buy milk")}));
    EXPECT_EQ(finals, QStringList{QStringLiteral("buy milk")});
    EXPECT_FALSE(mic->listening());
    EXPECT_FALSE(mic->glow()->animate());
}

TEST_F(MicrophoneTest, AnEmptyFinalResultCallsNothingButEndsListening) {
    startListening();
    services.speech->playResult(QString(), true);
    EXPECT_TRUE(words.isEmpty());
    EXPECT_TRUE(finals.isEmpty());
    EXPECT_FALSE(mic->listening());
}

TEST_F(MicrophoneTest, ASecondPressStopsAndTheRecogniserIsInitialisedOnce) {
    startListening();
    press();
    ASSERT_TRUE(waitUntil([&] { return !mic->listening(); }));
    EXPECT_EQ(services.speech->stopCalls, 1);
    EXPECT_EQ(mic->button()->accessibleName(), QStringLiteral("Voice input"));
    press();
    ASSERT_TRUE(waitUntil([&] { return mic->listening(); }));
    // Listening has started twice by now, on the first and the third press, yet the recogniser was
    // initialised once.
    EXPECT_EQ(services.speech->initializeCalls, 1);
}

TEST_F(MicrophoneTest, AnUnavailableRecogniserShowsThePermissionText) {
    services.speech->nextAvailability = {false, QStringLiteral("no model")};
    // Permission is granted here, so the snackbar can come only from the recogniser reporting
    // itself unavailable.
    services.permissions->statuses[Permission::microphone] = PermissionStatus::granted;
    press();
    ASSERT_TRUE(waitUntil([&] { return host->current() != nullptr; }));
    EXPECT_EQ(host->current()->chevron(), nullptr);
    EXPECT_FALSE(mic->listening());
}

TEST_F(MicrophoneTest, ResultsAfterDisposalAreIgnored) {
    startListening();
    // Deleting a child also removes it from its parent, so the later window.reset() does not
    // delete it twice.
    delete mic;
    EXPECT_EQ(services.speech->cancelCalls, 1);
    // The words list still lives in the fixture, so a result that slipped through would be
    // recorded and seen.
    services.speech->playResult(QStringLiteral("late"), true);
    EXPECT_TRUE(words.isEmpty());
}

TEST(AvatarGlow, PausesBetweenPassesAndVanishesWhenStopped) {
    ScopedFakeScheduler time;
    publishTheme(lightTheme());
    AvatarGlow glow(nullptr, Themes::primary);
    glow.setAnimate(true);
    time.advance(1000ms);
    EXPECT_GT(glow.bigDiscDiameter(), 0);
    EXPECT_NEAR(glow.discOpacity(), 0.15, 0.02);
    time.advance(1000ms);  // the pass completes
    ASSERT_EQ(glow.controller()->status(), ScheduledAnimation::Status::completed);
    time.advance(90ms);  // inside the pause nothing restarts
    EXPECT_EQ(glow.controller()->status(), ScheduledAnimation::Status::completed);
    // That makes 110 ms since the check at 2000 ms, so the restart must fall between 2090 and 2110
    // ms after the start.
    time.advance(20ms);
    EXPECT_EQ(glow.controller()->status(), ScheduledAnimation::Status::forward);
    glow.setAnimate(false);
    EXPECT_EQ(glow.bigDiscDiameter(), 0);
    EXPECT_EQ(glow.discOpacity(), 0);
    // Longer than one pass and one pause together, so a loop that was still running would be in
    // its next pass by now.
    time.advance(3000ms);
    EXPECT_NE(glow.controller()->status(), ScheduledAnimation::Status::forward);
}

}  // namespace
