// The sign-in page and the reset sheet driven from the keyboard through their accessible
// controls, with the sign-in notifier of the app scope (no cloud project here: the emulator
// tests take the road through the service).

#include "tests/app/register/register_page_fixture.h"
#include "views/home_pages/home/home.h"
#include "views/register/forgot_password_sheet.h"
#include "widgets/pencil_loader.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace brevola::test {
namespace {

// Two checks in one: a sweep over the visible widgets that Tab can reach, then a walk with the Tab
// key that fixes their order. A new control on the page has to be added to the expected list.
TEST_F(RegisterPageTest, EveryControlHasANameAndARoleAndTheOrderRunsTopToBottom) {
    Register* page = openRegister(true);
    window->activateWindow();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Scroll areas may accept the Tab focus without being controls of their own, so they are
        // exempt from needing a name.
        if (!w->isVisibleTo(page) || !(w->focusPolicy() & Qt::TabFocus) ||
            qobject_cast<QAbstractScrollArea*>(w))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
        EXPECT_NE(a->role(), QAccessible::NoRole);
    }
    const S& s = currentTexts();
    EXPECT_EQ(focused(), page->emailField());
    QStringList order;
    // The name is noted before Tab is pressed, so the first entry is the address field that had
    // the focus on opening, and the ninth is the back button.
    for (int i = 0; i < 9; ++i) {
        order << focused()->accessibleName();
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{s.hintEmail(), s.hintPass(), QStringLiteral("Show password"),
                                  s.forgotPassword(), s.login(), s.register_(), s.signInGoogle(),
                                  s.continueWithoutAccount(), s.back()}));
    render(QStringLiteral("register_light"));
}

TEST_F(RegisterPageTest, TheCheckSpeaksThroughItsSnackbarAndTheEyeFollowsTheMask) {
    Register* page = openRegister(true);
    window->activateWindow();
    const S& s = currentTexts();
    auto* email = qobject_cast<QLineEdit*>(control(QAccessible::EditableText, s.hintEmail()));
    ASSERT_TRUE(email);
    ASSERT_EQ(focused(), email);
    type(QStringLiteral("ada"));
    key(Qt::Key_Return);  // on to the password
    type(QStringLiteral("secret1"));
    key(Qt::Key_Return);  // Login
    EXPECT_EQ(snackTitle(), s.invalidEmailTitle());
    EXPECT_EQ(snackMessage(), s.invalidEmailMessage());
    EXPECT_EQ(email->text(), QStringLiteral("ada"));  // what was typed stays

    auto* password = page->passwordField();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(tabTo(QStringLiteral("Show password")));
    key(Qt::Key_Space);
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    // The button keeps the focus while its accessible name changes with the mask, so a second
    // Space on the same control hides the password again.
    EXPECT_EQ(focused()->accessibleName(), QStringLiteral("Hide password"));
    key(Qt::Key_Space);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(control(QAccessible::Button, QStringLiteral("Show password")));
    EXPECT_EQ(password->text(), QStringLiteral("secret1"));
}

TEST_F(RegisterPageTest, TheResetSheetIgnoresAnAddressWithoutAtThenClosesAndReports) {
    openRegister(true);
    window->activateWindow();
    const S& s = currentTexts();
    ASSERT_TRUE(tabTo(s.forgotPassword()));
    key(Qt::Key_Space);
    auto* sheet = window->findChild<ForgotPasswordSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(focused(), sheet->emailField());  // focused as soon as it opens
    EXPECT_TRUE(sheet->emailField()->text().isEmpty());
    render(QStringLiteral("register_reset_sheet"));
    type(QStringLiteral("   "));
    key(Qt::Key_Return);
    EXPECT_FALSE(sheet->busy());
    EXPECT_EQ(focused(), nullptr);  // only the focus went
    // The refused blank address left no widget focused, and type() sends its keys to the focused
    // one, so the focus must be given back first. Selecting the text makes the new address replace
    // the three spaces still in the field.
    sheet->emailField()->setFocus();
    sheet->emailField()->selectAll();
    type(QStringLiteral(" ada@example.com "));
    key(Qt::Key_Return);
    EXPECT_TRUE(sheet->busy());
    EXPECT_FALSE(sheet->sendButton()->isEnabled());
    // The sheet stays busy for 1200 ms before it closes: at 1199 ms it is still the top route, and
    // one millisecond later it is gone.
    advance(1199);
    EXPECT_EQ(nav->topRoute()->content(), sheet);
    advance(1);
    settle();
    EXPECT_NE(nav->topRoute()->content(), sheet);
    // The two left are the first page and the sign-in page; only the sheet was closed.
    EXPECT_EQ(nav->count(), 2);
    // No cloud project here: the mail cannot go, which is "Something went wrong".
    EXPECT_EQ(snackTitle(), s.somethingWentWrong());
    EXPECT_TRUE(snackMessage().isEmpty());
    EXPECT_FALSE(closing->closed);
}

TEST_F(RegisterPageTest, GoingOnAsAGuestShowsTheLoaderThenClosesWithTrue) {
    Register* page = openRegister(true);
    window->activateWindow();
    page->emailField()->setText(QStringLiteral("kept@example.com"));
    ASSERT_TRUE(tabTo(currentTexts().continueWithoutAccount()));
    key(Qt::Key_Space);
    EXPECT_TRUE(prefs->isGuest());
    EXPECT_TRUE(page->showsLoader());
    ASSERT_TRUE(page->loader()->label());
    EXPECT_EQ(page->loader()->label()->text(), QStringLiteral("Restoring backup..."));
    render(QStringLiteral("register_loader"));
    advance(200);
    EXPECT_EQ(*syncRuns, 1);
    EXPECT_FALSE(closing->closed);
    // The run of this fixture takes 500 ms, so the page closes 700 ms after the choice: 200 ms of
    // loader, then the run.
    advance(500);
    settle();
    ASSERT_TRUE(closing->closed);
    // A closed route may carry no result, as after the back button, so its presence is checked
    // before its value is read.
    ASSERT_TRUE(closing->result);
    EXPECT_TRUE(closing->result->toBool());
    EXPECT_FALSE(scope->registerNotifier().state().gettingBackUp);
}

TEST_F(RegisterPageTest, BackClosesWithoutAResultAndASuccessElsewhereReplacesThePageByHome) {
    openRegister(true);
    window->activateWindow();
    ASSERT_TRUE(tabTo(currentTexts().back()));
    key(Qt::Key_Space);
    settle();
    EXPECT_TRUE(closing->closed);
    EXPECT_FALSE(closing->result);

    // The scope and the navigator are kept from the first half, while openRegister() makes a new
    // closing record, so the checks below speak of this page alone.
    Register* page = openRegister(false);
    window->activateWindow();
    page->guestButton()->click();
    advance(200);
    advance(500);
    settle();
    // Each openRegister() opened a first page and the sign-in page of the first half is closed, so
    // the three are two first pages and Home in the place of the second sign-in page.
    ASSERT_EQ(nav->count(), 3);  // the pages beneath stay
    EXPECT_TRUE(qobject_cast<Home*>(nav->topPage()));
    EXPECT_TRUE(closing->closed);
    // Being replaced ends the awaited push, but with no value: only a page opened with
    // popOnSuccess hands back true.
    EXPECT_FALSE(closing->result);
}

// The running work belongs to the scope's notifier and not to a page, so a new page must read the
// state when it is built and not wait for the next change.
TEST_F(RegisterPageTest, APageOpenedWhileTheWorkRunsShowsTheLoaderAtOnce) {
    Register* first = openRegister(true);
    first->guestButton()->click();
    settle();
    auto* second = qobject_cast<Register*>(makeRegisterPage(true));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->showsLoader());
    // The second page was never given to the navigator and has no parent, so the test deletes it,
    // and does so before time moves on.
    delete second;
    // Covers the 200 ms wait and the 500 ms run, so the work is not left standing at its start
    // when the fixture is taken down.
    advance(700);
}

}  // namespace
}  // namespace brevola::test
