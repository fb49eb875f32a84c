// The settings page: which rows show for which user, the live subtitles, the language sheet,
// the links and the width of the list.

#include "tests/app/settings/settings_fixture.h"

#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/home_start_screen_notifier.h"
#include "views/common/frame_names.h"
#include "views/drawer/product_links.h"
#include "views/settings/components/sync_settings_tile.h"
#include "views/settings/settings_entries.h"

namespace brevola::test {
namespace {

using SettingsPageTest = SettingsTest;

// Runs every combination of user and guest flag through one navigator, opening a fresh page for
// each.
TEST_F(SettingsPageTest, RowsAndTheAppBarActionFollowTheUserAndTheGuestFlag) {
    struct Case {
        const char* name;
        bool user;
        bool guest;
        bool registerRow;
        bool deleteRow;
        bool loginIcon;
    };
    // The register row needs no user, the delete row needs a user without the guest flag, and the
    // login icon needs neither user nor flag. So a signed-in user whose flag is still set gets
    // none of the three, while a guest without a user gets just the register row.
    const Case cases[] = {
        {"nobody", false, false, true, false, true},
        {"guest without a user", false, true, true, false, false},
        {"signed in", true, false, false, true, false},
        {"signed in, guest flag still set", true, true, false, false, false},
    };
    const S& s = currentTexts();
    for (const Case& c : cases) {
        // Adds the case name to a failure message, which would otherwise be the same for all four
        // rounds.
        SCOPED_TRACE(c.name);
        if (c.user)
            signIn();
        if (c.guest)
            test::waitFor(prefs->setGuest());
        SettingsPage* page = showSettings();
        EXPECT_EQ(shows(s.registerOrLogin()), c.registerRow);
        EXPECT_EQ(shows(s.deleteYourAccount()), c.deleteRow);
        EXPECT_EQ(page->appBar()->showsLogin(), c.loginIcon);
        EXPECT_TRUE(shows(s.syncAcrossDevices()));
        EXPECT_TRUE(shows(s.website()));
        EXPECT_TRUE(unnamedControlsIn(page).isEmpty())
            << unnamedControlsIn(page).join(", ").toStdString();
        // The predicate accepts no route, so the popping does not stop at the home page that
        // showSettings pushed.
        nav->popUntil([](const Route&) { return false; });
        // User and flag both outlive the page. Left in place, the flag of the second case would
        // turn the third, a plain signed-in user, into the fourth.
        test::waitFor(session->auth()->signOut());
        test::waitFor(prefs->removeGuest());
        settle();
    }
}

// The page is opened before the sign-in, the reverse of the usual order here, so it passes only if
// the open page reacts to the change of user.
TEST_F(SettingsPageTest, ASignInElsewhereShowsAtOnceInTheRowsAndTheBadge) {
    SettingsPage* page = showSettings();
    ASSERT_TRUE(page->appBar()->showsLogin());
    signIn();
    settle();
    EXPECT_FALSE(page->appBar()->showsLogin());
    EXPECT_FALSE(shows(currentTexts().registerOrLogin()));
    EXPECT_TRUE(shows(currentTexts().deleteYourAccount()));
}

TEST_F(SettingsPageTest, DefaultCategoryAndStartScreenSubtitlesFollowTheirNotifiers) {
    const S& s = currentTexts();
    CategoriesModel work;
    work.name = QStringLiteral("Work");
    work.categoryID = QStringLiteral("cat-work");
    work.date = DateTime::now();
    test::waitFor(scope->categories().addCategory(work));
    // Written straight to the preferences rather than through the notifier. The page is expected
    // to show this stored 7 as start screen 0.
    test::waitFor(prefs->setHomeStartScreen(7));
    showSettings();
    // Reads the subtitle as a screen reader gets it, from the accessible description. A missing
    // row yields a marker text, so the comparison fails readably instead of dereferencing null.
    auto subtitle = [&](const QString& title) {
        QWidget* w = find(title);
        return w ? w->accessibleDescription() : QStringLiteral("<none>");
    };
    EXPECT_EQ(subtitle(s.defaultCategory()), s.noDefaultCategory());
    EXPECT_EQ(subtitle(s.startScreen()), describeStartScreen(0));
    // No category has this id. The subtitle must then fall back to the text for no default rather
    // than show the raw id.
    test::waitFor(scope->defaultCategory().set(QStringLiteral("cat-gone")));
    settle();
    EXPECT_EQ(subtitle(s.defaultCategory()), QStringLiteral("No default — start blank"));
    // The id is stored but the name is shown: cat-work leads to the category added above and so to
    // Work.
    test::waitFor(scope->defaultCategory().set(QStringLiteral("cat-work")));
    test::waitFor(scope->homeStartScreen().set(2));
    settle();
    EXPECT_EQ(subtitle(s.defaultCategory()), QStringLiteral("Work"));
    EXPECT_EQ(subtitle(s.startScreen()), describeStartScreen(2));
}

TEST_F(SettingsPageTest, TheLanguageSheetStoresTheCodeAndClosesAndTheSameCodeBumpsNothing) {
    showSettings();
    press(currentTexts().languageSelect());
    ASSERT_EQ(topName(), QStringLiteral("languageSheet"));
    for (const char* label : {"Deutsch", "Ελληνικά", "English (US)", "Português"})
        EXPECT_TRUE(shows(QString::fromUtf8(label))) << label;
    clickButton(QStringLiteral("English (US)"));
    // The result is not used here; the check of the top route below reports a sheet that failed to
    // close.
    eventually([&] { return topName() != QStringLiteral("languageSheet"); });
    EXPECT_EQ(prefs->getString(QStringLiteral("locale")), QStringLiteral("en_US"));
    EXPECT_NE(topName(), QStringLiteral("languageSheet"));

    // The texts are fetched again because the choice above may have changed the language, and the
    // row is found by its current name.
    press(currentTexts().languageSelect());
    // Taken after the first choice has been stored, so only a bump caused by choosing the same
    // code again could make the numbers differ.
    const int version = Themes::versionNotifier().value();
    clickButton(QStringLiteral("English (US)"));
    eventually([&] { return topName() != QStringLiteral("languageSheet"); });
    EXPECT_EQ(Themes::versionNotifier().value(), version);
    EXPECT_NE(topName(), QStringLiteral("languageSheet"));
    // The texts are loaded through a static call and not owned by the fixture, so the test puts
    // English back for those that follow.
    S::load(AppLocale::fromName(QStringLiteral("en")));
}

TEST_F(SettingsPageTest, LinksOpenTheBuildSettingsAddresses) {
    const S& s = currentTexts();
    showSettings();
    press(s.website());
    press(s.contact());
    for (const QString& name : {frameNames::facebook(), frameNames::instagram(),
                                frameNames::tiktok(), frameNames::linkedin(), frameNames::x()})
        clickButton(name);
    clickButton(s.shareApplication());
    // Two rows and five badges make seven launches; sharing goes to the share sheet and adds none.
    // Stopping on a wrong size also protects the indexed reads below, where 0 is the website, 1
    // the mail and 2 to 6 the badges in click order.
    ASSERT_EQ(urls->launches.size(), 7);
    EXPECT_EQ(urls->launches[0].first, productLinks::website());
    EXPECT_EQ(urls->launches[1].first.toString(), QStringLiteral("mailto:") +
                                                      productLinks::supportMail() +
                                                      QStringLiteral("?subject=&body="));
    EXPECT_EQ(urls->launches[2].first, productLinks::facebook());
    EXPECT_EQ(urls->launches[6].first, productLinks::x());
    for (const auto& launch : urls->launches)
        EXPECT_EQ(launch.second, LaunchMode::externalApplication);
    ASSERT_EQ(share->shares.size(), 1);
    EXPECT_EQ(share->shares[0].text, productLinks::storePage().toString());
}

TEST_F(SettingsPageTest, TheVersionLineArrivesAndTheListStaysAtMost700WideAndCentred) {
    // The window must be wider than the column's limit, or the limit would never take effect. The
    // navigator is sized by hand to match before the page opens.
    window->resize(1200, 900);
    nav->setGeometry(window->rect());
    SettingsPage* page = showSettings();
    EXPECT_EQ(SettingsPage::versionLine(), QStringLiteral("Brevola: Ombrette 9.9.6"));
    EXPECT_TRUE(find(SettingsPage::versionLine(), QAccessible::StaticText));
    QWidget* column = page->column();
    EXPECT_EQ(column->width(), SettingsPage::kMaxWidth);
    // The column's centre is mapped into page coordinates before comparing. On a page 1200 wide,
    // anything from 590 to 610 passes.
    const QPoint centre = column->mapTo(page, column->rect().center());
    EXPECT_NEAR(centre.x(), page->width() / 2, 10);
}

TEST_F(SettingsPageTest, TheBackArrowAndTheLoginBadgeWork) {
    showSettings();
    clickButton(currentTexts().login());
    EXPECT_EQ(topName(), QStringLiteral("register"));
    nav->pop();
    settle();
    clickButton(currentTexts().back());
    // showSettings pushed two routes; the register page was popped before, so the back arrow must
    // leave just the home page.
    EXPECT_EQ(nav->count(), 1);
}

}  // namespace
}  // namespace brevola::test
