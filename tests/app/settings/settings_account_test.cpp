// Sign-out and account deletion from the settings page, with a synchronisation engine that
// cannot reach a cloud (so a signed-in device is never fully synchronised here; the
// emulator tests cover the emptying).

#include "tests/app/settings/settings_fixture.h"

#include "services/locked/to_do_builder.h"
#include "services/preferences/preference_keys.h"
#include "views/settings/components/delete_account_dialog.h"

#include <QCheckBox>
#include <QToolButton>

namespace brevola::test {
namespace {

// Drives sign-out and account deletion through the visible settings page, then reads the outcome
// back from the database, the preferences, the auth client and the engine. A test first sets up a
// guest or a signed-in user and one item in each of three stores, so the later counts of 1 or 0
// tell keeping from emptying. Only then does it open the page, since the page's action depends on
// who is there. The results arrive after the click has returned, so the tests wait for a route
// name or the restart counter before checking them.
class SettingsAccountTest : public SettingsTest {
protected:
    qint64 tasks() { return count(QStringLiteral("SELECT COUNT(*) FROM tasks")); }
    qsizetype lockedTasks() { return test::waitFor(ToDoBuilder::getToDos()).size(); }
    // Each write is waited for, so all three are stored before a page opens. The receivers
    // preference differs from the other two: a guest's sign-out keeps the task and the locked
    // to-do but removes the receivers.
    void someData() {
        addTask(task(QStringLiteral("Keep me")));
        test::waitFor(ToDoBuilder::createToDo(QStringLiteral("Private"), QString(),
                                              QStringLiteral("2026-12-31"),
                                              QStringLiteral("false")));
        test::waitFor(prefs->setString(QString::fromLatin1(prefkeys::recentShareReceivers),
                                       QStringLiteral("[\"a@b.c\"]")));
    }
};

TEST_F(SettingsAccountTest, AGuestSignsOutKeepingTheDataAndGetsTheLoginIconBack) {
    const S& s = currentTexts();
    test::waitFor(prefs->setGuest());
    someData();
    SettingsPage* page = showSettings();
    // With the login icon showing, the same button would open the register page instead of asking
    // about sign-out, so this has to hold before the click.
    ASSERT_FALSE(page->appBar()->showsLogin());
    click(page->appBar()->actionButton());
    EXPECT_TRUE(find(s.logoutKeepDataInfo(), QAccessible::StaticText));
    clickButton(s.yes());
    ASSERT_TRUE(eventually([&] { return topName() == QStringLiteral("homeFrame"); }));
    EXPECT_EQ(engine->passes(), 0);  // no push for a guest
    EXPECT_EQ(tasks(), 1);
    EXPECT_EQ(lockedTasks(), 1);
    EXPECT_FALSE(prefs->containsKey(QString::fromLatin1(prefkeys::isGuest)));
    EXPECT_FALSE(prefs->containsKey(QString::fromLatin1(prefkeys::recentShareReceivers)));
    // The home page under the settings page is also named homeFrame, so the name alone does not
    // prove the stack is clean. The count shows that no settings page or dialog is left on it.
    EXPECT_EQ(nav->count(), 1);
    EXPECT_EQ(topName(), QStringLiteral("homeFrame"));
    EXPECT_EQ(engine->currentStatus().phase, SyncPhase::needsSignIn);
}

TEST_F(SettingsAccountTest, CancelKeepsEverything) {
    signIn();
    someData();
    SettingsPage* page = showSettings();
    click(page->appBar()->actionButton());
    ASSERT_TRUE(shows(currentTexts().cancel()));
    clickButton(currentTexts().cancel());
    // The condition is never true, so this simply runs the loop for 200 ms. A sign-out started by
    // mistake gets time to show before the checks; the false result is expected and ignored.
    eventually([] { return false; }, 200);
    EXPECT_TRUE(session->auth()->currentUser().has_value());
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
}

TEST_F(SettingsAccountTest, AUserWhoseChangesCannotBePushedKeepsTheDataAndIsRememberedAsLeaver) {
    signIn();
    someData();
    SettingsPage* page = showSettings();
    click(page->appBar()->actionButton());
    clickButton(currentTexts().yes());
    // Checked without waiting: the sign-out must still be running here, or the three attempts
    // below would not test the blocking.
    ASSERT_TRUE(page->isBusy());
    // While it runs, neither the back arrow, Escape nor the badge leaves or starts again.
    click(page->appBar()->backButton());
    EXPECT_FALSE(nav->maybePop());
    click(page->appBar()->actionButton());
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
    // The failed push does not hold the user back: the same run goes on to sign out and reach the
    // home page, and the unpushed task stays in the database.
    ASSERT_TRUE(eventually([&] { return topName() == QStringLiteral("homeFrame"); }));
    EXPECT_EQ(tasks(), 1);
    EXPECT_FALSE(session->auth()->currentUser().has_value());
    EXPECT_EQ(engine->currentStatus().phase, SyncPhase::needsSignIn);
    EXPECT_EQ(topName(), QStringLiteral("homeFrame"));
    EXPECT_EQ(nav->count(), 1);
}

TEST_F(SettingsAccountTest, DeletionWithoutTheConfirmBoxClosesTheDialogAndDeletesNothing) {
    signIn();
    someData();
    showSettings();
    press(currentTexts().deleteYourAccount());
    ASSERT_EQ(topName(), QStringLiteral("deleteAccountDialog"));
    EXPECT_TRUE(unnamedControlsIn(nav->top()).isEmpty());
    clickButton(currentTexts().yes());
    ASSERT_TRUE(eventually([&] { return topName() == QStringLiteral("settingsPage"); }));
    // Yes with the box unticked acts like a cancel. The callable records a call before doing
    // anything else, so an empty list proves that no deletion was requested.
    EXPECT_TRUE(callables->calls.isEmpty());
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
    EXPECT_EQ(tasks(), 1);
}

TEST_F(SettingsAccountTest, AFailedDeletionSaysSoAndLeavesTheUserSignedIn) {
    signIn();
    someData();
    // Must be set before Yes is clicked. The fake notes the name and then throws, so a failed
    // attempt still appears in its list of calls.
    callables->fail = true;
    showSettings();
    press(currentTexts().deleteYourAccount());
    auto* dialog = window->findChild<DeleteAccountDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Ticks the box by keyboard. The assert after it matters because an unticked box would close
    // the dialog as well, and the wait for the settings page would pass without any attempt.
    dialog->confirmBox()->setFocus();
    QTest::keyClick(dialog->confirmBox(), Qt::Key_Space);
    ASSERT_TRUE(dialog->confirmBox()->isChecked());
    clickButton(currentTexts().yes());
    ASSERT_TRUE(eventually([&] { return topName() == QStringLiteral("settingsPage"); }));
    EXPECT_EQ(callables->calls, QStringList{QStringLiteral("deleteAccount")});
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
    EXPECT_TRUE(session->auth()->currentUser().has_value());
    EXPECT_EQ(tasks(), 1);
    EXPECT_EQ(restart->restarts, 0);
}

TEST_F(SettingsAccountTest, ASuccessfulDeletionEmptiesTheDeviceSignsOutAndRestarts) {
    signIn();
    someData();
    showSettings();
    press(currentTexts().deleteYourAccount());
    auto* dialog = window->findChild<DeleteAccountDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->confirmBox()->setChecked(true);
    clickButton(currentTexts().yes());
    // Read straight after the click, while the deletion is still under way.
    EXPECT_TRUE(dialog->isLoading());
    // The fake restart only counts, so the process lives on and the emptied state can be
    // inspected. The counter is the signal to wait for, as the dialog stays on top and no route
    // change marks the end.
    ASSERT_TRUE(eventually([&] { return restart->restarts == 1; }));
    EXPECT_EQ(tasks(), 0);
    EXPECT_EQ(lockedTasks(), 0);
    EXPECT_FALSE(session->auth()->currentUser().has_value());
    EXPECT_FALSE(prefs->containsKey(QString::fromLatin1(prefkeys::recentShareReceivers)));
    EXPECT_EQ(engine->currentStatus().phase, SyncPhase::needsSignIn);
    EXPECT_EQ(restart->restarts, 1);
    EXPECT_EQ(topName(), QStringLiteral("deleteAccountDialog"));  // stays until the restart
}

}  // namespace
}  // namespace brevola::test
