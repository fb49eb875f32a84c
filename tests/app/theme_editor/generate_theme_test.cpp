// The AI theme generator: the sign-in gate, the prompt, generating, the error and preview
// bodies, Save (once), Apply through the opener's operation, Regenerate, and a sheet closed
// while the service or the store still works.
#include "platform/database/sql_transaction.h"
#include "tests/app/theme_editor/theme_editor_fixture.h"
#include "tests/support/captured_errors.h"
#include "views/theme_editor/phone_widget.h"
#include "widgets/c_button.h"

#include <qcoro/qcorofuture.h>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Opens the generator over the test's base page with a fake AI service that has an answer ready.
// The opener's callback only collects what Apply hands over and stores nothing, so each row in the
// themes table comes from the sheet's own Save.
class GenerateThemeTest : public ThemeEditorTest {
protected:
    // The base class sets up first, because the fake service it provides is given its answer here.
    // Tests that want a failure or another name change that answer before they generate.
    void SetUp() override {
        ThemeEditorTest::SetUp();
        ThemeModel t = theme(QStringLiteral("Ocean Dusk"), 0xFF1E5A7A, 0xFFFFF4E0, 0xFFFDF1E4);
        t.fontFamily = QStringLiteral("Roboto");
        themeAi->answer = t;
    }
    GenerateTheme* open() {
        GenerateTheme* sheet = openGenerator([this](const ThemeModel& t) { applied << t; });
        // ASSERT_NE can only be used in functions returning void, so this one merely records the
        // failure. The tests check the pointer again before they use it.
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }
    static QString label(CButton* b) { return b ? b->labelWidget()->text() : QString(); }

    QList<ThemeModel> applied;
};

TEST_F(GenerateThemeTest, WithoutASignedInUserOnlyTheSignInSnackbarShows) {
    // The gate is asked before a sheet is built: the base page stays on top. The test calls
    // showGenerateTheme directly, as there is no sheet for open() to return.
    setAiSignInGate({.isSignedIn = [] { return false; }, .openSignIn = {}});
    showGenerateTheme(base, [](const ThemeModel&) {});
    settle();
    EXPECT_EQ(nav->top(), base);
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Sign in to use AI on this PC"));
}

TEST_F(GenerateThemeTest, ASuggestionFillsThePromptAndGenerateSendsItThenSaveAndApply) {
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->state(), GenerateTheme::_ThemeGenState::idle);
    ASSERT_NE(sheet->promptField(), nullptr);
    EXPECT_FALSE(sheet->clearButton()->isVisible());
    ASSERT_EQ(sheet->suggestionChips().size(), 4);
    clickButton(QStringLiteral("Forest green nature theme"));
    EXPECT_EQ(sheet->promptField()->text(), QStringLiteral("Forest green nature theme"));
    EXPECT_TRUE(sheet->clearButton()->isVisible());
    EXPECT_TRUE(themeAi->prompts.isEmpty()) << "a chip starts nothing";

    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(
        eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
    EXPECT_EQ(themeAi->prompts, QStringList{QStringLiteral("Forest green nature theme")});
    EXPECT_EQ(sheet->namePill()->text(), QStringLiteral("Ocean Dusk"));
    EXPECT_EQ(sheet->preview()->theme().primaryColor, themeAi->answer->primaryColor);
    EXPECT_FALSE(sheet->preview()->alternativeAppbar());
    EXPECT_EQ(label(sheet->saveButton()), QStringLiteral("Save theme"));
    // The swatches are looked up by their accessible names, so this also checks that a screen
    // reader can tell the three colours apart.
    for (const char* swatch : {"Primary", "Background", "Font"})
        EXPECT_NE(find(QLatin1String(swatch), QAccessible::Client), nullptr) << swatch;

    clickButton(QStringLiteral("Save theme"));
    ASSERT_TRUE(eventually([&] { return sheet->savedThemeId().has_value(); }));
    EXPECT_EQ(label(sheet->saveButton()), QStringLiteral("Saved"));
    // Saving writes the new row's id into the generated theme. Apply hands over that same theme,
    // and so the opener can see that it is stored already.
    EXPECT_EQ(sheet->generated()->id, sheet->savedThemeId());
    EXPECT_EQ(snackbarTitle(), QString()) << "Save shows no snackbar";
    // The button can still be clicked when it reads "Saved", but it does not store a second row.
    clickButton(QStringLiteral("Saved"));
    settle();
    EXPECT_EQ(themeRows(), 1);

    clickButton(QStringLiteral("Apply"));
    EXPECT_EQ(nav->top(), base) << "the sheet closes at once";
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0].id, scope->themes().state().first().id);
    EXPECT_EQ(applied[0].name, QStringLiteral("Ocean Dusk"));
    EXPECT_EQ(applied[0].fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(themeRows(), 1);
}

TEST_F(GenerateThemeTest, AnEmptyPromptIsSentAsTypedAndApplyWithoutSaveHandsOverNoRowId) {
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    // Two blanks are enough to bring up the clear button, and clearing hides it again.
    typeInto(sheet->promptField(), QStringLiteral("  "));
    click(sheet->clearButton());
    EXPECT_EQ(sheet->promptField()->text(), QString());
    EXPECT_FALSE(sheet->clearButton()->isVisible());
    press(sheet->promptField(), Qt::Key_Return);
    EXPECT_TRUE(themeAi->prompts.isEmpty()) << "the done key only ends the typing";
    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(
        eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
    // One request with an empty text was sent. That differs from the empty list before, which
    // meant no request at all.
    EXPECT_EQ(themeAi->prompts, QStringList{QString()});
    clickButton(QStringLiteral("Apply"));
    ASSERT_EQ(applied.size(), 1);
    // The missing id tells the opener that this theme has no row yet.
    EXPECT_FALSE(applied[0].id.has_value());
    settle();
    EXPECT_EQ(themeRows(), 0) << "storing it is the opener's";
}

TEST_F(GenerateThemeTest, AFailureShowsTheErrorBodyAndTryAgainShowsThePromptWithoutAsking) {
    // Without an answer the fake service fails, which leads to the error body.
    themeAi->answer.reset();
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    typeInto(sheet->promptField(), QStringLiteral(" neon  "));
    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::error; }));
    EXPECT_EQ(themeAi->prompts, QStringList{QStringLiteral(" neon  ")}) << "not trimmed";
    auto* text = sheet->findChild<QLabel*>(QStringLiteral("errorText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(button(QStringLiteral("Generate")), nullptr);
    press(button(QStringLiteral("Try Again")), Qt::Key_Space);
    EXPECT_EQ(sheet->state(), GenerateTheme::_ThemeGenState::idle);
    EXPECT_EQ(sheet->promptField()->text(), QStringLiteral(" neon  "));
    // Still one request: Try Again goes back to the idle state with the typed prompt and leaves
    // asking to the user.
    EXPECT_EQ(themeAi->prompts.size(), 1);
}

TEST_F(GenerateThemeTest, RegenerateAfterSaveKeepsTheSavedThemeAndTheNextCanBeSavedToo) {
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    themeAi->answer->name = QString();
    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(
        eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
    EXPECT_EQ(sheet->namePill()->text(), QString()) << "an empty name shows an empty pill";
    clickButton(QStringLiteral("Save theme"));
    ASSERT_TRUE(eventually([&] { return sheet->savedThemeId().has_value(); }));

    // Regenerate forgets the theme and its saved id but leaves the stored row alone. If the id
    // stayed, the next theme would start out as "Saved" and could not be stored.
    clickButton(QStringLiteral("Regenerate"));
    EXPECT_EQ(sheet->state(), GenerateTheme::_ThemeGenState::idle);
    EXPECT_FALSE(sheet->generated().has_value());
    EXPECT_FALSE(sheet->savedThemeId().has_value());
    ASSERT_NE(sheet->promptField(), nullptr);
    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(
        eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
    EXPECT_EQ(label(sheet->saveButton()), QStringLiteral("Save theme"));
    clickButton(QStringLiteral("Save theme"));
    ASSERT_TRUE(eventually([&] { return themeRows() == 2; }));
    const SqlRows names = query(db(), QStringLiteral("SELECT name FROM themes"));
    // The empty name is stored as it came, while the theme editor would have put "My Theme" in its
    // place.
    EXPECT_EQ(names[0].at(0).toString(), QString());
}

TEST_F(GenerateThemeTest,
       SaveTappedTwiceThenApplyBeforeTheStoreAnswersStoresOnceAndHandsOverTheId) {
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(
        eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
    // Both buttons are looked up beforehand, so the three clicks can follow each other directly
    // while the store is blocked.
    QWidget* save = button(QStringLiteral("Save theme"));
    QWidget* apply = button(QStringLiteral("Apply"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(apply, nullptr);
    // The store waits behind a transaction of the test's own while the three taps land.
    const SqlTransaction hold = test::waitFor(db().beginTransaction());
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(apply, Qt::LeftButton);
    // This gives a premature Apply the chance to show itself before the check that nothing was
    // handed over.
    settle();
    EXPECT_TRUE(applied.isEmpty()) << "the Apply waits for the store";
    test::waitFor([](QFuture<void> committing) -> QCoro::Task<void> {
        co_await committing;
    }(hold.commit()));
    ASSERT_TRUE(eventually([&] { return applied.size() == 1; }));
    // The id exists only once the row has been written, so its presence shows that Apply waited
    // for the running save instead of passing on the unsaved theme.
    EXPECT_TRUE(applied[0].id.has_value());
    settle();
    EXPECT_EQ(themeRows(), 1);
    EXPECT_EQ(nav->top(), base);
}

TEST_F(GenerateThemeTest, ClosingWhileGeneratingDropsTheAnswerAndThePulseSwings) {
    // The service keeps its answer back until release(), which holds the sheet in the generating
    // state for as long as the test needs.
    themeAi->gate.holding = true;
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    clickButton(QStringLiteral("Generate"));
    EXPECT_EQ(sheet->state(), GenerateTheme::_ThemeGenState::generating);
    EXPECT_NE(find(QStringLiteral("Generating..."), QAccessible::StaticText), nullptr);
    EXPECT_EQ(sheet->promptField(), nullptr) << "no second request while one runs";
    const double before = sheet->pulseOpacity();
    time.advance(std::chrono::milliseconds(1200));
    settle();
    EXPECT_GE(sheet->pulseOpacity(), 0.4);
    EXPECT_LE(sheet->pulseOpacity(), 1.0);
    EXPECT_NE(sheet->pulseOpacity(), before);
    // After 1800 ms in all the opacity has to be well inside its range of 0.4 to 1.0, so a pulse
    // that merely jumps between its two ends fails here.
    time.advance(std::chrono::milliseconds(600));
    settle();
    const double mid = sheet->pulseOpacity();
    EXPECT_GT(mid, 0.45);
    EXPECT_LT(mid, 0.95);

    // The closed sheet may be deleted at any moment from here on. QPointer becomes null when that
    // happens, so the check further down never touches a dead object.
    QPointer<GenerateTheme> gone(sheet);
    // While it generates, the sheet has no prompt field that could hold the focus. If nothing has
    // it, the key goes to the sheet itself.
    press(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Escape);
    EXPECT_EQ(nav->top(), base);
    themeAi->gate.release();
    // No request waiting means the held answer has been let through, so the checks after it are
    // not made too early.
    ASSERT_TRUE(eventually([&] { return themeAi->gate.waiting == 0; }));
    settle();
    if (gone) {  // not deleted yet: the answer did not reach it
        EXPECT_EQ(gone->state(), GenerateTheme::_ThemeGenState::generating);
    }
    EXPECT_EQ(themeRows(), 0);
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(GenerateThemeTest, AFailedSaveLeavesTheButtonAndReachesTheErrorHooks) {
    CapturedErrors errors;
    GenerateTheme* sheet = open();
    ASSERT_NE(sheet, nullptr);
    clickButton(QStringLiteral("Generate"));
    ASSERT_TRUE(
        eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
    exec(db(), QStringLiteral("ALTER TABLE themes RENAME TO themes_away"));
    clickButton(QStringLiteral("Save theme"));
    ASSERT_TRUE(eventually([&] { return errors.reports().size() == 1; }));
    EXPECT_TRUE(errors.reports()[0].startsWith(QStringLiteral("theme save")));
    EXPECT_EQ(label(sheet->saveButton()), QStringLiteral("Save theme"));
    EXPECT_FALSE(sheet->savedThemeId().has_value());
    exec(db(), QStringLiteral("ALTER TABLE themes_away RENAME TO themes"));
    // The same button has to work again after the failure. A save that left its "in progress" mark
    // behind would ignore this click, and no id would ever arrive.
    clickButton(QStringLiteral("Save theme"));
    ASSERT_TRUE(eventually([&] { return sheet->savedThemeId().has_value(); }));
    EXPECT_EQ(themeRows(), 1);
}

}  // namespace
}  // namespace brevola::test
