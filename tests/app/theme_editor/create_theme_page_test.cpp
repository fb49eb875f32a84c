// The theme editor: where its fields start, Save in both modes, the colour and font sheets,
// the opacity slider, the app-bar chips, Apply, Share and Story, driven by keys and clicks.
#include "helpers/color_extensions.h"
#include "platform/database/sql_transaction.h"
#include "tests/app/theme_editor/theme_editor_fixture.h"
#include "tests/support/captured_errors.h"
#include "views/share_preview/share_preview_modal.h"
#include "views/theme_editor/phone_widget.h"
#include "views/theme_editor/theme_editor_controls.h"
#include "views/theme_editor/theme_editor_sheets.h"
#include "widgets/c_button.h"
#include "widgets/my_color_picker.h"

#include <qcoro/qcorofuture.h>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using CreateThemePageTest = ThemeEditorTest;

QString buttonText(CButton* b) {
    return b->labelWidget()->text();
}

TEST_F(CreateThemePageTest, ANewThemeStartsFromTheRunningLookAndEachSaveStoresAnother) {
    // The editor takes its colours from the Themes statics and its opacity, app bar and font
    // family from the preferences. All six are set before the page opens, to values that the later
    // checks can recognise.
    Themes::primary = QColor::fromRgba(0xFF112233);
    Themes::backGroundprimary = QColor::fromRgba(0xFFEEDDCC);
    Themes::fontColor = QColor::fromRgba(0xFFFFFFFF);
    test::waitFor(prefs->setOpacity(0.65));
    test::waitFor(prefs->setAppbar(true));
    test::waitFor(prefs->setFontFamily(QStringLiteral("Roboto")));

    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(page->nameField()->text(), QString());
    const ThemeModel start = page->_currentTheme();
    EXPECT_EQ(start.primaryColor, Themes::primary);
    EXPECT_EQ(start.background, Themes::backGroundprimary);
    EXPECT_EQ(start.fontColor, Themes::fontColor);
    EXPECT_DOUBLE_EQ(start.opacity, 0.65);
    EXPECT_TRUE(start.alternativeAppbar);
    EXPECT_EQ(start.fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(page->opacityLabel()->text(), QStringLiteral("65%"));
    EXPECT_EQ(page->fontRow()->text(), QStringLiteral("Roboto"));
    EXPECT_EQ(page->fontRow()->font().family(), QStringLiteral("Roboto"));
    // Each call of _currentTheme() on a new theme makes another key, so two readings never compare
    // equal as a whole. The checks above therefore go field by field over one reading, and the
    // three saves below can each get a key of their own.
    EXPECT_NE(page->_currentTheme().firestoreID, start.firestoreID) << "a new key per reading";

    // Blank names become "My Theme"; a name with blanks around it is stored trimmed.
    const QStringList typed = {QString(), QStringLiteral("   "), QStringLiteral("  Dusk  ")};
    for (const QString& name : typed) {
        page->nameField()->clear();
        typeInto(page->nameField(), name);
        clickButton(QStringLiteral("Save"));
        EXPECT_TRUE(eventually([&] { return snackbarTitle() == QStringLiteral("Theme saved"); }));
        // The snackbar of this round has to go before the next one starts. Its title would
        // otherwise satisfy the next wait before that save had finished.
        snackbars->clearSnackBars();
        settle();
    }
    ASSERT_TRUE(eventually([&] { return scope->themes().state().size() == 3; }));
    // Saving does not turn the page into an editor of the saved theme. The button still reads
    // "Save", and that is why the next click adds a row instead of rewriting the last one.
    EXPECT_EQ(buttonText(page->saveButton()), QStringLiteral("Save"));
    EXPECT_FALSE(page->isEditing());
    const SqlRows rows = query(db(), QStringLiteral("SELECT name, firestoreID, themesOrder, "
                                                    "alternativeAppbar, fontFamily, opacity "
                                                    "FROM themes ORDER BY id"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].at(0).toString(), QStringLiteral("My Theme"));
    EXPECT_EQ(rows[1].at(0).toString(), QStringLiteral("My Theme"));
    EXPECT_EQ(rows[2].at(0).toString(), QStringLiteral("Dusk"));
    // A set drops duplicates, so three entries at the end prove three different keys.
    QSet<QString> keys;
    for (const auto& row : rows) {
        keys.insert(row.at(1).toString());
        // Each new theme is stored with order 0, so only the id in the query's ORDER BY fixes the
        // sequence of the rows read here.
        EXPECT_EQ(row.at(2).toLongLong(), 0);
        EXPECT_EQ(row.at(3).toLongLong(), 1);
        EXPECT_EQ(row.at(4).toString(), QStringLiteral("Roboto"));
        EXPECT_DOUBLE_EQ(row.at(5).toDouble(), 0.65);
    }
    EXPECT_EQ(keys.size(), 3);
    EXPECT_EQ(Themes::primary, QColor::fromRgba(0xFF112233)) << "Save never applies";
    EXPECT_EQ(nav->top(), page) << "the page stays open";
}

TEST_F(CreateThemePageTest, UpdateRewritesTheSavedThemeInPlaceWithoutApplyingIt) {
    // The edited theme is saved between two others. If Update removed it and added it again at the
    // end, it would show up at index 2 instead of index 1.
    ThemeModel first = addSaved(theme(QStringLiteral("First"), 0xFF000080, 0xFFFFFFFF, 0xFFF0F0F0));
    ThemeModel edited = theme(QStringLiteral("Second"), 0xFF804000, 0xFF101010, 0xFFFFF8E0);
    edited.opacity = 0.4;
    edited.alternativeAppbar = true;
    edited.user = QStringLiteral("uid-7");
    edited = addSaved(edited);
    // The order is written straight into the row and then copied by hand into the model, so the
    // page opens with the same 5 the table holds. The page has no field for the order, and the 5
    // read back later shows that Update carries it through.
    exec(db(), QStringLiteral("UPDATE themes SET themesOrder = 5 WHERE id = %1").arg(*edited.id));
    edited.order = 5;
    addSaved(theme(QStringLiteral("Third"), 0xFF008000, 0xFFFFFFFF, 0xFFFFFFFF));
    // The running colour is kept aside because the edited theme has a different primary colour,
    // 0xFF804000; the last check compares against this value.
    const QColor running = Themes::primary;

    CreateThemePage* page = openEditor(edited);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Second"));
    EXPECT_EQ(page->primaryTile()->colour(), edited.primaryColor);
    EXPECT_EQ(page->backgroundTile()->colour(), edited.background);
    EXPECT_EQ(page->fontTile()->colour(), edited.fontColor);
    EXPECT_EQ(page->opacityLabel()->text(), QStringLiteral("40%"));
    EXPECT_TRUE(page->alternativeChip()->selected());
    EXPECT_EQ(page->fontRow()->text(), QStringLiteral("Manrope")) << "no family: Manrope shown";
    EXPECT_EQ(buttonText(page->saveButton()), QStringLiteral("Update"));

    page->nameField()->clear();
    typeInto(page->nameField(), QStringLiteral("Autumn"));
    // The theme came in with the alternative bar, so this chip makes a second change besides the
    // name. Both have to reach the provider's state and the table.
    clickButton(QStringLiteral("Default"));
    clickButton(QStringLiteral("Update"));
    ASSERT_TRUE(eventually([&] { return snackbarTitle() == QStringLiteral("Theme applied"); }));
    ASSERT_NE(snackbars->current()->messageLabel(), nullptr);
    EXPECT_EQ(snackbars->current()->messageLabel()->text(), QStringLiteral("Update"));

    const QList<ThemeModel> state = scope->themes().state();
    ASSERT_EQ(state.size(), 3);
    EXPECT_EQ(state[0].id, first.id);
    EXPECT_EQ(state[1].id, edited.id) << "the theme keeps its place";
    EXPECT_EQ(state[1].name, QStringLiteral("Autumn"));
    // An update keeps the key it was opened with, unlike the new theme's fresh key for each
    // reading.
    EXPECT_EQ(state[1].firestoreID, edited.firestoreID);
    EXPECT_FALSE(state[1].alternativeAppbar);
    const SqlRows rows =
        query(db(), QStringLiteral("SELECT name, firestoreID, themesOrder, user, alternativeAppbar "
                                   "FROM themes WHERE id = %1")
                        .arg(*edited.id));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at(0).toString(), QStringLiteral("Autumn"));
    EXPECT_EQ(rows[0].at(1).toString(), edited.firestoreID);
    EXPECT_EQ(rows[0].at(2).toLongLong(), 5);
    // The user is not shown in the editor either, so it must survive from the model the page was
    // given.
    EXPECT_EQ(rows[0].at(3).toString(), QStringLiteral("uid-7"));
    EXPECT_EQ(rows[0].at(4).toLongLong(), 0);
    // Still three rows: the update added none.
    EXPECT_EQ(themeRows(), 3);
    EXPECT_EQ(Themes::primary, running) << "Update does not apply";
}

TEST_F(CreateThemePageTest, ColourSheetsTakeAPickOnlyOnApplyAndOfferTheOtherColourAsQuickChoice) {
    // Background and font get clearly different colours, so that each quick row below shows which
    // of the two it took.
    Themes::backGroundprimary = QColor::fromRgba(0xFFFAFAFA);
    Themes::fontColor = QColor::fromRgba(0xFF202020);
    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);

    // Primary: no quick row; a pick dismissed with Escape is not taken, one applied is.
    const QColor primary = page->_currentTheme().primaryColor;
    click(page->primaryTile());
    auto* sheet = qobject_cast<ThemeColorSheet*>(nav->top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->quickRow(), nullptr);
    EXPECT_EQ(sheet->picked(), primary);
    // typeInto adds to what the field already holds, so the old hex value has to be cleared first.
    sheet->picker()->hexField()->clear();
    typeInto(sheet->picker()->hexField(), QStringLiteral("A1B2C3"));
    // Six digits are enough for the sheet to take the colour, 0xA1, 0xB2 and 0xC3, before Apply is
    // pressed. This value lives in the sheet only and is lost when Escape closes it.
    EXPECT_EQ(sheet->picked(), QColor(0xA1, 0xB2, 0xC3));
    press(sheet->picker()->hexField(), Qt::Key_Escape);
    EXPECT_EQ(nav->top(), page);
    EXPECT_EQ(page->_currentTheme().primaryColor, primary);

    click(page->primaryTile());
    sheet = qobject_cast<ThemeColorSheet*>(nav->top());
    ASSERT_NE(sheet, nullptr);
    sheet->picker()->hexField()->clear();
    // The hex field takes a leading "#" as well and gives the same colour as without it.
    typeInto(sheet->picker()->hexField(), QStringLiteral("#A1B2C3"));
    click(sheet->applyButton());
    EXPECT_EQ(nav->top(), page);
    EXPECT_EQ(page->_currentTheme().primaryColor, QColor(0xA1, 0xB2, 0xC3));
    // The phone preview has to follow the applied colour too, since it holds a theme of its own
    // that could fall behind the page.
    EXPECT_EQ(page->preview()->theme().primaryColor, QColor(0xA1, 0xB2, 0xC3));

    // Background's quick row takes the font colour, Font's the background colour; each closes
    // the sheet.
    nav->maybePop();
    settle();
    struct Quick {
        int tile;
        const char* label;
        QRgb quickColour;
        QRgb expectedBackground;
        QRgb expectedFont;
    };
    // In the first case the background tile offers the font's 0xFF202020, and afterwards both
    // colours are 0xFF202020. In the second the font tile offers the background's 0xFFFAFAFA and
    // both end on that. The rounds need separate pages, or the first would leave nothing to tell
    // the two colours apart.
    for (const Quick& q :
         {Quick{1, "Use same color as the font", 0xFF202020, 0xFF202020, 0xFF202020},
          Quick{2, "Use the same color as the background", 0xFFFAFAFA, 0xFFFAFAFA, 0xFFFAFAFA}}) {
        page = openEditor();
        ASSERT_NE(page, nullptr);
        click(q.tile == 1 ? page->backgroundTile() : page->fontTile());
        sheet = qobject_cast<ThemeColorSheet*>(nav->top());
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->quickRow(), nullptr);
        EXPECT_EQ(sheet->quickRow()->accessibleName(), QLatin1String(q.label));
        EXPECT_EQ(sheet->quickRow()->colour().rgba(), q.quickColour);
        // Space alone takes the quick colour and closes the sheet; no Apply follows.
        press(sheet->quickRow(), Qt::Key_Space);
        EXPECT_EQ(nav->top(), page) << q.label;
        EXPECT_EQ(page->_currentTheme().background.rgba(), q.expectedBackground) << q.label;
        EXPECT_EQ(page->_currentTheme().fontColor.rgba(), q.expectedFont) << q.label;
        nav->maybePop();
        settle();
    }
    // The font tile's quick colour is the background of the moment it opens.
    page = openEditor();
    ASSERT_NE(page, nullptr);
    click(page->backgroundTile());
    sheet = qobject_cast<ThemeColorSheet*>(nav->top());
    ASSERT_NE(sheet, nullptr);
    sheet->picker()->hexField()->clear();
    typeInto(sheet->picker()->hexField(), QStringLiteral("00FF00"));
    click(sheet->applyButton());
    // The background was changed to green a moment ago while the running look still has
    // 0xFFFAFAFA. Green on the quick row shows that it reads the page's current theme and not the
    // values from when the page opened.
    click(page->fontTile());
    sheet = qobject_cast<ThemeColorSheet*>(nav->top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->quickRow()->colour(), QColor(0, 0xFF, 0));
    nav->maybePop();
    settle();
}

TEST_F(CreateThemePageTest, OpacitySliderStepsByFivePercentFromTenToAHundred) {
    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    QSlider* slider = page->opacitySlider();
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("Tile opacity"));
    // The keys go to the slider, so it needs the focus before the first of them.
    slider->setFocus();
    // Home goes to the lower end, which is 10% and not 0, so a tile can never be made fully
    // transparent here. One step to the right adds five points, 0.1 to 0.15.
    press(slider, Qt::Key_Home);
    EXPECT_EQ(page->opacityLabel()->text(), QStringLiteral("10%"));
    EXPECT_DOUBLE_EQ(page->_currentTheme().opacity, 0.1);
    press(slider, Qt::Key_Right);
    EXPECT_EQ(page->opacityLabel()->text(), QStringLiteral("15%"));
    EXPECT_DOUBLE_EQ(page->_currentTheme().opacity, 0.15);
    press(slider, Qt::Key_End);
    EXPECT_EQ(page->opacityLabel()->text(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(page->preview()->theme().opacity, 1.0);
    // The label rounds to whole percent: 0.724 becomes 72.4 and is shown as "72%".
    EXPECT_EQ(CreateThemePage::percentText(0.724), QStringLiteral("72%"));
}

TEST_F(CreateThemePageTest,
       FontSheetListsPopularFamiliesUntilThreeLettersThenAtMostFifteenMatches) {
    // A catalogue with known contents makes the counts below predictable. Twenty "Robo Face"
    // names, "Roboto" and "Arobase" contain "rob", which makes 22 matches for a limit of 15, while
    // "Manrope" does not match. The numbers are padded to two digits so that sorting as text keeps
    // them in order.
    QStringList catalogue;
    for (int i = 0; i < 20; ++i)
        catalogue << QStringLiteral("Robo Face %1").arg(i, 2, 10, QChar('0'));
    catalogue << QStringLiteral("Roboto") << QStringLiteral("Manrope") << QStringLiteral("Arobase");
    std::sort(catalogue.begin(), catalogue.end());
    FontCatalogue::setFamiliesForTests(catalogue);

    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    click(page->fontRow());
    auto* sheet = qobject_cast<ThemeFontSheet*>(nav->top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shown(), FontCatalogue::popularFamilies());
    EXPECT_EQ(sheet->shown().size(), 16);
    // Typing adds to the field, so the search reads "r", then "ro", then "roB". The first two are
    // too short and leave the popular list standing.
    typeInto(sheet->searchField(), QStringLiteral("r"));
    EXPECT_EQ(sheet->shown(), FontCatalogue::popularFamilies());
    typeInto(sheet->searchField(), QStringLiteral("o"));
    EXPECT_EQ(sheet->shown(), FontCatalogue::popularFamilies());
    // The third letter starts the search, and its capital shows that case does not matter. In
    // sorted order the fifteen places go to "Arobase" and "Robo Face 00" to "13", so "Roboto" is
    // cut off here.
    typeInto(sheet->searchField(), QStringLiteral("B"));
    const QStringList matches = sheet->shown();
    EXPECT_EQ(matches.size(), 15);
    EXPECT_EQ(matches.first(), QStringLiteral("Arobase")) << "the catalogue's order";
    for (const QString& m : matches)
        EXPECT_TRUE(m.toLower().contains(QStringLiteral("rob"))) << m.toStdString();
    // With "roBot" only one name is left. "Roboto" appears now although the limit hid it before,
    // so the search runs over the whole catalogue and not over the rows already shown.
    typeInto(sheet->searchField(), QStringLiteral("ot"));
    EXPECT_EQ(sheet->shown(), QStringList{QStringLiteral("Roboto")});

    // Down reaches the list, Enter takes the row and closes the sheet.
    press(sheet->searchField(), Qt::Key_Down);
    press(sheet->list(), Qt::Key_Return);
    EXPECT_EQ(nav->top(), page);
    EXPECT_EQ(page->_currentTheme().fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(page->fontRow()->text(), QStringLiteral("Roboto"));

    // Opened again: the search is empty and the chosen family carries the tick.
    click(page->fontRow());
    sheet = qobject_cast<ThemeFontSheet*>(nav->top());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->searchField()->text(), QString());
    // The tick is a flag stored under Qt::UserRole + 1. With an empty search the rows are the
    // popular families again, where Roboto has index 1.
    EXPECT_TRUE(sheet->list()->item(1)->data(Qt::UserRole + 1).toBool());
    EXPECT_FALSE(sheet->list()->item(0)->data(Qt::UserRole + 1).toBool());
    QListWidgetItem* poppins = sheet->list()->item(2);
    EXPECT_EQ(poppins->text(), QStringLiteral("Poppins"));
    EXPECT_NE(poppins->data(Qt::FontRole).value<QFont>().family(), QStringLiteral("Poppins"))
        << "a family the catalogue lacks is written in the plain style";
    // visualItemRect gives coordinates of the list's viewport, so the click has to go to the
    // viewport. Sent to the list itself it would be off by the frame.
    const QRect row = sheet->list()->visualItemRect(poppins);
    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {}, row.center());
    settle();
    // A popular family can be chosen even when the catalogue does not have it.
    EXPECT_EQ(page->_currentTheme().fontFamily, QStringLiteral("Poppins"));
}

TEST_F(CreateThemePageTest, ApplyWritesThePreferencesSetsTheLookAndClosesThePage) {
    // A theme without a family must leave the stored preference as it was, here "Roboto". A theme
    // with one overwrites it.
    struct Case {
        std::optional<QString> family;
        QString storedAfter;
    };
    for (const Case& c : {Case{std::nullopt, QStringLiteral("Roboto")},
                          Case{QStringLiteral("Manrope"), QStringLiteral("Manrope")}}) {
        // Both values are put back in each round, since the round before leaves the alternative
        // bar switched on and may have changed the family.
        test::waitFor(prefs->setFontFamily(QStringLiteral("Roboto")));
        useAltAppbar = false;
        ThemeModel saved =
            addSaved(theme(QStringLiteral("Sea"), 0xFF0050A0, 0xFFFFFFF0, 0xFFE0F0FF));
        // Family and opacity are changed after the theme was stored, so the row does not have
        // them. When they turn up in the preferences, Apply took them from the page and not from
        // the table.
        saved.fontFamily = c.family;
        saved.opacity = 0.5;
        CreateThemePage* page = openEditor(saved);
        ASSERT_NE(page, nullptr);
        // The chips swap the preview's bar at once.
        EXPECT_EQ(page->preview()->barColour(), saved.background);
        clickButton(QStringLiteral("Alternative"));
        EXPECT_TRUE(page->alternativeChip()->selected());
        EXPECT_FALSE(page->defaultChip()->selected());
        // The default bar is painted in the background colour. The alternative bar uses the
        // primary colour and writes on it in the background colour.
        EXPECT_EQ(page->preview()->barColour(), saved.primaryColor);
        EXPECT_EQ(page->preview()->barInk(), saved.background);
        // The version is read just before the click, so that changes made while the page opened do
        // not count. Applying raises it by three.
        const int version = Themes::versionNotifier().value();
        clickButton(QStringLiteral("Apply"));
        ASSERT_TRUE(eventually([&] { return nav->top() == base; }));
        EXPECT_EQ(Themes::versionNotifier().value(), version + 3);
        EXPECT_EQ(Themes::primary, saved.primaryColor);
        EXPECT_EQ(Themes::backGroundprimary, saved.background);
        EXPECT_EQ(Themes::fontColor, saved.fontColor);
        EXPECT_TRUE(useAltAppbar.value_or(false));
        // The page closes without waiting for the preferences to be written, so the test waits for
        // the font colour to arrive. This works only because that key is empty at the start of a
        // round, which is why it is removed again at the end.
        ASSERT_TRUE(eventually([&] { return prefs->fontColor().has_value(); }));
        // The colours are stored as 64-bit numbers. With full alpha 0xFF0050A0 is 4278210720, more
        // than a signed 32-bit integer can hold.
        EXPECT_EQ(prefs->primaryColor(), qint64(0xFF0050A0));
        EXPECT_EQ(prefs->backgroundColor(), qint64(0xFFE0F0FF));
        EXPECT_EQ(prefs->fontColor(), qint64(0xFFFFFFF0));
        EXPECT_DOUBLE_EQ(prefs->opacity(), 0.5);
        EXPECT_TRUE(prefs->altAppbar().value_or(false));
        EXPECT_EQ(prefs->fontFamily(), c.storedAfter);
        EXPECT_EQ(themeRows(), 1) << "Apply stores no theme";
        // The alternative bar was chosen on the page and applied, but the saved theme in the
        // provider still has the default one.
        EXPECT_FALSE(scope->themes().state().first().alternativeAppbar);
        test::waitFor(prefs->remove(QStringLiteral("fontColor")));
        // The row is deleted directly in the database, which the provider does not notice, so its
        // list is loaded again. Without both steps the second round would count two rows and find
        // the first round's theme at the front.
        exec(db(), QStringLiteral("DELETE FROM themes"));
        test::waitFor(scope->themes().loadthemes());
    }
}

// There are two ways out, Escape from the name field with a draft typed and the Back button on an
// untouched page. Neither asks a question or keeps anything.
TEST_F(CreateThemePageTest, BackLeavesWithNothingStoredOrApplied) {
    const QColor running = Themes::primary;
    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    typeInto(page->nameField(), QStringLiteral("Draft"));
    press(page->nameField(), Qt::Key_Escape);
    EXPECT_EQ(nav->top(), base);
    openEditor();
    clickButton(QStringLiteral("Back"));
    EXPECT_EQ(nav->top(), base);
    // Anything still queued gets to run before the rows are counted; a late write would otherwise
    // go unseen.
    settle();
    EXPECT_EQ(themeRows(), 0);
    EXPECT_EQ(Themes::primary, running);
}

TEST_F(CreateThemePageTest, ASaveFinishingAfterThePageClosedStoresTheThemeWithoutASnackbar) {
    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    // The store waits behind a transaction of the test's own until the page has gone.
    const SqlTransaction hold = test::waitFor(db().beginTransaction());
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    press(page->nameField(), Qt::Key_Escape);
    EXPECT_EQ(nav->top(), base);
    // commit() returns a QFuture, which this small coroutine awaits so that waitFor gets a task.
    // The future is passed as an argument because a coroutine keeps its parameters in its own
    // frame, while captures would live only as long as the lambda object.
    test::waitFor([](QFuture<void> committing) -> QCoro::Task<void> {
        co_await committing;
    }(hold.commit()));
    // The row arrives although the page that started the save has already left the screen, so
    // closing does not cancel the store.
    ASSERT_TRUE(eventually([&] { return themeRows() == 1; }));
    settle();
    EXPECT_EQ(nav->top(), base);
    EXPECT_EQ(snackbarTitle(), QString());
}

TEST_F(CreateThemePageTest, ShareSendsTheLinkAndStoryPreviewsTheStoryPicture) {
    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    // The "&" right after "Mint" in the expected link proves that the blanks behind the name are
    // trimmed as well as those before it.
    typeInto(page->nameField(), QStringLiteral("  Mint  "));
    clickButton(QStringLiteral("Share"));
    ASSERT_TRUE(eventually([&] { return share->shares.size() == 1; }));
    EXPECT_TRUE(share->shares[0].text.contains(QStringLiteral("/share/theme?name=Mint&")))
        << share->shares[0].text.toStdString();

    EXPECT_EQ(nav->top(), page) << "Share leaves the page open";

    // The story card goes through the share preview, at three times its size.
    clickButton(QStringLiteral("Story"));
    time.advance(std::chrono::milliseconds(300));
    settle();
    auto* preview = qobject_cast<SharePreviewPage*>(nav->topPage());
    ASSERT_NE(preview, nullptr);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(preview->png(), "PNG"));
    EXPECT_EQ(picture.size(), QSize(ThemeStoryCard::kWidth * 3, ThemeStoryCard::kHeight * 3));
    preview->shareButton()->click();
    ASSERT_TRUE(eventually([&] { return share->shares.size() == 2; }));
    const auto& story = share->shares[1];
    EXPECT_EQ(story.kind, fakes::FakeShareSheet::Share::Kind::files);
    ASSERT_EQ(story.paths.size(), 1);
    // QImageReader can tell the size from the file on disk, so this shows that the shared file
    // really holds a picture of the previewed size and not only that a path was passed on.
    EXPECT_EQ(QImageReader(story.paths[0]).size(), picture.size());
    EXPECT_EQ(nav->top(), page) << "the preview closes as it shares";
}

TEST_F(CreateThemePageTest, AFailedStoreOrShareReachesTheErrorHooksWithoutAMessage) {
    CapturedErrors errors;
    CreateThemePage* page = openEditor();
    ASSERT_NE(page, nullptr);
    // With the table renamed, the insert fails inside the real database code, and the table can be
    // put back unharmed at the end.
    exec(db(), QStringLiteral("ALTER TABLE themes RENAME TO themes_away"));
    clickButton(QStringLiteral("Save"));
    ASSERT_TRUE(eventually([&] { return errors.reports().size() == 1; }));
    EXPECT_TRUE(errors.reports()[0].startsWith(QStringLiteral("theme save")));
    EXPECT_EQ(snackbarTitle(), QString());
    // The failed theme is not in the provider's list either, so the list does not run ahead of the
    // table.
    EXPECT_TRUE(scope->themes().state().isEmpty());

    share->fail = true;
    clickButton(QStringLiteral("Share"));
    // The count goes from one to two, so the failed share makes a report of its own besides the
    // one from the save.
    ASSERT_TRUE(eventually([&] { return errors.reports().size() == 2; }));
    EXPECT_EQ(snackbarTitle(), QString());
    EXPECT_EQ(nav->top(), page);
    exec(db(), QStringLiteral("ALTER TABLE themes_away RENAME TO themes"));
}

}  // namespace
}  // namespace brevola::test
