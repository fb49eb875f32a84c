/*
 * Exercises the parts of a task sheet, first mounted together in a window and then as single
 * controls. The fixture ties the title and description fields to text controllers that the tests
 * read and write, so text can be followed in both directions. Fake permission and speech services
 * feed the microphone, and submission is counted through a callback. The favourite button,
 * category row and entry chip are built on their own and judged by what their callbacks receive.
 * The tests that use the fixture's sheet must mount it first, since its widget pointers are null
 * until then.
 */
#include "control_test_support.h"
#include "widgets/bottom_sheet_add_favorite.h"
#include "widgets/create_plus_category_row.h"
#include "widgets/manual_entry_chip.h"
#include "widgets/microphone_widget.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/tasks_bottom_sheet_text.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"

#include "support/fake_scheduler_fixture.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace {

class SheetKitTest : public ::testing::Test {
protected:
    void SetUp() override { publishTheme(lightTheme()); }
    // The widgets go while the controllers and fake services they use still exist.
    void TearDown() override { window.reset(); }

    // A sheet with a title and a description, shown in a window.
    void mountSheet(std::function<void()> submit) {
        window = std::make_unique<QWidget>();
        window->resize(420, 640);
        title = new TasksBottomSheetTitle(Themes::fontColor, &titleText, QStringLiteral("Title"));
        text = new TasksBottomSheetText(Themes::fontColor, &descriptionText);
        sheet = new TasksBottomSheetContainer(Themes::primary, {title, text}, std::move(submit),
                                              window.get());
        // The window has no layout to size the sheet, so it is given the window's size by hand.
        sheet->resize(420, 640);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ScopedControlServices services;
    TextController titleText;
    TextController descriptionText;
    std::unique_ptr<QWidget> window;
    // These three point into the window's widget tree, so they dangle after window.reset() until
    // the next mountSheet().
    TasksBottomSheetContainer* sheet = nullptr;
    TasksBottomSheetTitle* title = nullptr;
    TasksBottomSheetText* text = nullptr;
};

TEST_F(SheetKitTest, EnterWithoutModifiersSubmitsFromEitherField) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool inDescription;
        int submits;
    };
    // Enter submits when no modifier is held. KeypadModifier does not count as one, as Qt sets it
    // for the key itself, but Alt together with it still blocks the submit. Shift, Ctrl and Alt
    // each give zero submits.
    const Case cases[] = {
        {"Enter in the title", Qt::Key_Return, Qt::NoModifier, false, 1},
        {"keypad Enter in the title", Qt::Key_Enter, Qt::KeypadModifier, false, 1},
        {"Enter in the description", Qt::Key_Return, Qt::NoModifier, true, 1},
        {"Shift+Enter in the description", Qt::Key_Return, Qt::ShiftModifier, true, 0},
        {"Ctrl+Enter in the title", Qt::Key_Return, Qt::ControlModifier, false, 0},
        {"Alt+keypad Enter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int submits = 0;
        mountSheet([&] { ++submits; });
        // The two fields are of different classes, so one branch is cast to QWidget to give the
        // conditional a common type.
        QWidget* target = c.inDescription ? static_cast<QWidget*>(text->field()) : title->field();
        target->setFocus();
        QTest::keyClick(target, c.key, c.mods);
        EXPECT_EQ(submits, c.submits);
        // The sheet's callback refers to this round's counter, so the sheet must be gone before
        // the counter goes out of scope.
        window.reset();
    }
}

TEST_F(SheetKitTest, WithoutSubmitEnterIsLeftToTheFields) {
    mountSheet({});
    text->field()->setFocus();
    QTest::keyClicks(text->field(), QStringLiteral("one"));
    // With nothing to submit to, the key reaches the text edit, which starts a new line as usual.
    QTest::keyClick(text->field(), Qt::Key_Return);
    QTest::keyClicks(text->field(), QStringLiteral("two"));
    EXPECT_EQ(descriptionText.text(), QStringLiteral("one\ntwo"));
}

TEST_F(SheetKitTest, TitleTakesTheFocusAndWritesThroughItsController) {
    mountSheet({});
    // Nothing has clicked or focused the field; mounting the sheet is enough.
    EXPECT_TRUE(title->field()->hasFocus());
    QTest::keyClicks(title->field(), QStringLiteral("Buy milk"));
    EXPECT_EQ(titleText.text(), QStringLiteral("Buy milk"));
    // The other direction: a change made in the controller must show up in the field.
    titleText.setText(QStringLiteral("from the host"));
    EXPECT_EQ(title->field()->text(), QStringLiteral("from the host"));
}

TEST_F(SheetKitTest, RecognisedWordsReplaceTheWholeTitle) {
    // Granted before the click, so that the microphone finds the permission in place.
    services.permissions->statuses[Permission::microphone] = PermissionStatus::granted;
    mountSheet({});
    titleText.setText(QStringLiteral("old title"));
    QTest::mouseClick(title->microphone()->button(), Qt::LeftButton);
    // Listening does not have to start within the click itself, so the test waits for it before
    // playing any result.
    ASSERT_TRUE(waitUntil([&] { return title->microphone()->listening(); }));
    // The flag tells an interim result from a final one. Each result carries the whole phrase
    // heard so far, so it replaces the text: "call" becomes "call mum", with neither "old title"
    // nor the first "call" left in front.
    services.speech->playResult(QStringLiteral("call"), false);
    EXPECT_EQ(titleText.text(), QStringLiteral("call"));
    services.speech->playResult(QStringLiteral("call mum"), true);
    EXPECT_EQ(titleText.text(), QStringLiteral("call mum"));
}

TEST_F(SheetKitTest, BottomSpaceFollowsTheKeyboard) {
    mountSheet({});
    EXPECT_EQ(sheet->bottomSpace(), 20);
    sheet->setKeyboardInset(300);
    // The keyboard inset is added to the resting space: 20 + 300 = 320.
    EXPECT_EQ(sheet->bottomSpace(), 320);
}

TEST_F(SheetKitTest, DescriptionGrowsToTenLinesThenScrolls) {
    mountSheet({});
    EXPECT_EQ(text->shownLines(), 1);
    QStringList lines;
    // Fifteen lines go past the cap of ten, so the field stops growing at 10 and the scroll bar
    // gets a range for the other five.
    for (int i = 1; i <= 15; ++i) lines << QStringLiteral("line %1").arg(i);
    descriptionText.setText(lines.join(QLatin1Char('\n')));
    // Lets pending layout work run before the height and scroll range are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(text->shownLines(), 10);
    EXPECT_GT(text->field()->verticalScrollBar()->maximum(), 0);
}

TEST_F(SheetKitTest, ATapOutsideAFieldTakesItsFocus) {
    mountSheet({});
    ASSERT_TRUE(title->field()->hasFocus());
    // The point is 5 pixels from the left and bottom edges, within the 20 pixels of bottom space,
    // so the sheet gets the press and neither field does.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, sheet->height() - 5));
    EXPECT_FALSE(title->field()->hasFocus());
}

TEST(FavoriteButton, ReportsItsStartValueThenEachPress) {
    publishTheme(lightTheme());
    struct Case {
        int start;
        QList<int> reported;  // first shown, after one press, after two
        bool filledAtStart;
    };
    // Any non-zero start counts as filled and is reported unchanged. After that, presses give only
    // 0 or 1: a start of 7 reports 7, then 0, then 1, and the 7 does not come back.
    for (const Case& c :
         {Case{1, {1, 0, 1}, true}, Case{0, {0, 1, 0}, false}, Case{7, {7, 0, 1}, true}}) {
        SCOPED_TRACE(c.start);
        QList<int> seen;
        // The constructor already calls the callback with the start value, so the list must exist
        // before the button.
        BottomSheetAddFavorite button(
            Themes::fontColor, [&](int v) { seen << v; }, c.start);
        EXPECT_EQ(button.icon() == BottomSheetAddFavorite::kFilled, c.filledAtStart);
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Favorite"));
        button.click();
        QTest::keyClick(&button, Qt::Key_Space);
        EXPECT_EQ(seen, c.reported);
    }
}

TEST(FavoriteButton, CrossFadesTheHeartOver400ms) {
    // Created before the button, so that the fade is timed by the fake clock.
    ScopedFakeScheduler time;
    publishTheme(lightTheme());
    BottomSheetAddFavorite button(Themes::fontColor, {}, 0);
    button.click();
    // The icon changes with the click, before any time passes; the fade only affects how the
    // change is drawn.
    EXPECT_EQ(button.icon(), BottomSheetAddFavorite::kFilled);
    time.advance(std::chrono::milliseconds(200));
    // Halfway through the 400 ms there is still work scheduled. At 450 ms none may be left, which
    // shows that the animation stops its own timer.
    EXPECT_GT(time.scheduler().pending(), 0);
    time.advance(std::chrono::milliseconds(250));
    EXPECT_EQ(time.scheduler().pending(), 0);
}

TEST(CategoryRow, ChoiceAndButtonReportThroughTheirCallbacks) {
    publishTheme(lightTheme());
    QString chosen;
    int submits = 0;
    CreatePlusCategoryRow row({.selectedKey = std::nullopt,
                               .rowColour = Themes::fontColor,
                               .contrastColour = Themes::primary,
                               .hint = QStringLiteral("Select Category"),
                               .onCategory = [&](const QString& key) { chosen = key; },
                               .onSubmit = [&] { ++submits; },
                               .label = QStringLiteral("Create"),
                               .entries = {{QStringLiteral("k1"), QStringLiteral("Work")},
                                           {QStringLiteral("k2"), QStringLiteral("Home")}},
                               .showCategory = true});
    ASSERT_NE(row.choice(), nullptr);
    // No selected key means index -1, the state in which a combo box shows its placeholder.
    EXPECT_EQ(row.choice()->currentIndex(), -1);
    EXPECT_EQ(row.choice()->placeholderText(), QStringLiteral("Select Category"));
    row.choice()->setFocus();
    // Emits the signal a user's choice would send, without opening the popup. Index 1 is the
    // second entry, and the callback gets its key, "k2", not its label "Home".
    row.choice()->activated(1);
    EXPECT_EQ(chosen, QStringLiteral("k2"));
    QTest::keyClick(row.button(), Qt::Key_Space);
    EXPECT_EQ(submits, 1);
}

TEST(CategoryRow, HiddenChoiceAndNoSubmitLeaveADisabledButton) {
    publishTheme(lightTheme());
    CreatePlusCategoryRow row({.selectedKey = QStringLiteral("k1"),
                               .rowColour = Themes::fontColor,
                               .contrastColour = Themes::primary,
                               .hint = QStringLiteral("No Categories"),
                               .onCategory = {},
                               .onSubmit = {},
                               .label = QStringLiteral("Update"),
                               .entries = {},
                               .showCategory = false});
    // With showCategory off there is no combo box at all, even though a key is selected, so
    // callers must check choice() for null.
    EXPECT_EQ(row.choice(), nullptr);
    EXPECT_FALSE(row.button()->isEnabled());
    EXPECT_EQ(row.button()->text(), QStringLiteral("Update"));
}

TEST(ManualEntryChip, APressAnywhereOnItCallsBack) {
    publishTheme(lightTheme());
    int taps = 0;
    ManualEntryChip chip(QStringLiteral("Manual entry"), [&] { ++taps; });
    // The chip is never shown or laid out, so it needs a size before a position inside it can be
    // worked out.
    chip.resize(chip.sizeHint());
    // Three pixels from the right edge, to show that the whole chip reacts and not just its text.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(chip.width() - 3, chip.height() / 2));
    QTest::keyClick(&chip, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&chip)->text(QAccessible::Name),
              QStringLiteral("Manual entry"));
}

}  // namespace
