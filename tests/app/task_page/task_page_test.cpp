// The task page as a user works through it: editing and saving, leaving, formatting, steps,
// the days of a repeating task, the plan, the picture and the drawing, imports and exports.

#include "task_page_fixture.h"

#include "helpers/locale_formats.h"
#include "helpers/repeat_rule_describer.h"
#include "process_wide.h"
#include "services/database/task_stats_database.h"
#include "services/pdf/pdf_export_service.h"
#include "shell/app_lifecycle.h"
#include "shell/window_leaving.h"
#include "tests/host_linux/text_image.h"
#include "views/common/later_pages.h"
#include "views/common/view_icons.h"
#include "views/drawing_screen/canvas_side_bar.h"
#include "views/drawing_screen/drawing_canvas.h"
#include "views/drawing_screen/drawing_page.h"
#include "views/share_preview/share_preview_modal.h"
#include "views/task_list/completed_icon_circle.h"
#include "views/task_screen/full_screen_task/how_to_achieve_section.h"
#include "views/task_screen/full_screen_task/image_full_screen.h"
#include "views/task_screen/full_screen_task/progress_ring.h"
#include "views/task_screen/full_screen_task/repeat_calendar.h"
#include "views/task_screen/full_screen_task/task_picture_card.h"
#include "views/task_screen/full_screen_task/task_screen_app_bar.h"
#include "views/task_screen/full_screen_task/task_stats_box.h"
#include "views/task_screen/full_screen_task/task_steps_section.h"
#include "views/task_screen/full_screen_task/task_tool_bar.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/generic_dialog.h"

#include "brevola/engine/qt/queued_messenger.h"
#include "ocr_channel.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

class FullScreenTaskTest : public TaskPageTest {
protected:
    void SetUp() override {
        // The base comes first, as it creates the application's services; `TearDown` mirrors this
        // and leaves the base for last.
        TaskPageTest::SetUp();
        // Text recognition through the Linux host's own channel (Tesseract).
        channel = std::make_unique<host::OcrChannel>(&messenger);
        installs =
            std::make_unique<ProcessWideInstalls>(ProcessWide{.recognizerMessenger = &messenger});
    }
    void TearDown() override {
        // The installs let go of the recogniser before its channel disappears, and work still in
        // the pool gets up to 30 seconds to end before the folders and the database are taken
        // away.
        installs.reset();
        channel.reset();
        host::OcrChannel::recognitionPool().waitForDone(30000);
        TaskPageTest::TearDown();
    }
    // Answers the open dialog with the button of that label.
    void answer(const QString& label) {
        settle();
        GenericDialog* dialog = GenericDialog::openOver(window.get());
        ASSERT_NE(dialog, nullptr);
        const auto buttons = dialog->findChildren<QPushButton*>();
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->text() == label) {
                buttons[i]->click();
                settle();
                return;
            }
        }
        FAIL() << "no button " << label.toStdString();
    }
    // Waits in real time for work done elsewhere, such as the database or recognition. Due work is
    // run on each poll, because nothing else runs the fake scheduler. The fake clock stays put, so
    // a delay that has not passed is not waited out here.
    void waitSettled(const std::function<bool()>& done, int ms = 20000) {
        EXPECT_TRUE(test::waitUntil(
            [&] {
                time.scheduler().runDue();
                return done();
            },
            ms));
        settle();
    }
    // Entries go by position: 0 is text from a picture, 1 text from a PDF, 2 a picture and 3 a
    // drawing. Reordering the menu breaks the tests that use these numbers.
    QAction* importEntry(FullScreenTask* page, int i) {
        return page->toolBar()->importMenu()->actions()[i];
    }
    // Position 0 shares the web link, 1 the page as a picture and 2 the PDF.
    QAction* shareEntry(FullScreenTask* page, int i) {
        return page->toolBar()->shareMenu()->actions()[i];
    }

    // Must stay above the channel and the installs: members are destroyed from the bottom up, and
    // both of those use its address.
    engine::QueuedMessenger messenger;
    std::unique_ptr<host::OcrChannel> channel;
    std::unique_ptr<ProcessWideInstalls> installs;
};

TEST_F(FullScreenTaskTest, TheRoadThroughATask) {
    TaskModel t = task(QStringLiteral("Run"), QStringLiteral("Every morning"));
    // Ten days back, so that with today counted the daily task has 11 days. The statistics further
    // down rest on this number.
    t.date = DateTime::now().subtract(std::chrono::hours(24 * 10));
    t.repeatPattern = QStringLiteral("R1;f=D");
    t.repeatFrom = t.date;
    const qint64 id = addTask(t);

    // Opened as the rows open it.
    nav->open(makeFullScreenTask(t));
    settle();
    auto* page = qobject_cast<FullScreenTask*>(nav->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleField()->text(), QStringLiteral("Run"));

    // Edit and save.
    page->titleField()->setText(QStringLiteral("Run 5 km"));
    page->setDescriptionText(QStringLiteral("Every morning before work"));
    page->appBar()->saveButton()->click();
    // `stored` reloads the tasks at each poll, so the wait ends when the row itself has changed.
    waitSettled([&] { return stored(id).title == QStringLiteral("Run 5 km"); });
    EXPECT_EQ(stored(id).text, QStringLiteral("Every morning before work"));

    // Steps: add two, tick one, move the first below the second.
    QLineEdit* field = page->stepsSection()->newStepField();
    for (const char* text : {"Stretch", "Shoes"}) {
        field->setText(QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
        // Holds the second round back until the first step has a row. For the second step the
        // condition is already met, which is why the wait for exactly two rows follows the loop.
        waitSettled([&] { return page->stepsSection()->rows().size() >= 1; });
    }
    waitSettled([&] { return page->stepsSection()->rows().size() == 2; });
    EXPECT_TRUE(field->text().isEmpty());
    QTest::mouseClick(page->stepsSection()->rows()[0]->circle(), Qt::LeftButton);
    // A tick is reported 700 ms after the click, so the clock has to be moved before the step can
    // count as done.
    advance(700);
    waitSettled([&] { return page->taskSteps().at(0).isdone; });
    // Alt with the down arrow moves a step from the keyboard. The ticked "Stretch" goes below
    // "Shoes", and the chip must still count one of two.
    QTest::keyClick(page->stepsSection()->rows()[0]->field(), Qt::Key_Down, Qt::AltModifier);
    waitSettled([&] { return page->taskSteps().at(0).text == QStringLiteral("Shoes"); });
    EXPECT_TRUE(page->statsBox()->chipTexts().contains(QStringLiteral("Steps: 1/2")));

    // Tick today and yesterday of the daily task: streaks follow.
    ASSERT_TRUE(page->statsBox()->showsRepeatBlock());
    RepeatCalendar* calendar = page->statsBox()->calendar();
    const DateTime now = DateTime::now();
    QTest::mouseClick(calendar->cell(now.day()), Qt::LeftButton);
    waitSettled([&] { return page->stats().size() == 1; });
    EXPECT_TRUE(page->statsBox()->chipTexts().contains(QStringLiteral("Completed")));
    const DateTime yesterday = now.subtract(std::chrono::hours(24));
    // On the first of a month yesterday lies in the month before, and the calendar has to turn
    // back one page for its cell to exist.
    if (yesterday.month() != now.month())
        calendar->shift(-1);
    QTest::mouseClick(calendar->cell(yesterday.day()), Qt::LeftButton);
    waitSettled([&] { return page->stats().size() == 2; });
    // The 11 counts both ends, from ten days ago to today. Two neighbouring days done make the
    // current and the best streak 2, and the ring shows 2 / 11 = 18.18 %, cut to 18%.
    EXPECT_EQ(page->statsBox()->miniStats(), (QStringList{QStringLiteral("Completed: 2 / 11"),
                                                          QStringLiteral("Current streak: 2 days"),
                                                          QStringLiteral("Best streak: 2 days")}));
    EXPECT_EQ(page->statsBox()->ring()->centreText(), QStringLiteral("18%"));
    // Today's state lives in memory and in the per-day row; the task's own row keeps "false".
    EXPECT_EQ(query(db(), QStringLiteral("SELECT isdone FROM tasks WHERE id = ?"), {id})
                  .first()
                  .at(0)
                  .toString(),
              QStringLiteral("false"));

    // Draw and attach a drawing.
    importEntry(page, 3)->trigger();
    settle();
    auto* drawing = qobject_cast<DrawingPage*>(nav->topPage());
    ASSERT_NE(drawing, nullptr);
    QTest::mouseClick(drawing->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    render(drawing, QStringLiteral("task_drawing"));
    drawing->sideBar()->saveButton()->click();
    // The card shows the drawing once it is read back, which can come after the row is stored.
    waitSettled([&] {
        return stored(id).imagePath == t.firestoreID + QStringLiteral("_drawing.png") &&
               !page->pictureCard()->isHidden();
    });
    EXPECT_TRUE(ImageStorage::file(t.firestoreID + QStringLiteral("_drawing.png")).has_value());
    EXPECT_FALSE(page->pictureCard()->isHidden());
    EXPECT_EQ(nav->topPage(), page);

    // Text from a picture (Tesseract) and from a PDF.
    const QString scan = writeTextImage(folders.temporary(), QStringLiteral("scan.png"),
                                        {QStringLiteral("HELLO WORLD")});
    images->answers = {scan};
    importEntry(page, 0)->trigger();
    // Recognition really runs here, so it gets 60 seconds where other waits get 20.
    waitSettled([&] { return page->descriptionText().contains(QStringLiteral("HELLO")); }, 60000);
    const QString pdf = QDir(folders.temporary()).filePath(QStringLiteral("notes.pdf"));
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PdfExportService::buildDocument(
            std::nullopt, QStringLiteral("Quarterly numbers"), QStringLiteral("Report")));
    }
    files->answers = {{pdf}};
    importEntry(page, 1)->trigger();
    waitSettled(
        [&] { return page->descriptionText().contains(QStringLiteral("Quarterly numbers")); });

    // Export as PDF: the share sheet gets the file with the steps.
    shareEntry(page, 2)->trigger();
    waitSettled([&] { return !share->shares.isEmpty(); });
    ASSERT_EQ(share->shares.last().paths.size(), 1);
    // The file takes its name from the edited title, not from the one the task was created with.
    EXPECT_TRUE(share->shares.last().paths.first().endsWith(QStringLiteral("Run 5 km.pdf")));
    EXPECT_TRUE(QFile::exists(share->shares.last().paths.first()));

    advance(1500);  // the ring has grown
    render(page, QStringLiteral("task_page"));
    // Save: the imported texts are stored too.
    page->appBar()->saveButton()->click();
    waitSettled([&] { return stored(id).text.contains(QStringLiteral("Quarterly numbers")); });
    EXPECT_TRUE(stored(id).text.contains(QStringLiteral("HELLO")));
    // The imports were appended: the edited text is still in front, followed by the separating
    // blank.
    EXPECT_TRUE(stored(id).text.startsWith(QStringLiteral("Every morning before work ")));
}

TEST_F(FullScreenTaskTest, LeavingAsksOnlyAboutEditedTexts) {
    TaskModel t = task(QStringLiteral("Call mum"), QStringLiteral("Sunday"));
    const qint64 id = addTask(t);
    FullScreenTask* page = open(t);
    // Formatting goes straight to the row, so the page has no unsaved text afterwards and Escape
    // can leave without a dialog.
    page->bold();  // written at once: no question
    settle();
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    EXPECT_EQ(GenericDialog::openOver(window.get()), nullptr);
    // One page left, the empty one at the bottom of the stack.
    EXPECT_EQ(nav->count(), 1);
    EXPECT_EQ(stored(id).boldIndex, 1);

    // Reloaded because the local task still has the old formatting, and the next page is built
    // from it.
    t = stored(id);
    page = open(t);
    page->setDescriptionText(QStringLiteral("Monday"));
    page->appBar()->backButton()->click();
    // In this dialog Cancel drops the edit and leaves the page all the same; it does not return to
    // editing.
    answer(QStringLiteral("Cancel"));
    EXPECT_EQ(nav->count(), 1);
    EXPECT_EQ(stored(id).text, QStringLiteral("Sunday"));

    page = open(t);
    page->setDescriptionText(QStringLiteral("Monday"));
    page->appBar()->backButton()->click();
    answer(QStringLiteral("Save"));
    // The page can be gone before the row is written, so the stored text is waited for.
    waitSettled([&] { return stored(id).text == QStringLiteral("Monday"); });
    EXPECT_EQ(nav->count(), 1);
}

TEST_F(FullScreenTaskTest, EveryTickOfAStepCircleIsStored) {
    TaskModel t = task(QStringLiteral("Pack"));
    addTask(t);
    for (const char* text : {"Socks", "Shirts", "Shoes"}) addStep(t, QString::fromUtf8(text));
    FullScreenTask* page = open(t);
    ASSERT_EQ(page->stepsSection()->rows().size(), 3);
    // Reads the steps from the database. The names are sorted, as the test is about which steps
    // are done and not about their order.
    const auto storedDone = [&] {
        test::waitFor(scope->steps().loadSteps());
        QStringList done;
        for (const TaskStepModel& step : scope->steps().state())
            if (step.isdone)
                done << step.text;
        done.sort();
        return done;
    };
    // Two steps ticked within the report's delay: both are stored.
    QTest::mouseClick(page->stepsSection()->rows()[0]->circle(), Qt::LeftButton);
    // The first tick falls at 0 ms and the second at 300, so their reports are due at 700 and
    // 1000.
    advance(300);
    QTest::mouseClick(page->stepsSection()->rows()[1]->circle(), Qt::LeftButton);
    // Now at 750 ms: the first has been reported, the second not yet. The refresh caused by the
    // first must not wipe the tick already shown on the second row.
    advance(450);
    EXPECT_TRUE(page->stepsSection()->rows()[1]->circle()->shownDone());
    // 1050 ms, past the second report as well.
    advance(300);
    waitSettled([&] { return storedDone().size() == 2; });
    EXPECT_EQ(storedDone(), (QStringList{"Shirts", "Socks"}));

    // A second tap within the delay takes the first back, also through the accessibility
    // toggle action.
    CompletedIconCircle* third = page->stepsSection()->rows()[2]->circle();
    QTest::mouseClick(third, Qt::LeftButton);
    advance(200);
    // The accessible state follows what the circle shows at once, not what is stored: checked is
    // already true although the report is still 500 ms away.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(third);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().checkable);
    EXPECT_TRUE(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(third->shownDone());
    // 1000 ms after the first tap, well past the 700. Had the second tap failed to cancel the
    // report, "Shoes" would be stored by now.
    advance(800);
    settle();
    EXPECT_EQ(storedDone(), (QStringList{"Shirts", "Socks"}));
    EXPECT_FALSE(page->stepsSection()->rows()[2]->circle()->shownDone());
}

TEST_F(FullScreenTaskTest, ClosingTheWindowAsksAsBackDoes) {
    TaskModel t = task(QStringLiteral("Call mum"), QStringLiteral("Sunday"));
    const qint64 id = addTask(t);
    FullScreenTask* page = open(t);
    page->setDescriptionText(QStringLiteral("Monday"));
    AppLifecycle lifecycle;
    lifecycle.watch(window.get());
    // What the window does on closing is decided by the same questions the pages ask when left
    // with the back button.
    lifecycle.setLeaving([this] { return leavePagesWithWindow(nav); });
    // The close is held back at first because of the edited description. After the answer the
    // window must close by itself, with no second call.
    window->close();
    settle();
    EXPECT_TRUE(window->isVisible()) << "the window waits for the answer";
    answer(QStringLiteral("Save"));
    waitSettled([&] { return stored(id).text == QStringLiteral("Monday"); });
    waitSettled([&] { return !window->isVisible(); });
}

TEST_F(FullScreenTaskTest, FormattingWritesTheStoredTextsAndTheSizeRing) {
    TaskModel t = task(QStringLiteral("Plan"), QStringLiteral("Draft"));
    // Index 1 means centred. The button shows what a click would change to, hence the glyph for
    // left.
    t.alignIndex = 1;
    const qint64 id = addTask(t);
    // Set before the page opens, so that the page starts at 24. From there the next click on the
    // size button goes round to 14.
    test::waitFor(prefs->setTaskTextSize(24));
    FullScreenTask* page = open(t);
    EXPECT_TRUE(page->centred());
    EXPECT_EQ(page->toolBar()->alignButton()->text(), glyph(u"format_align_left"));
    // Left unsaved on purpose: the formatting below writes the row, and this title must not slip
    // in with it.
    page->titleField()->setText(QStringLiteral("Plan the trip"));
    page->toolBar()->boldButton()->click();
    page->toolBar()->alignButton()->click();
    waitSettled([&] { return stored(id).boldIndex == 1 && stored(id).alignIndex == 0; });
    EXPECT_EQ(stored(id).title, QStringLiteral("Plan"));  // the stored title, not the edit
    page->appBar()->saveButton()->click();
    waitSettled([&] { return stored(id).title == QStringLiteral("Plan the trip"); });
    // Saving the texts afterwards must not put the old formatting back.
    EXPECT_EQ(stored(id).boldIndex, 1);
    page->toolBar()->sizeButton()->click();
    EXPECT_EQ(page->textSize(), 14);
    settle();
    // The page changes at once, while the preference is checked after settling, when it has been
    // written.
    EXPECT_EQ(prefs->taskTextSize(), 14);
}

TEST_F(FullScreenTaskTest, PlanBecomesStepsAndChipsSumTheTaskUp) {
    TaskModel t = task(QStringLiteral("Bake"));
    // 30 hours contain one whole day, which gives "1 day ago" in the second chip.
    t.date = DateTime::now().subtract(std::chrono::hours(30));
    // Four lines, of which two become steps: the blank one is dropped in parsing, and "12." is a
    // marker with no text behind it. Markers do not end up in the steps' texts.
    t.howToAchieve = QStringLiteral("1. Buy flour\n\n\u2022 Heat the oven\n12.");
    // A pattern that cannot be read is treated as no repetition, so the page opens without the
    // repeat block.
    t.repeatPattern = QStringLiteral("nonsense");
    addTask(t);
    FullScreenTask* page = open(t);
    EXPECT_TRUE(page->howToSection()->showsFilledCard());
    EXPECT_FALSE(page->statsBox()->showsRepeatBlock());
    const QStringList chips = page->statsBox()->chipTexts();
    ASSERT_GE(chips.size(), 2);
    EXPECT_TRUE(chips[0].startsWith(QStringLiteral("Created ")));
    EXPECT_EQ(chips[1], QStringLiteral("1 day ago"));
    page->howToSection()->addAsStepsButton()->click();
    answer(QStringLiteral("Add"));
    waitSettled([&] { return page->taskSteps().size() == 2; });
    EXPECT_EQ(page->taskSteps()[0].text, QStringLiteral("Buy flour"));
    EXPECT_EQ(page->taskSteps()[1].text, QStringLiteral("Heat the oven"));
    page->howToSection()->deleteButton()->click();
    answer(QStringLiteral("Delete"));
    waitSettled([&] { return !page->howToSection()->showsFilledCard(); });
}

TEST_F(FullScreenTaskTest, SearchAndCallFollowTheSelection) {
    TaskModel t = task(QStringLiteral("Ring 030 1234 5678"), QStringLiteral("details"));
    addTask(t);
    FullScreenTask* page = open(t);
    // With nothing selected the search opens nothing, which the empty list of launches shows.
    page->appBar()->searchButton()->click();
    settle();
    EXPECT_TRUE(urls->launches.isEmpty());
    page->titleField()->setSelection(5, 13);  // "030 1234": too short
    EXPECT_TRUE(page->appBar()->callButton()->isHidden());
    // The arguments are a start and a length, and a length past the end of the text stops there.
    page->titleField()->setSelection(5, 13 + 5);  // "030 1234 5678"
    EXPECT_EQ(page->selectedText(), QStringLiteral("030 1234 5678"));
    EXPECT_TRUE(page->appBar()->callButton()->isHidden());  // 13 characters
    // Starting one place later leaves out the 0 and gives 12 characters, spaces included, which is
    // still accepted as a number.
    page->titleField()->setSelection(6, 12);                // "30 1234 5678"
    EXPECT_FALSE(page->appBar()->callButton()->isHidden());
    page->appBar()->callButton()->click();
    page->appBar()->searchButton()->click();
    settle();
    ASSERT_EQ(urls->launches.size(), 2);
    // The spaces between the groups are taken out for the call, while the search keeps the
    // selection as it stands.
    EXPECT_EQ(urls->launches[0].first.toString(), QStringLiteral("tel:3012345678"));
    EXPECT_EQ(urls->launches[1].first.query(QUrl::FullyDecoded), QStringLiteral("q=30 1234 5678"));
    // The length counts spaces too: 10 and 12 characters pass, 9 and 13 do not. So "030 1234 5678"
    // fails with its 11 digits because it is 13 characters long, and a single letter rules a text
    // out.
    const std::pair<const char*, bool> cases[] = {{"0301234567", true},     {"030 123 4567", true},
                                                  {"030 1234 5678", false}, {"030123456", false},
                                                  {"0301234567890", false}, {"030123456a", false}};
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(TaskScreenAppBar::phoneNumberOf(QString::fromUtf8(text)).has_value(), shown)
            << text;

    // The selection is searched whole, whatever characters it holds.
    for (const char* words :
         {"salt & pepper", "C# tips", "x&tbm=isch", "50% off+more", "日本 /?"}) {
        const QString text = QString::fromUtf8(words);
        page->titleField()->setText(text);
        page->titleField()->selectAll();
        page->appBar()->searchButton()->click();
        settle();
        const QUrl url = urls->launches.last().first;
        EXPECT_EQ(url.host(), QStringLiteral("www.google.com")) << words;
        // An unescaped # would cut the query short and turn the rest into a fragment.
        EXPECT_TRUE(url.fragment().isEmpty()) << words;
        const QUrlQuery query(url);
        // An unescaped & would start a new parameter, so "x&tbm=isch" would be counted as two.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1) << words;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), text) << words;
    }
}

TEST_F(FullScreenTaskTest, RepeatCalendarLimitsWhatCanBeTicked) {
    TaskModel t = task(QStringLiteral("Water plants"));
    const DateTime now = DateTime::now();
    // The task starts on the first of this month, so days before today exist in the shown page and
    // there is no earlier month to turn to.
    t.date = DateTime(now.year(), now.month(), 1);
    t.repeatPattern = QStringLiteral("R1;f=D");
    t.repeatFrom = t.date;
    FullScreenTask* page = nullptr;
    {
        // A copy that never goes through `addTask`. A tick is stored against a row id, so without
        // one no day may be tapped.
        TaskModel unsaved = t;  // no row id yet: nothing can be ticked
        page = open(unsaved);
        for (RepeatDayCell* cell : page->statsBox()->calendar()->cells())
            EXPECT_FALSE(cell->tappable());
    }
    addTask(t);
    page = open(t);
    RepeatCalendar* calendar = page->statsBox()->calendar();
    EXPECT_FALSE(calendar->canGoBack());
    // Blank cells fill up the grid to whole weeks.
    EXPECT_EQ(calendar->cellCount() % 7, 0);
    // The number of blanks is the weekday of the first less one: a month beginning on weekday 3
    // has two.
    EXPECT_EQ(calendar->leadingBlanks(), DateTime(now.year(), now.month(), 1).weekday() - 1);
    // Past days and today can be ticked, later days cannot. The comparison by day number holds
    // because the calendar shows the current month.
    for (RepeatDayCell* cell : calendar->cells())
        EXPECT_EQ(cell->tappable(), cell->day().day() <= now.day()) << cell->day().day();
    settle();
    render(page, QStringLiteral("task_page_repeat"));
    // In the next month each day is still to come.
    calendar->shift(1);
    for (RepeatDayCell* cell : calendar->cells()) EXPECT_FALSE(cell->tappable());
}

TEST_F(FullScreenTaskTest, ARepeatDayTickedFromItsActionKeepsItsCellAndTheFocus) {
    TaskModel t = task(QStringLiteral("Stretch"));
    const DateTime now = DateTime::now();
    t.date = DateTime(now.year(), now.month(), 1);
    t.repeatPattern = QStringLiteral("R1;f=D");
    t.repeatFrom = t.date;
    addTask(t);
    FullScreenTask* page = open(t);
    RepeatCalendar* calendar = page->statsBox()->calendar();
    // A QPointer turns null when its widget is deleted, so the test can tell a cell that was kept
    // from one that was built anew.
    QPointer<RepeatDayCell> today = calendar->cell(now.day());
    ASSERT_NE(today, nullptr);
    const QString date =
        formatWithSkeleton(today->day(), QStringLiteral("yMMMMEEEEd"), languagePreference());
    EXPECT_EQ(today->accessibleName(), date + QStringLiteral(", Planned"));
    // On the first of the month there is no earlier day that could have been missed.
    if (now.day() > 1) {
        EXPECT_EQ(calendar->cell(1)->accessibleName(),
                  formatWithSkeleton(calendar->cell(1)->day(), QStringLiteral("yMMMMEEEEd"),
                                     languagePreference()) +
                      QStringLiteral(", Missed"));
    }
    // A widget has the focus only while its window is active, so without this the focus checks
    // would fail for a reason that is not the calendar's.
    QApplication::setActiveWindow(window.get());
    today->setFocus();
    ASSERT_TRUE(today->hasFocus());

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(today.data());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    // Goes through the accessible press action, the way a screen reader would, without mouse or
    // key events.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    waitSettled([&] { return page->stats().size() == 1; });
    // The new row can be in the page's statistics while the calendar is still busy, so the cell is
    // inspected once both have finished.
    waitSettled([&] { return !calendar->busy(); });
    ASSERT_TRUE(today) << "the ticked cell stays";
    // The cell must be updated in place. If the month were rebuilt, the focus would be lost and
    // the user would have to find the day again.
    EXPECT_EQ(calendar->cell(now.day()), today.data());
    EXPECT_TRUE(today->hasFocus());
    EXPECT_EQ(today->accessibleName(), date + QStringLiteral(", Completed"));

    // Space on the focused day takes the tick back.
    QTest::keyClick(today.data(), Qt::Key_Space);
    waitSettled([&] {
        return !calendar->busy() && today->accessibleName() == date + QStringLiteral(", Planned");
    });
    EXPECT_TRUE(today->hasFocus());
}

TEST_F(FullScreenTaskTest, PictureIsPickedShownSharedAndRemoved) {
    TaskModel t = task(QStringLiteral("Paint"), QStringLiteral("walls"));
    // Names a picture that is not in the image folder: the card stays hidden, but the stored name
    // is left alone.
    t.imagePath = QStringLiteral("task_1700000000000.png");
    const qint64 id = addTask(t);
    FullScreenTask* page = open(t);
    EXPECT_TRUE(page->pictureCard()->isHidden());
    images->answers = {std::nullopt};  // cancelled: nothing changes
    importEntry(page, 2)->trigger();
    settle();
    EXPECT_EQ(stored(id).imagePath, QStringLiteral("task_1700000000000.png"));
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    const QString file = QDir(folders.temporary()).filePath(QStringLiteral("photo.png"));
    QDir().mkpath(folders.temporary());
    ASSERT_TRUE(photo.save(file));
    images->answers = {file};
    importEntry(page, 2)->trigger();
    // Two things are awaited because the row can be written before the picture has been read back
    // for the card.
    waitSettled([&] {
        return stored(id).imagePath == t.firestoreID + QStringLiteral("image.png") &&
               !page->pictureCard()->isHidden();
    });
    EXPECT_FALSE(page->pictureCard()->isHidden());
    EXPECT_EQ(page->shownPicture().size(), QSize(300, 200));
    QTest::mouseClick(page->pictureCard(), Qt::LeftButton);
    settle();
    ASSERT_NE(qobject_cast<ImageFullScreen*>(nav->topPage()), nullptr);
    nav->pop();
    settle();

    shareEntry(page, 0)->trigger();  // the web link
    waitSettled([&] { return share->shares.size() == 1; });
    EXPECT_TRUE(share->shares[0].text.contains(QStringLiteral("/share/task")));
    EXPECT_TRUE(share->shares[0].text.contains(QStringLiteral("walls")));
    shareEntry(page, 1)->trigger();  // the page as a picture, through the share preview
    // Two moves of the clock, each with its own settling, so that work scheduled during the first
    // can come due in the second.
    advance(100);
    advance(300);
    auto* preview = qobject_cast<SharePreviewPage*>(nav->topPage());
    ASSERT_NE(preview, nullptr);
    preview->shareButton()->click();
    waitSettled([&] { return share->shares.size() == 2; });
    EXPECT_EQ(nav->topPage(), page) << "the preview closes as it shares";
    ASSERT_EQ(share->shares[1].paths.size(), 1);
    EXPECT_TRUE(share->shares[1].paths[0].endsWith(QStringLiteral("story_share.png")));
    // Loads the shared file again, since a path alone would not prove that a readable picture was
    // written.
    EXPECT_FALSE(QImage(share->shares[1].paths[0]).isNull());

    page->pictureCard()->closeButton()->click();
    answer(QStringLiteral("Yes"));
    // An empty and a null QString compare equal, so this holds for either form of "no picture".
    waitSettled([&] { return stored(id).imagePath == QString(); });
    EXPECT_TRUE(page->pictureCard()->isHidden());
    // Removing the picture deletes its file too, not just the name in the row.
    EXPECT_FALSE(ImageStorage::file(t.firestoreID + QStringLiteral("image.png")).has_value());
}

TEST_F(FullScreenTaskTest, ReminderBellSetsAndRemovesTheReminder) {
    TaskModel t = task(QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
    addTask(t);
    FullScreenTask* page = open(t);
    EXPECT_EQ(page->toolBar()->bellButton()->text(), glyph(u"notifications_none"));
    page->toolBar()->bellButton()->click();
    settle();
    auto* sheet = ModalOverlay::openOver<DateTimeWheelSheet>(window.get());
    ASSERT_NE(sheet, nullptr);
    // Saves with the moment the wheels open at; the test does not turn them.
    sheet->saveButton()->click();
    waitSettled([&] { return page->reminderId().has_value(); });
    // The id is computed from the task's `firestoreID`, so the same task leads to the same
    // reminder, also from a page opened later.
    EXPECT_EQ(*page->reminderId(), NotificationsService::reminderIdFor(t.firestoreID));
    ASSERT_EQ(notifications->pending.size(), 1);
    EXPECT_EQ(notifications->pending[0].request.title, QStringLiteral("Dentist"));
    EXPECT_EQ(page->toolBar()->bellButton()->text(), glyph(u"notifications_active"));
    EXPECT_TRUE(page->statsBox()->chipTexts().contains(QStringLiteral("Reminder set")));

    // A page opened while the reminder waits shows it; one whose reminder fired forgets it.
    FullScreenTask* again = open(t);
    EXPECT_TRUE(again->reminderId().has_value());
    nav->pop();
    settle();
    // The bell's meaning depends on the reminder: with none it opens the sheet, with one it asks
    // whether to delete it.
    page->toolBar()->bellButton()->click();
    answer(QStringLiteral("Delete"));
    waitSettled([&] { return !page->reminderId().has_value(); });
    EXPECT_TRUE(notifications->pending.isEmpty());
    // Both traces must go, the pending notification and the remembered id, or the next page would
    // show a bell that never rings.
    EXPECT_FALSE(NotificationsService::instance().storedReminderId(t.firestoreID).has_value());
}

TEST_F(FullScreenTaskTest, ALongPressDragsAStepBelowTheOthers) {
    TaskModel t = task(QStringLiteral("Move"));
    addTask(t);
    for (const char* text : {"first", "second", "third"}) addStep(t, QString::fromUtf8(text));
    FullScreenTask* page = open(t);
    TaskStepsSection* section = page->stepsSection();
    ASSERT_EQ(section->rows().size(), 3);
    StepRow* first = section->rows()[0];
    QTest::mousePress(first->field(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // One millisecond short of the long press. The next advance completes the 500 ms and starts
    // the drag.
    advance(499);
    EXPECT_FALSE(section->dragging());
    advance(1);
    ASSERT_TRUE(section->dragging());
    // Four pixels below the last row, in the section's coordinates. Three rows have the gaps 0 to
    // 3, and 3 is the one after the last.
    const QPoint below(10, section->rows()[2]->geometry().bottom() + 4);
    QMouseEvent move(QEvent::MouseMove, below, section->mapToGlobal(below), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // From the start of the drag on, moves and the release go to the section and not to the field
    // that was pressed.
    QApplication::sendEvent(section, &move);
    EXPECT_EQ(section->dropGap(), 3);
    render(page, QStringLiteral("task_page_step_drag"));
    QMouseEvent release(QEvent::MouseButtonRelease, below, section->mapToGlobal(below),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(section, &release);
    // Waits for the page's own list to change its first entry, after which the full order can be
    // compared.
    waitSettled([&] { return page->taskSteps().at(0).text == QStringLiteral("second"); });
    QStringList order;
    for (const TaskStepModel& step : page->taskSteps()) order << step.text;
    EXPECT_EQ(order, (QStringList{QStringLiteral("second"), QStringLiteral("third"),
                                  QStringLiteral("first")}));
    // Orders are renumbered from 0, so the step moved to the third place gets 2.
    EXPECT_EQ(page->taskSteps().at(2).stepsOrder, 2);
}

// Showing the bar schedules a hide three seconds later, and hiding or showing it again does not
// cancel one already waiting. The steps below go by the fake clock: hides are due at 3 s, 5.5 s
// and 6 s.
TEST_F(FullScreenTaskTest, ViewerBarHidesThreeSecondsAfterEachAppearance) {
    QImage picture(80, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    auto* viewer = new ImageFullScreen(picture);
    nav->open(viewer);
    settle();
    EXPECT_TRUE(viewer->controlsShown());
    advance(1000);
    QTest::mouseClick(viewer, Qt::LeftButton);  // hide
    EXPECT_FALSE(viewer->controlsShown());
    advance(1500);
    QTest::mouseClick(viewer, Qt::LeftButton);  // show at 2.5 s
    EXPECT_TRUE(viewer->controlsShown());
    advance(500);  // 3 s: the hide of the opening still fires
    EXPECT_FALSE(viewer->controlsShown());
    QTest::mouseClick(viewer, Qt::LeftButton);  // show at 3 s, hide due at 6 s
    advance(2500);  // 5.5 s: the hide scheduled at 2.5 s finds it shown again and hides it
    EXPECT_FALSE(viewer->controlsShown());
    render(viewer, QStringLiteral("image_viewer"));
    QTest::keyClick(viewer, Qt::Key_Plus);
    EXPECT_GT(viewer->zoom(), 1.0);
    // More steps than the range needs, so the zoom must stop exactly at its maximum.
    for (int i = 0; i < 20; ++i) QTest::keyClick(viewer, Qt::Key_Plus);
    EXPECT_EQ(viewer->zoom(), ImageFullScreen::kMaxZoom);
    viewer->backButton()->click();
    settle();
    // Compares the address alone, since the popped viewer may already be deleted.
    EXPECT_NE(nav->topPage(), viewer);
    // A null picture still gives a page that can be opened and painted.
    auto* missing = new ImageFullScreen(QImage());
    nav->open(missing);
    settle();
    render(missing, QStringLiteral("image_viewer_missing"));
}

}  // namespace
}  // namespace brevola::test
