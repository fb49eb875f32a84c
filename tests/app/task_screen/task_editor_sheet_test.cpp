// The task editor sheet driven as a user drives it: keys and clicks on the controls a screen
// reader finds, the stored row, and the reminder armed on the fake notification platform.
#include "tests/app/task_screen/sheet_fixture.h"

#include "helpers/day_month_year.h"
#include "helpers/repeat_rule_describer.h"
#include "services/images/image_storage.h"
#include "tests/support/wait_until.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "views/task_screen/repeat_rule_dialog.h"
#include "views/task_screen/repeat_widget.h"
#include "views/task_screen/task_editor_sheet.h"
#include "views/task_screen/time_picker_dialog.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/generic_dialog.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Adds shortcuts to the sheet's fields and to the stored row. The fields are looked up anew on
// each call, so no pointer is kept from one opened sheet to the next.
class TaskEditorSheetTest : public SheetTest {
protected:
    // Null unless the sheet is the navigator's top page. While the repeat rule dialog lies over it
    // this gives nullptr too, so close that dialog before reading values().
    TaskEditorSheet* sheet() const { return qobject_cast<TaskEditorSheet*>(nav->top()); }
    // Without a task the sheet starts a new one, with a task it opens in edit mode. The result is
    // nullptr if the sheet did not come to the top, which the tests assert on first.
    TaskEditorSheet* open(std::optional<TaskModel> task = std::nullopt,
                          std::optional<QString> category = std::nullopt,
                          std::optional<DateTime> day = std::nullopt) {
        TaskBottomsheet::show(base, std::move(task), std::move(category), day);
        settle();
        return sheet();
    }
    QLineEdit* titleField() const {
        return qobject_cast<QLineEdit*>(
            find(QStringLiteral("Enter Task"), QAccessible::EditableText));
    }
    QPlainTextEdit* descriptionField() const {
        return qobject_cast<QPlainTextEdit*>(
            find(QStringLiteral("Description"), QAccessible::EditableText));
    }
    RepeatRuleDialog* ruleDialog() const { return qobject_cast<RepeatRuleDialog*>(nav->top()); }
    // The key returned is the one in the model handed to addCategory(), so tests can compare it
    // with selectedCategory and with the stored row.
    QString addCategory(const QString& name) {
        CategoriesModel c;
        c.name = name;
        test::waitFor(scope->categories().addCategory(c));
        return c.categoryID;
    }
    std::optional<TaskModel> storedTask(const QString& key) {
        test::waitUntil([&] { return count(QStringLiteral("SELECT COUNT(*) FROM tasks")) > 0; },
                        3000);
        settle();
        for (const TaskModel& t : scope->tasks().state())
            if (t.firestoreID == key)
                return t;
        return std::nullopt;
    }
    // Takes the first row with no ordering, so it suits tests with a single stored task. At least
    // one row must exist, because first() on an empty list is not allowed.
    SqlRow row() { return query(db(), QStringLiteral("SELECT * FROM tasks")).first(); }
};

// Follows one task through its whole life: filled in, stored, reminder armed, reopened and
// changed. The later steps rely on this being the only task in the table.
TEST_F(TaskEditorSheetTest, CreatesARepeatingTaskWithAReminderAndAPictureThenEditsIt) {
    const QString work = addCategory(QStringLiteral("Work"));
    const DateTime tomorrow = DateTime::now().addDays(1);
    ASSERT_NE(open(std::nullopt, std::nullopt, tomorrow), nullptr);
    EXPECT_NE(button(QStringLiteral("Tomorrow")), nullptr);  // the schedule day is the due day

    typeInto(titleField(), QStringLiteral("Water the plants"));
    typeInto(descriptionField(), QStringLiteral("balcony first"));

    // Repeat: every 2 weeks on Monday and Thursday, reminder at 07:45 one day before.
    clickButton(QStringLiteral("Repeat"));
    ASSERT_NE(ruleDialog(), nullptr);
    // A radio button has its own role, which button() does not look for, so it is found directly.
    click(find(QStringLiteral("Custom"), QAccessible::RadioButton));
    // One press takes the interval from 1 to 2, which becomes i=2 in the rule and "Every 2 weeks"
    // in the summary.
    clickButton(QStringLiteral("Every: more"));
    clickButton(QStringLiteral("Week"));
    const QString language = RepeatTextLocales::current().language;
    // These buttons are toggles, so a day is pressed only if it is not chosen yet; a blind press
    // would switch off a day the dialog had already selected.
    for (Weekday day : {Weekday::mo, Weekday::th}) {
        const QString name = weekdayShortLabel(day, language);
        if (!ruleDialog()->state().weekdays.count(day))
            clickButton(name);
    }
    // Clears whatever other days the dialog started with, so the set is exactly Monday and
    // Thursday on any day the test runs. Because those two are switched on first, the set is not
    // empty at any point here. The cast relies on Weekday running from 0 to 6.
    for (int d = 0; d < 7; ++d) {
        const auto day = static_cast<Weekday>(d);
        if (day != Weekday::mo && day != Weekday::th && ruleDialog()->state().weekdays.count(day))
            clickButton(weekdayShortLabel(day, language));
    }
    clickButton(QStringLiteral("Remind me"));
    // The clock is an overlay on the window and not a navigator page, so it is fetched through
    // ModalOverlay, and ruleDialog() stays valid beneath it.
    auto* clock = ModalOverlay::openOver<TimePickerDialog>(window.get());
    ASSERT_NE(clock, nullptr);
    clock->hourField()->setFocus();
    // Selecting the whole field makes the typed digits replace the hour already shown. The single
    // 7 ends up as 07 in the rule.
    clock->hourField()->selectAll();
    QTest::keyClicks(clock->hourField(), QStringLiteral("7"));
    clock->minuteField()->setFocus();
    clock->minuteField()->selectAll();
    QTest::keyClicks(clock->minuteField(), QStringLiteral("45"));
    click(clock->okButton());
    // One press sets the reminder a day ahead, the lead=1 of the rule.
    clickButton(QStringLiteral("More days before"));
    const QString summary = ruleDialog()->summary();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Every 2 weeks"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Next dates: "))) << summary.toStdString();
    clickButton(QStringLiteral("Save"));
    // Save must close the dialog, or sheet() in the next line would be nullptr.
    ASSERT_EQ(ruleDialog(), nullptr);
    // Each part traces back to a step above: Week gives f=W, one press on more gives i=2, the
    // toggles give d=MO,TH, the clock gives t=07:45 and the extra day gives lead=1.
    EXPECT_EQ(sheet()->values().repeatPattern, QStringLiteral("R1;f=W;i=2;d=MO,TH;t=07:45;lead=1"));
    // The rule has its own time: no one-off reminder button.
    EXPECT_EQ(button(QStringLiteral("Reminder")), nullptr);

    // Picture.
    picker->answers = {pictureFile(QStringLiteral("plant.png"))};
    clickButton(QStringLiteral("Gallery"));
    // The picture arrives some time after the click, so the test waits for the value before it
    // looks for the label.
    ASSERT_TRUE(waitUntil([&] { return sheet()->values().attachedImage.has_value(); }, 3000));
    settle();
    EXPECT_NE(find(QStringLiteral("Image attached"), QAccessible::StaticText), nullptr);

    // Category, by keyboard on the drop-down.
    auto* choice =
        qobject_cast<QComboBox*>(find(QStringLiteral("Select Category"), QAccessible::ComboBox));
    ASSERT_NE(choice, nullptr);
    choice->setFocus();
    // One step down from the initial entry reaches Work, the only category this test has added.
    QTest::keyClick(choice, Qt::Key_Down);
    settle();
    EXPECT_EQ(sheet()->values().selectedCategory, work);

    clickButton(QStringLiteral("Create"));
    EXPECT_EQ(sheet(), nullptr);  // closed at once
    // Saving goes on after the sheet has closed. The armed reminder is taken as the sign that it
    // has run through, so row() below has a row to read.
    ASSERT_TRUE(waitUntil([&] { return notifications->pending.size() == 1; }, 3000));
    settle();

    // The stored row.
    const SqlRow stored = row();
    EXPECT_EQ(stored.value(QStringLiteral("title")).toString(), QStringLiteral("Water the plants"));
    EXPECT_EQ(stored.value(QStringLiteral("text")).toString(), QStringLiteral("balcony first"));
    EXPECT_EQ(stored.value(QStringLiteral("repeatPatern")).toString(),
              QStringLiteral("R1;f=W;i=2;d=MO,TH;t=07:45;lead=1"));
    EXPECT_EQ(stored.value(QStringLiteral("tobedone")).toString(), formatDayMonthYear(tomorrow));
    EXPECT_EQ(stored.value(QStringLiteral("category")).toString(), work);
    // The row holds a name given by the storage, not the picked plant.png or its path.
    // ImageStorage::file() turns that name back into a file.
    const QString image = stored.value(QStringLiteral("imagePath")).toString();
    EXPECT_TRUE(image.startsWith(QStringLiteral("task_")) &&
                image.endsWith(QStringLiteral(".png")));
    EXPECT_TRUE(ImageStorage::file(image).has_value());

    // The armed repeat reminder: 07:45 the day before an occurrence, on the task.
    const PendingNotification armed = notifications->pending.first();
    // The pending entry counts in seconds while DateTime takes milliseconds, hence the factor of
    // 1000.
    const DateTime fire = DateTime::fromMillisecondsSinceEpoch(armed.fireAtSecsSinceEpoch * 1000);
    EXPECT_EQ(fire.hour(), 7);
    EXPECT_EQ(fire.minute(), 45);
    // With a lead of one day the occurrence is the day after the reminder: a Sunday 07:45 reminder
    // belongs to Monday, a Wednesday one to Thursday. Which of the two comes first depends on the
    // day the test runs, so both are accepted.
    const int occurrenceWeekday = fire.addDays(1).weekday();
    EXPECT_TRUE(occurrenceWeekday == DateTime::monday || occurrenceWeekday == DateTime::thursday);
    EXPECT_EQ(armed.request.title, QStringLiteral("Water the plants"));
    ASSERT_EQ(scope->tasks().state().size(), 1);
    const TaskModel task = scope->tasks().state().first();
    // The payload carries the task's key, which ties the reminder to this record.
    EXPECT_TRUE(armed.request.payload.contains(task.firestoreID));

    // Edit mode shows every field as saved.
    ASSERT_NE(open(task), nullptr);
    EXPECT_EQ(titleField()->text(), QStringLiteral("Water the plants"));
    EXPECT_EQ(descriptionField()->toPlainText(), QStringLiteral("balcony first"));
    EXPECT_NE(button(QStringLiteral("Tomorrow")), nullptr);
    EXPECT_NE(button(QStringLiteral("Update")), nullptr);
    auto* repeat = sheet()->findChild<RepeatWidget*>();
    ASSERT_NE(repeat, nullptr);
    EXPECT_TRUE(repeat->highlighted());
    auto* editChoice = sheet()->findChild<QComboBox*>(QStringLiteral("categoryChoice"));
    ASSERT_NE(editChoice, nullptr);
    EXPECT_EQ(editChoice->currentText(), QStringLiteral("Work"));
    clickButton(QStringLiteral("Repeat"));
    ASSERT_NE(ruleDialog(), nullptr);
    EXPECT_TRUE(ruleDialog()->state().custom);
    // Checks the round trip: the saved text is parsed into the dialog's state and must serialize
    // to the same text, with no part lost or reordered.
    EXPECT_EQ(ruleDialog()->state().rule().serialize(),
              QStringLiteral("R1;f=W;i=2;d=MO,TH;t=07:45;lead=1"));
    // Cancel leaves the rule alone and brings the sheet back to the top, where the title field is
    // used next.
    clickButton(QStringLiteral("Cancel"));

    // Change the title and the rule's schedule; the record keeps its picture and key.
    titleField()->selectAll();
    typeInto(titleField(), QStringLiteral("Water all plants"));
    // Return in the title field saves, just as the Update button would.
    QTest::keyClick(titleField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }, 3000));
    // The sheet can be gone before the row is written, so the table is polled until the new title
    // shows up.
    ASSERT_TRUE(waitUntil(
        [&] {
            return row().value(QStringLiteral("title")).toString() ==
                   QStringLiteral("Water all plants");
        },
        3000));
    EXPECT_EQ(row().value(QStringLiteral("imagePath")).toString(), image);
    EXPECT_EQ(row().value(QStringLiteral("firestoreID")).toString(), task.firestoreID);
    // Still one row with the same key, so the edit changed the record and did not add a second
    // one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 1);
}

// Follows a due date from the calendar through the question it raises to the armed reminder.
TEST_F(TaskEditorSheetTest, APickedDueDateOffersAReminderAtNine) {
    ASSERT_NE(open(), nullptr);
    typeInto(titleField(), QStringLiteral("Dentist"));
    typeInto(descriptionField(), QStringLiteral("bring the card"));
    // A new task is due today unless told otherwise, so the date button carries that name.
    clickButton(QStringLiteral("Today"));
    auto* calendar = ModalOverlay::openOver<DatePickerDialog>(window.get());
    ASSERT_NE(calendar, nullptr);
    // Three days ahead keeps nine o'clock in the future whatever the time of day the test runs.
    const QDate day = QDate::currentDate().addDays(3);
    calendar->calendar()->setSelectedDate(day);
    click(calendar->okButton());
    // Confirming the date raises this question by itself; the test presses nothing else to get it.
    auto* question = GenericDialog::openOver(window.get());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel()->text(), QStringLiteral("Reminder"));
    // This reaches the question's button, since the sheet's own one is called Create for a new
    // task.
    clickButton(QStringLiteral("Save"));
    const QString due = day.toString(QStringLiteral("dd/MM/yyyy"));
    // The day is stored with leading zeros, day before month: the fifth of March begins 05/03.
    EXPECT_EQ(sheet()->values().tobedone, due);
    clickButton(QStringLiteral("Create"));
    ASSERT_TRUE(waitUntil([&] { return notifications->pending.size() == 1; }, 3000));
    const PendingNotification armed = notifications->pending.first();
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(armed.fireAtSecsSinceEpoch * 1000),
              DateTime(day.year(), day.month(), day.day(), 9, 0));
    // The body is the description, a space and the due day, so here it reads "bring the card "
    // followed by the day.
    EXPECT_EQ(armed.request.body, std::optional<QString>(QStringLiteral("bring the card ") + due));
    // A reminder that was armed as asked brings up no message.
    EXPECT_EQ(snackbarTitle(), QString());
}

TEST_F(TaskEditorSheetTest, AnEmptyTitleIsRefusedAndNothingTypedIsLost) {
    ASSERT_NE(open(), nullptr);
    // Spaces alone count as empty, so a check for zero length would not be enough.
    typeInto(titleField(), QStringLiteral("   "));
    typeInto(descriptionField(), QStringLiteral("keep me"));
    clickButton(QStringLiteral("Create"));
    EXPECT_EQ(snackbarTitle(), QStringLiteral("You can't save an empty task"));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(descriptionField()->toPlainText(), QStringLiteral("keep me"));
    // The description was typed into last, so the focus here shows that the refusal moved it back
    // to the field that needs filling.
    EXPECT_TRUE(titleField()->hasFocus());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tasks")), 0);
}

TEST_F(TaskEditorSheetTest, AFailedStoreIsShownNotPassedOffAsSaved) {
    ASSERT_NE(open(), nullptr);
    typeInto(titleField(), QStringLiteral("Lost?"));
    // The table is dropped only once the sheet is open, so opening works as usual and just the
    // store fails.
    exec(db(), QStringLiteral("DROP TABLE tasks"));
    clickButton(QStringLiteral("Create"));
    ASSERT_TRUE(waitUntil(
        [&] {
            // Settling inside the condition keeps events and scheduled work running between
            // checks, so the message can appear while the test waits.
            settle();
            return !snackbarTitle().isEmpty();
        },
        3000));
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Something went wrong"));
    // No reminder may be armed for a task that has no row.
    EXPECT_TRUE(notifications->pending.isEmpty());
}

TEST_F(TaskEditorSheetTest, AnUnreadablePictureIsNotAttached) {
    ASSERT_NE(open(), nullptr);
    typeInto(titleField(), QStringLiteral("Scan"));
    QDir().mkpath(folders.temporary());
    const QString notAPicture = folders.temporary() + QStringLiteral("/notes.png");
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is text, so the picture can be refused only by looking
    // at the data, not at the extension.
    file.write("plain text, not a picture");
    file.close();
    picker->answers = {notAPicture};
    clickButton(QStringLiteral("Gallery"));
    // The refusal shows up as a message, so the wait is on the snackbar; attachedImage would stay
    // empty either way.
    ASSERT_TRUE(waitUntil([&] { return !snackbarTitle().isEmpty(); }, 3000));
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Image not available"));
    EXPECT_FALSE(sheet()->values().attachedImage);
    // A refused picture leaves the rest of the form as it was.
    EXPECT_EQ(titleField()->text(), QStringLiteral("Scan"));
}

TEST_F(TaskEditorSheetTest, CategoryDefaultsWithAReminderInThePastStoreTheTaskAndSaySo) {
    const QString home = addCategory(QStringLiteral("Home"));
    // The defaults and the default category are stored before the sheet opens, because a new sheet
    // takes its starting values from them. Priority 1 comes back as favorite 1, and the rule has
    // no t= part, so it brings no time of its own.
    test::waitFor(scope->categoryDefaults().setFor(
        home, CategoryDefaultsModel{.categoryId = home,
                                    .defaultReminderMinutes = 0,
                                    .defaultPriority = 1,
                                    .notificationsOn = true,
                                    .defaultRepeatPattern = QStringLiteral("R1;f=D")}));
    test::waitFor(scope->defaultCategory().set(home));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(sheet()->values().selectedCategory, home);
    EXPECT_EQ(sheet()->values().favorite, 1);
    typeInto(titleField(), QStringLiteral("Dishes"));
    // With 0 default minutes, five seconds on the fake clock are enough to put the reminder behind
    // the present.
    time.advance(std::chrono::seconds(5));  // the default's moment has passed
    clickButton(QStringLiteral("Create"));
    ASSERT_TRUE(waitUntil([&] { return !snackbarTitle().isEmpty(); }, 3000));
    EXPECT_EQ(snackbarTitle(),
              QStringLiteral("That time has already passed, so no reminder was set."));
    // The reminder is left out, but the task is stored with its repeat rule and priority, so the
    // message does not mean that saving failed.
    EXPECT_EQ(row().value(QStringLiteral("repeatPatern")).toString(), QStringLiteral("R1;f=D"));
    EXPECT_EQ(row().value(QStringLiteral("favorite")).toLongLong(), 1);
}

TEST_F(TaskEditorSheetTest, HiddenSectionsLeaveTheSaveButton) {
    // Hides the optional sections before the sheet is built. Title and description are not in the
    // list, and Create must remain without them.
    for (SectionKey key : {SectionKey::taskAi, SectionKey::taskFavorite, SectionKey::taskRepeat,
                           SectionKey::taskDate, SectionKey::taskDatetime, SectionKey::taskGallery,
                           SectionKey::taskCategory})
        test::waitFor(scope->modalCustomization().setVisible(ModalEntity::task, key, false));
    ASSERT_NE(open(), nullptr);
    // find() passes over invisible widgets, so nullptr here covers a section that is hidden as
    // well as one that was not built.
    EXPECT_EQ(button(QStringLiteral("Repeat")), nullptr);
    EXPECT_EQ(button(QStringLiteral("Gallery")), nullptr);
    EXPECT_EQ(button(QStringLiteral("Create with AI")), nullptr);
    EXPECT_NE(button(QStringLiteral("Create")), nullptr);
    // A change while the sheet is open shows the section again.
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::task, SectionKey::taskRepeat, true));
    // Gives the open sheet the chance to react to the changed setting; it is not reopened.
    settle();
    EXPECT_NE(button(QStringLiteral("Repeat")), nullptr);
}

TEST_F(TaskEditorSheetTest, TheAiPromptWritesTitleAndDescriptionAndEnterDoesNotSaveThere) {
    // The gate reports a signed-in user, so the AI button leads straight to the prompt. The setter
    // returns the former gate, which is put back at the end because it outlives this test.
    const AiSignInGate previous =
        setAiSignInGate({.isSignedIn = [] { return true; }, .openSignIn = {}});
    // Must be set before the prompt is sent, since SheetAi answers with whatever it holds at that
    // moment.
    ai->task = AiTaskProposal{QStringLiteral("Plan the trip"), QStringLiteral("book the train")};
    ASSERT_NE(open(), nullptr);
    clickButton(QStringLiteral("Create with AI"));
    auto* prompt = sheet()->findChild<TasksBottomSheetAiText*>();
    ASSERT_TRUE(prompt && prompt->isVisible());
    typeInto(prompt->prompt(), QStringLiteral("trip to the lakes"));
    QTest::keyClick(prompt->prompt(), Qt::Key_Return);
    // The title field can be found again once the answer has arrived, so its return marks the end
    // of the request.
    ASSERT_TRUE(waitUntil([&] { return titleField() != nullptr; }, 3000));
    EXPECT_EQ(titleField()->text(), QStringLiteral("Plan the trip"));
    EXPECT_EQ(descriptionField()->toPlainText(), QStringLiteral("book the train"));
    // Return in the prompt sends the request only. The same key in the title field would save and
    // close the sheet.
    EXPECT_NE(sheet(), nullptr);
    setAiSignInGate(previous);
}

TEST_F(TaskEditorSheetTest, TheSheetClosesWithTheSavedTasksKeyOrNothing) {
    // The result is kept and awaited later. Waiting for it here would not end, because nobody
    // would press Create.
    auto waiting = TaskBottomsheet::showAndWait(base, {});
    settle();
    ASSERT_NE(sheet(), nullptr);
    typeInto(titleField(), QStringLiteral("Keyed"));
    clickButton(QStringLiteral("Create"));
    const std::optional<QVariant> key = test::waitFor(std::move(waiting));
    ASSERT_TRUE(key);
    // The key can come back before the notifier lists the task, so the list is polled before the
    // two are compared.
    ASSERT_TRUE(waitUntil(
        [&] {
            settle();
            return scope->tasks().state().size() == 1;
        },
        3000));
    EXPECT_EQ(key->toString(), scope->tasks().state().first().firestoreID);

    auto dismissed = TaskBottomsheet::showAndWait(base, {});
    settle();
    ASSERT_NE(sheet(), nullptr);
    nav->maybePop();
    // A sheet closed without saving gives std::nullopt, which the caller can tell apart from a
    // key.
    EXPECT_EQ(test::waitFor(std::move(dismissed)), std::nullopt);
}

TEST_F(TaskEditorSheetTest, TheCategoryPageSeamOpensANewTaskInItsCategory) {
    const QString key = addCategory(QStringLiteral("Garden"));
    TaskBottomsheet::showForCategory(base, key);
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->values().selectedCategory, key);
    EXPECT_FALSE(sheet()->values().editing);
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

// Draws the sheet in two looks and checks in both that the controls reached by Tab have names. The
// pictures are written to renderDir() and not compared with anything.
TEST_F(TaskEditorSheetTest, RendersOffscreen) {
    addCategory(QStringLiteral("Work"));
    // This task is not in the database; the sheet shows the model it is handed. Its rule has
    // neither i= nor t=, so the display has to cope without them.
    TaskModel task{.id = 1,
                   .title = QStringLiteral("Water the plants"),
                   .text = QStringLiteral("balcony first"),
                   .favorite = 1,
                   .tobedone = formatDayMonthYear(DateTime::now()),
                   .repeatPattern = QStringLiteral("R1;f=W;d=MO,TH")};
    ASSERT_NE(open(task), nullptr);
    // save() returns false if the file could not be written, so the picture is known to exist.
    EXPECT_TRUE(window->grab().save(renderDir() + QStringLiteral("/task_editor_sheet.png")));
    EXPECT_EQ(unnamedControlsIn(sheet()), QStringList());
    nav->maybePop();
    settle();

    // A new task with a picture, dark and at a large text size.
    publishDarkTheme(1.5);
    ASSERT_NE(open(), nullptr);
    picker->answers = {pictureFile(QStringLiteral("p.png"))};
    clickButton(QStringLiteral("Gallery"));
    ASSERT_TRUE(waitUntil(
        [&] {
            settle();
            return sheet()->values().attachedImage.has_value();
        },
        3000));
    // Taken only after the picture is attached, so that it appears in the drawing.
    EXPECT_TRUE(
        window->grab().save(renderDir() + QStringLiteral("/task_editor_sheet_dark_large.png")));
    EXPECT_EQ(unnamedControlsIn(sheet()), QStringList());
}

}  // namespace
}  // namespace brevola::test

#include "views/home_pages/home/home.h"

#include <QToolButton>

namespace brevola::test {
namespace {

// The home frame's new-task button reaches the real sheet through the installed opener.
TEST_F(TaskEditorSheetTest, TheHomeFramesNewTaskButtonOpensTheSheet) {
    // Stored before Home is built, since Home works on the scope that holds these preferences.
    test::waitFor(prefs->setfirstTimeOpenTheApp());
    auto* home = new Home(scope.get(), std::nullopt, true);
    nav->open(home, {.name = QStringLiteral("/home")});
    settle();
    click(home->newTaskButton());
    // Home is the top page at first, so sheet() stays nullptr until the button's opener has
    // brought the sheet over it.
    ASSERT_TRUE(waitUntil(
        [&] {
            settle();
            return sheet() != nullptr;
        },
        3000));
    EXPECT_FALSE(sheet()->values().editing);
    // Opened from here without a day, the new task is due today.
    EXPECT_EQ(sheet()->values().tobedone, formatDayMonthYear(DateTime::now()));
    typeInto(titleField(), QStringLiteral("From home"));
    // Enter on the number pad is a different key from Return, and it has to save as well.
    QTest::keyClick(titleField(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(waitUntil(
        [&] {
            settle();
            return scope->tasks().state().size() == 1;
        },
        3000));
    EXPECT_EQ(scope->tasks().state().first().title, QStringLiteral("From home"));
}

}  // namespace
}  // namespace brevola::test
