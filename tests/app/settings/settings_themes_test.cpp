// The theme and background operations of the settings page: the saved and built-in theme
// sheets, the generator's apply, and the background image's pick, fit and delete.

#include "tests/app/settings/settings_fixture.h"
#include "tests/support/markup_texts.h"

#include "helpers/color_extensions.h"
#include "services/database/themes_database.h"
#include "services/remote_config/remote_config_service.h"
#include "tests/support/picture_folder.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/settings/components/theme_row_drag.h"
#include "views/settings/components/theme_sheets.h"
#include "views/theme_editor/phone_widget.h"
#include "widgets/plain_text.h"
#include "widgets/reorder_drag.h"

#include <QDir>
#include <QImage>

namespace brevola::test {
namespace {

// Adds what the theme tests share: ready-made themes, the rows read back from the database, and
// picture files. The app bar switch and the Themes values outlive a single test, so TearDown puts
// both back.
class SettingsThemesTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Kept before it is overwritten. An empty optional is a value of its own here and is put
        // back as such.
        savedAlt = useAltAppbar;
        // A known start: a later true can only come from the code under test.
        useAltAppbar = false;
    }
    void TearDown() override {
        useAltAppbar = savedAlt;
        // The theme state is reset before the base fixture is torn down, the reverse of the order
        // in SetUp.
        Themes::resetForTests();
        SettingsTest::TearDown();
    }
    // Colours and opacity are fixed so that tests can compare them with literals. Neither an id
    // nor a font family is set; tests that need one fill it in themselves.
    static ThemeModel theme(QString name, qint64 order, bool alt = false) {
        ThemeModel t;
        t.name = std::move(name);
        t.primaryColor = QColor::fromRgba(0xFF112233);
        t.fontColor = QColor::fromRgba(0xFFEEDDCC);
        t.background = QColor::fromRgba(0xFF445566);
        t.opacity = 0.6;
        t.order = order;
        t.alternativeAppbar = alt;
        return t;
    }
    // Goes through the scope's notifier, so that both its state and the database hold the theme,
    // and returns the id of the new row.
    qint64 addTheme(ThemeModel t) { return test::waitFor(scope->themes().addTheme(std::move(t))); }
    // Reads the database and not the notifier's state, so it proves what was stored. Rows are
    // sorted by their order field, whatever order the query gives them in.
    QStringList storedNames() {
        QList<ThemeModel> rows = test::waitFor(ThemesDatabase::getThemes());
        std::stable_sort(rows.begin(), rows.end(), [](const ThemeModel& a, const ThemeModel& b) {
            return a.order < b.order;
        });
        QStringList names;
        for (const ThemeModel& t : rows) names << t.name;
        return names;
    }
    // A picture file the picker hands back.
    QString pictureFile(const QString& name) {
        const QString path = QDir(folders.applicationSupport()).filePath(name);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // No format is passed, so QImage takes it from the suffix: the name has to end in one such
        // as .png.
        image.save(path);
        return path;
    }
    // Counts only names starting with bg_, so other files in the image folder don't disturb the
    // checks.
    QStringList backgroundFiles() const {
        return QDir(ImageStorage::folder()).entryList({QStringLiteral("bg_*")}, QDir::Files);
    }
    std::optional<bool> savedAlt;
};

TEST_F(SettingsThemesTest, WithNoSavedThemesTheSheetSaysSo) {
    showSettings();
    press(currentTexts().mytheme());
    EXPECT_EQ(topName(), QStringLiteral("savedThemesSheet"));
    EXPECT_TRUE(find(QStringLiteral("You don't have any saved Themes"), QAccessible::StaticText));
    QTest::keyClick(nav->top(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
}

// The same names go into the database for the saved sheet and into a plain list for the built-in
// sheet, so that both sheets can be held to the same expectation.
TEST_F(SettingsThemesTest, ThemeNamesAreShownAsStoredOnTheSavedAndTheBuiltInSheet) {
    installPlainTextLabels();  // as the program's start does
    const QStringList names = markupTexts();
    QList<ThemeModel> builtIn;
    for (int i = 0; i < names.size(); ++i) {
        addTheme(theme(names[i], i));
        builtIn << theme(names[i], i);
    }
    showSettings();
    press(currentTexts().mytheme());
    auto* saved = window->findChild<SavedThemesSheet*>();
    ASSERT_NE(saved, nullptr);
    // Created without a parent, so the test has to delete it. The callback does nothing because
    // only the texts are looked at.
    auto* defaults = new DefaultThemesSheet(builtIn, [](QWidget*, const ThemeModel&) {});
    defaults->show();
    settle();
    for (QWidget* sheet : std::initializer_list<QWidget*>{saved, defaults}) {
        // What is drawn and what a screen reader is told are collected separately, since one can
        // be right while the other is not.
        const QStringList shown = drawnTexts(sheet);
        const QStringList spoken = accessibleNames(sheet);
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(shown.contains(name));
            EXPECT_TRUE(spoken.contains(name));
        }
    }
    delete defaults;
}

TEST_F(SettingsThemesTest, ReorderingCountsTheNewPositionBeforeTheMoveAndIsStored) {
    addTheme(theme(QStringLiteral("One"), 0));
    addTheme(theme(QStringLiteral("Two"), 1));
    addTheme(theme(QStringLiteral("Three"), 2));
    // The list reports position 3 for a drop below the last of three.
    test::waitFor(reorderSavedThemes(scope.get(), scope->themes().state(), 0, 3));
    // Taking One out of index 0 moves the others up, so position 3 becomes index 2, behind Two and
    // Three.
    EXPECT_EQ(storedNames(), (QStringList{"Two", "Three", "One"}));

    showSettings();
    press(currentTexts().mytheme());
    // Control and Down move the focused row one place: Two goes from index 0 to index 1, and Three
    // takes its place.
    press(QStringLiteral("Two"), Qt::Key_Down, Qt::ControlModifier);
    // The condition never holds, so this uses up its whole limit of 300 and leaves the store time
    // to finish.
    eventually([] { return false; }, 300);
    EXPECT_EQ(storedNames(), (QStringList{"Three", "Two", "One"}));
    auto* sheet = window->findChild<SavedThemesSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The open sheet's own list has to follow the move as well, not just the database.
    EXPECT_EQ(sheet->shown()[1].name, QStringLiteral("Two"));
}

// A long press on a row's header, then a drag, moves the row; a short press stays a click and
// a drop into the row's own place moves nothing.
TEST_F(SettingsThemesTest, ARowIsMovedByALongPressAndADrag) {
    addTheme(theme(QStringLiteral("One"), 0));
    addTheme(theme(QStringLiteral("Two"), 1));
    addTheme(theme(QStringLiteral("Three"), 2));
    showSettings();
    press(currentTexts().mytheme());
    auto* sheet = window->findChild<SavedThemesSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Looked up by name at every use, so that no pointer to a header is kept across a reorder.
    auto header = [&](const QString& name) {
        return find(name, QAccessible::Button);
    };
    // The pointer on a header, moved to another header's height (below or above its middle).
    auto send = [&](QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        // Each receiver needs the position in its own coordinates. During a drag the events keep
        // going to the header that was pressed, even when the pointer is over another row.
        const QPoint local = target->mapFromGlobal(global);
        QMouseEvent e(type, local, global, Qt::LeftButton, buttons, {});
        QApplication::sendEvent(target, &e);
    };
    // `during` runs while the pointer is held over the target.
    auto dragFromTo = [&](const QString& from, const QString& to, int dy, int holdMs,
                          const std::function<void()>& during = {}) {
        QWidget* source = header(from);
        QWidget* target = header(to);
        // A failed ASSERT leaves only this lambda; the test itself goes on with its next
        // expectation.
        ASSERT_TRUE(source && target);
        const QPoint start = source->mapToGlobal(source->rect().center());
        // dy picks the side of the target's middle: 20 is below it and drops after the row, -20 is
        // above it and drops before the row.
        const QPoint end = target->mapToGlobal(target->rect().center()) + QPoint(0, dy);
        send(source, QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The hold decides between drag and click: 500 is long enough for a long press, 200 is
        // not.
        advance(holdMs);
        send(source, QEvent::MouseMove, end, Qt::LeftButton);
        if (during)
            during();
        // At release no button is held any more, hence NoButton as the state.
        send(source, QEvent::MouseButtonRelease, end, Qt::NoButton);
        eventually([] { return false; }, 300);
    };

    dragFromTo(QStringLiteral("One"), QStringLiteral("Three"), 20, 500, [&] {
        EXPECT_TRUE(sheet->drag()->dragging());
        // Asked of Two, which is not the row being dragged: the answer holds for the other rows as
        // well.
        EXPECT_TRUE(reorderDragUnderWay(header(QStringLiteral("Two"))));
        // Three rows have gaps 0 to 3, and the one below the last row is 3. This is the same count
        // reorderSavedThemes takes.
        EXPECT_EQ(sheet->drag()->dropGap(), 3);
        settle();
        EXPECT_TRUE(nav->top()->grab().save(picturePath(QStringLiteral("saved_themes_drag.png"))));
    });
    EXPECT_EQ(storedNames(), (QStringList{"Two", "Three", "One"}));
    EXPECT_FALSE(sheet->drag()->dragging());
    dragFromTo(QStringLiteral("One"), QStringLiteral("Two"), -20, 500);
    // The list was Two, Three, One. A drop above the middle of Two is gap 0, so One comes first
    // again.
    EXPECT_EQ(storedNames(), (QStringList{"One", "Two", "Three"}));
    // Into its own place: nothing moves, nothing opens.
    dragFromTo(QStringLiteral("Two"), QStringLiteral("Two"), 0, 500);
    EXPECT_EQ(storedNames(), (QStringList{"One", "Two", "Three"}));
    // An Apply button would mean that the row had opened: the release that ends a drag must not
    // count as a click.
    EXPECT_FALSE(find(currentTexts().apply()));
    // Moving before the press is long is no drag.
    dragFromTo(QStringLiteral("One"), QStringLiteral("Three"), 20, 200);
    // The pointer went the same way as in the first drag, so only the shorter hold makes the
    // difference.
    EXPECT_EQ(storedNames(), (QStringList{"One", "Two", "Three"}));
    // A press released before then opens the row.
    QWidget* two = header(QStringLiteral("Two"));
    const QPoint middle = two->mapToGlobal(two->rect().center());
    send(two, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    // The same short hold as above, but without a move in between.
    advance(200);
    send(two, QEvent::MouseButtonRelease, middle, Qt::NoButton);
    settle();
    EXPECT_TRUE(find(currentTexts().apply()));
    EXPECT_EQ(storedNames(), (QStringList{"One", "Two", "Three"}));
}

// The built-in themes' previews are as high as the window's height / 1.7, at most 640, and
// the first entry has its divider even when it is the only one.
TEST_F(SettingsThemesTest, TheDefaultThemesPreviewFollowsTheWindowsHeight) {
    SettingsPage* page = showSettings();
    struct Case {
        int windowHeight;
        int previewHeight;
    };
    // 1300 / 1.7 is about 764, so the last case meets the limit of 640, while the first two stay
    // below it.
    for (const Case& c : {Case{700, 410}, Case{900, 528}, Case{1300, 640}}) {
        window->resize(800, c.windowHeight);
        // The navigator is given the new size by hand, before the sheet is opened, so that the
        // sheet measures the resized window.
        nav->setGeometry(window->rect());
        settle();
        press(currentTexts().defaultThemes());
        ASSERT_EQ(topName(), QStringLiteral("defaultThemesSheet"));
        PhoneWidget* phone = nav->top()->findChild<PhoneWidget*>();
        ASSERT_NE(phone, nullptr);
        EXPECT_EQ(phone->height(), c.previewHeight) << c.windowHeight;
        // Closed again so that the next round opens a new sheet at its own window height.
        QTest::keyClick(nav->top(), Qt::Key_Escape);
        settle();
    }
    // A list of one theme and an empty callback: the sheet is only built and searched, nothing in
    // it is pressed.
    DefaultThemesSheet one({theme(QStringLiteral("Only"), 0)}, {}, page);
    EXPECT_EQ(one.findChildren<QFrame*>(QStringLiteral("themeDivider")).size(), 1);
}

TEST_F(SettingsThemesTest, ApplyingASavedThemeChangesTheColoursNowAndTheAppBarStyleAtTheNextStart) {
    addTheme(theme(QStringLiteral("Dusk"), 0, true));
    showSettings();
    press(currentTexts().mytheme());
    press(QStringLiteral("Dusk"));  // opens the row
    ASSERT_TRUE(find(currentTexts().apply()));
    EXPECT_TRUE(unnamedControlsIn(nav->top()).isEmpty());
    // Taken just before the click, so the later check measures the rise from this one apply and
    // not an absolute number.
    const int version = Themes::versionNotifier().value();
    clickButton(currentTexts().apply());
    eventually([] { return false; }, 300);
    EXPECT_EQ(Themes::primary, QColor::fromRgba(0xFF112233));
    EXPECT_EQ(Themes::backGroundprimary, QColor::fromRgba(0xFF445566));
    EXPECT_EQ(Themes::fontColor, QColor::fromRgba(0xFFEEDDCC));
    EXPECT_EQ(Themes::versionNotifier().value(), version + 4);
    // The preferences keep a colour as its ARGB number, the same one the theme was built from.
    EXPECT_EQ(prefs->primaryColor(), 0xFF112233);
    EXPECT_EQ(prefs->backgroundColor(), 0xFF445566);
    EXPECT_DOUBLE_EQ(prefs->opacity(), 0.6);
    EXPECT_EQ(prefs->altAppbar(), true);
    // Still the false from SetUp although the preference already says true: the running program
    // keeps its style until it starts again.
    EXPECT_EQ(useAltAppbar, false);
    EXPECT_FALSE(prefs->fontFamily().has_value());  // a theme without a family leaves it
    // Applying closes the sheet by itself.
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
}

TEST_F(SettingsThemesTest, TheRowActionsEditAndDelete) {
    const qint64 id = addTheme(theme(QStringLiteral("Dusk"), 0));
    showSettings();
    press(currentTexts().mytheme());
    press(QStringLiteral("Dusk"));
    // Delete only asks; the row goes when Yes is pressed.
    clickButton(currentTexts().delete_());
    clickButton(currentTexts().yes());
    eventually([] { return false; }, 300);
    // The notifier's state, the database and the sheet's text are checked in turn, since each
    // could keep the row on its own.
    EXPECT_TRUE(scope->themes().state().isEmpty());
    EXPECT_TRUE(test::waitFor(ThemesDatabase::getThemes()).isEmpty());
    EXPECT_TRUE(find(currentTexts().emptyTheme(), QAccessible::StaticText));
    (void)id;
}

TEST_F(SettingsThemesTest, ADefaultThemeIsAppliedNotSavedAndWithoutAFamilyStoresManrope) {
    showSettings();
    press(currentTexts().defaultThemes());
    ASSERT_EQ(topName(), QStringLiteral("defaultThemesSheet"));
    const QList<ThemeModel> builtIn = RemoteConfigService::instance().defaultThemeModels();
    // Without this check the accesses to builtIn[0] below would read past an empty list.
    ASSERT_FALSE(builtIn.isEmpty());
    // Every preview has an Apply button, so its accessible name adds the theme's name to tell them
    // apart.
    clickButton(currentTexts().apply() + QStringLiteral(" ") + builtIn[0].name);
    eventually([] { return false; }, 300);
    EXPECT_EQ(Themes::primary, builtIn[0].primaryColor);
    EXPECT_EQ(prefs->altAppbar(), false);
    // Holds whether or not the first built-in theme names a family; the plain theme below makes
    // sure the missing case is covered.
    EXPECT_EQ(prefs->fontFamily(), builtIn[0].fontFamily.value_or(QStringLiteral("Manrope")));
    EXPECT_TRUE(scope->themes().state().isEmpty());
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));

    ThemeModel plain = theme(QStringLiteral("Plain"), 0);
    plain.fontFamily = std::nullopt;
    // Called directly, with null for the first argument, so no sheet or page takes part.
    test::waitFor(applyDefaultTheme(nullptr, prefs, plain));
    EXPECT_EQ(prefs->fontFamily(), QStringLiteral("Manrope"));
}

TEST_F(SettingsThemesTest, AGeneratedThemeIsSavedOnceAndSetsTheAppBarStyleAtOnce) {
    SettingsPage* page = showSettings();
    ThemeModel fresh = theme(QStringLiteral("Fresh"), 0, true);
    fresh.fontFamily = QStringLiteral("Roboto");
    test::waitFor(SettingsPage::applyTheme(page, fresh));
    EXPECT_EQ(scope->themes().state().size(), 1);
    // Unlike applying from the saved sheet, the generator's path changes the running style at
    // once.
    EXPECT_EQ(useAltAppbar, true);
    EXPECT_EQ(prefs->fontFamily(), QStringLiteral("Roboto"));
    EXPECT_EQ(Themes::primary, fresh.primaryColor);

    ThemeModel saved = theme(QStringLiteral("Saved"), 1);
    // The id from the database marks the theme as stored. Fresh and Saved make two rows, and
    // applying Saved has to leave it at two.
    saved.id = addTheme(saved);
    test::waitFor(SettingsPage::applyTheme(page, saved));
    EXPECT_EQ(scope->themes().state().size(), 2);
    EXPECT_EQ(test::waitFor(ThemesDatabase::getThemes()).size(), 2);
    // Saved has the alternative bar off, so applying it turns back what Fresh had switched on.
    EXPECT_EQ(useAltAppbar, false);
    // No theme at all, as when nothing was generated, adds no row.
    test::waitFor(SettingsPage::applyTheme(page, std::nullopt));
    EXPECT_EQ(scope->themes().state().size(), 2);
}

TEST_F(SettingsThemesTest, PickingABackgroundReplacesTheOldFileAndKeepsTheFit) {
    test::waitFor(
        ImageStorage::save(pictureFile(QStringLiteral("old.png")), QStringLiteral("bg_1.png")));
    test::waitFor(prefs->setImagePath(QStringLiteral("bg_1.png")));
    // A value other than 0, so that a reset of the fit during the pick would show.
    test::waitFor(prefs->setImageFit(2));
    // One answer for two presses: the second press finds none left and so counts as cancelled.
    picker->answers = {pictureFile(QStringLiteral("picked.png"))};
    showSettings();
    press(currentTexts().pickBackgroundImage());
    eventually([] { return false; }, 300);
    const QStringList files = backgroundFiles();
    // Exactly one file means that the new picture was written and bg_1.png was removed.
    ASSERT_EQ(files.size(), 1);
    EXPECT_NE(files[0], QStringLiteral("bg_1.png"));
    // The preference holds the bare file name, without the folder.
    EXPECT_EQ(prefs->imagePath(), files[0]);
    EXPECT_EQ(prefs->imageFit(), 2);

    // Cancelled: nothing changes.
    press(currentTexts().pickBackgroundImage());
    eventually([] { return false; }, 300);
    EXPECT_EQ(backgroundFiles(), files);
}

TEST_F(SettingsThemesTest, DeletingTheBackgroundNeedsYesAndAnImage) {
    const S& s = currentTexts();
    // Stored without any image, so the first Yes has something it could wrongly reset.
    test::waitFor(prefs->setImageFit(2));
    showSettings();
    press(s.deleteImage());
    clickButton(s.yes());
    eventually([] { return false; }, 300);
    EXPECT_EQ(prefs->imageFit(), 2);  // no image: nothing, even after Yes

    test::waitFor(
        ImageStorage::save(pictureFile(QStringLiteral("old.png")), QStringLiteral("bg_1.png")));
    test::waitFor(prefs->setImagePath(QStringLiteral("bg_1.png")));
    press(s.deleteImage());
    clickButton(s.cancel());
    eventually([] { return false; }, 300);
    // Cancel comes before Yes on the same image, to show that the question alone deletes nothing.
    EXPECT_EQ(backgroundFiles().size(), 1);
    press(s.deleteImage());
    clickButton(s.yes());
    eventually([] { return false; }, 300);
    EXPECT_TRUE(backgroundFiles().isEmpty());
    EXPECT_FALSE(prefs->imagePath().has_value());
    // With the image gone the fit falls back from 2 to 0.
    EXPECT_EQ(prefs->imageFit(), 0);
}

TEST_F(SettingsThemesTest, TheFitDialogMarksTheStoredFitAndStoresTheChoice) {
    const S& s = currentTexts();
    showSettings();
    press(s.changeImageFit());
    ASSERT_EQ(topName(), QStringLiteral("imageFitDialog"));
    // No fit was stored yet, so none of these three may be marked.
    for (const QString& label : {s.fullFit(), s.fitWidth(), s.noneFit()}) {
        auto* option = qobject_cast<QAbstractButton*>(find(label, QAccessible::CheckBox));
        ASSERT_NE(option, nullptr) << label.toStdString();
        EXPECT_FALSE(option->isChecked());
    }
    press(s.fitWidth(), Qt::Key_Space, Qt::NoModifier, QAccessible::CheckBox);
    eventually([] { return false; }, 300);
    // Fit width is stored as 2, and the choice closes the dialog without a further button.
    EXPECT_EQ(prefs->imageFit(), 2);
    EXPECT_EQ(topName(), QStringLiteral("settingsPage"));
    // Opened anew, so the mark has to come from the stored fit and not from the earlier dialog.
    press(s.changeImageFit());
    auto* marked = qobject_cast<QAbstractButton*>(find(s.fitWidth(), QAccessible::CheckBox));
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->isChecked());
}

}  // namespace
}  // namespace brevola::test
