// The synchronisation row: its text for every phase, the time format, and what a tap does in
// each phase.

#include "tests/app/settings/settings_fixture.h"

#include "views/settings/components/sync_settings_tile.h"

namespace brevola::test {
namespace {

// Puts phases straight into the engine's status, so each one can be shown without running a real
// pass.
class SyncTileTest : public SettingsTest {
protected:
    // Searched for at each call and null until showSettings() has built the page. subtitle() uses
    // the result unchecked, so the page has to be shown first.
    SyncSettingsTile* tile() const { return window->findChild<SyncSettingsTile*>(); }
    QString subtitle() const { return tile()->tile()->accessibleDescription(); }
    // Without a time the row shows the bare phase text. settle() lets the tile take up the change
    // before it is read.
    void publish(SyncPhase phase, std::optional<DateTime> last = std::nullopt) {
        engine->status().publish({.phase = phase, .lastSyncedAt = last});
        settle();
    }
};

TEST_F(SyncTileTest, EveryPhaseHasItsTextAndNobodySignedInAlwaysReadsSignIn) {
    const S& s = currentTexts();
    showSettings();
    // One table for both rounds: signed out the expected text is ignored, signed in it counts. The
    // phases syncing and off share a text.
    const std::pair<SyncPhase, QString> cases[] = {
        {SyncPhase::needsSignIn, s.syncStatusSignIn()},
        {SyncPhase::accountMismatch, s.syncStatusMismatch()},
        {SyncPhase::localOnlyChoice, s.syncLocalOnlyStatus()},
        {SyncPhase::offline, s.syncStatusOffline()},
        {SyncPhase::synced, s.syncStatusSynced()},
        {SyncPhase::syncing, s.syncStatusSyncing()},
        {SyncPhase::off, s.syncStatusSyncing()},
    };
    for (const auto& [phase, text] : cases) {
        publish(phase);
        // The missing user outweighs the phase, even synced.
        EXPECT_EQ(subtitle(), s.syncStatusSignIn()) << static_cast<int>(phase);
    }
    signIn();
    settle();
    for (const auto& [phase, text] : cases) {
        publish(phase);
        EXPECT_EQ(subtitle(), text) << static_cast<int>(phase);
    }
    EXPECT_EQ(tile()->tile()->accessibleName(), QStringLiteral("Sync across devices"));
}

TEST_F(SyncTileTest, TheLastTimeShowsHoursTodayAndTheDayBeforeThemOtherwise) {
    // The present is passed in, so the result doesn't depend on the day the test runs.
    const DateTime now(2026, 3, 5, 18, 0);
    EXPECT_EQ(SyncSettingsTile::_when(DateTime(2026, 3, 5, 9, 7), now), QStringLiteral("09:07"));
    // Another day (also the same day of another year): the abbreviated month and the day
    // in the language's order, then the time.
    for (const DateTime& earlier : {DateTime(2026, 3, 4, 23, 59), DateTime(2025, 3, 5, 9, 7)}) {
        // 5 March 2025 matches now in day and month; comparing those alone would give a bare 09:07
        // and fail the check for Mar.
        const QString text = SyncSettingsTile::_when(earlier, now);
        EXPECT_TRUE(text.contains(QStringLiteral("Mar"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(earlier.hour() == 23 ? QStringLiteral(" 23:59")
                                                       : QStringLiteral(" 09:07")))
            << text.toStdString();
    }
    signIn();
    showSettings();
    const DateTime today = DateTime::now();
    publish(SyncPhase::synced, today);
    // The same moment serves as last time and as now, which gives the hours-only form.
    EXPECT_EQ(subtitle(), QStringLiteral("Synced · ") + SyncSettingsTile::_when(today, today));
}

TEST_F(SyncTileTest, ATapWithoutAUserOpensTheSignInPage) {
    showSettings();
    // Synced would need no action, so the page that opens can only be due to the missing user.
    publish(SyncPhase::synced);
    press(currentTexts().syncAcrossDevices());
    EXPECT_EQ(topName(), QStringLiteral("register"));
}

TEST_F(SyncTileTest, ATapInPhaseOffStartsOneManualSyncPer30Seconds) {
    signIn();
    showSettings();
    publish(SyncPhase::off);
    // A base to count from, so passes that ran before the tap don't matter.
    const int before = engine->passes();
    press(currentTexts().syncAcrossDevices());
    ASSERT_TRUE(eventually([&] {
        // Both conditions are needed: the phase alone could change while the pass is still ending.
        return engine->currentStatus().phase == SyncPhase::offline && !engine->isSyncing();
    }));
    const int afterFirst = engine->passes();
    EXPECT_EQ(afterFirst, before + 1);
    // The failed pass shows as offline; a second tap at once starts nothing.
    EXPECT_EQ(subtitle(), currentTexts().syncStatusOffline());
    press(currentTexts().syncAcrossDevices());
    // That nothing starts can't be waited for with a condition, so the full time is used.
    eventually([] { return false; }, 300);
    EXPECT_EQ(engine->passes(), afterFirst);
}

TEST_F(SyncTileTest, CancelInEitherDialogChangesNothing) {
    const S& s = currentTexts();
    signIn();
    showSettings();
    for (SyncPhase phase : {SyncPhase::accountMismatch, SyncPhase::localOnlyChoice}) {
        publish(phase);
        const QString text = subtitle();
        const int passes = engine->passes();
        press(s.syncAcrossDevices());
        // Each phase opens a dialog of its own, recognised by an option that belongs to it.
        ASSERT_TRUE(shows(phase == SyncPhase::accountMismatch ? s.syncMergeOption()
                                                              : s.syncLocalOnlyAdd()));
        clickButton(s.cancel());
        eventually([] { return false; }, 200);
        EXPECT_EQ(subtitle(), text);
        EXPECT_EQ(engine->passes(), passes);
        // Text, pass count and phase are all compared, so a cancel that quietly starts a pass or
        // moves the phase is noticed.
        EXPECT_EQ(engine->currentStatus().phase, phase);
    }
}

TEST_F(SyncTileTest, AChoiceInTheLocalOnlyDialogGoesToTheEngine) {
    signIn();
    showSettings();
    publish(SyncPhase::localOnlyChoice);
    const int passes = engine->passes();
    press(currentTexts().syncAcrossDevices());
    clickButton(currentTexts().syncLocalOnlyAdd());
    // The engine forgets the items and asks for a forced pass.
    EXPECT_TRUE(eventually([&] { return engine->passes() > passes && !engine->isSyncing(); }));
}

}  // namespace
}  // namespace brevola::test
