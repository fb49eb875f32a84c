/*
 * Checks the reminder and date buttons together with the wheel sheet and the calendar dialog they
 * open. A test presses a button from the keyboard, looks up the overlay over the shared window,
 * works its controls and reads the outcome from a list that the callback fills. Cancelling a
 * reminder reports an empty value, whereas clicking outside the sheet, or pressing Escape in the
 * calendar, reports nothing. The start value of a reminder is tested on its own with a fixed time.
 */
#include "control_test_support.h"
#include "widgets/bottom_sheet_datepicker.h"
#include "widgets/bottom_sheet_datetime_picker.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/date_time_wheel.h"
#include "widgets/wheel_column.h"

#include "support/fake_clock_fixture.h"
#include "support/wait_until.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;

namespace {

TEST(ReminderStart, DueDayAfterTodayGivesNineElseAnHourFromNow) {
    // Close to midnight and with odd seconds on purpose: an hour later is 00:30 on the next day,
    // with the seconds and milliseconds dropped.
    const QDateTime now(QDate(2024, 5, 10), QTime(23, 30, 45, 500));
    struct Case {
        const char* name;
        std::optional<QDate> due;
        QDateTime start;
    };
    // Only a due day after today gives nine o'clock; today, a past day and no day at all share the
    // same result.
    const Case cases[] = {
        {"tomorrow", QDate(2024, 5, 11), QDateTime(QDate(2024, 5, 11), QTime(9, 0))},
        {"today", QDate(2024, 5, 10), QDateTime(QDate(2024, 5, 11), QTime(0, 30))},
        {"a past day", QDate(2024, 1, 1), QDateTime(QDate(2024, 5, 11), QTime(0, 30))},
        {"no due day", std::nullopt, QDateTime(QDate(2024, 5, 11), QTime(0, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BottomSheetDatetimePicker::startValue(c.due, now), c.start);
    }
}

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        publishTheme(lightTheme());
        window = std::make_unique<QWidget>();
        window->resize(420, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The buttons and overlays were created over this window and go with it, while the services
    // still exist.
    void TearDown() override { window.reset(); }

    ScopedControlServices services;
    std::unique_ptr<QWidget> window;
};

TEST_F(PickerTest, ReminderSaveCancelAndOutside) {
    // An empty optional in the list means the callback ran with no value; no new entry means it
    // did not run at all.
    QList<std::optional<QDateTime>> picked;
    // A due day this far ahead keeps the start at 09:00 whatever the real date of the test run is.
    auto* button = new BottomSheetDatetimePicker(
        Themes::fontColor, [&](std::optional<QDateTime> v) { picked << v; }, QDate(2099, 3, 4),
        window.get());
    button->show();
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Reminder"));

    // Opening is not immediate, so this waits; the condition itself stores the sheet it finds. On
    // a timeout the result stays null, which the callers can assert on.
    auto openSheet = [&]() -> DateTimeWheelSheet* {
        QTest::keyClick(button, Qt::Key_Space);
        DateTimeWheelSheet* sheet = nullptr;
        waitUntil(
            [&] { return (sheet = ModalOverlay::openOver<DateTimeWheelSheet>(window.get())); });
        return sheet;
    };

    DateTimeWheelSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(services.notificationPermissionRequests, 1);
    EXPECT_EQ(sheet->wheel()->value(), QDateTime(QDate(2099, 3, 4), QTime(9, 0)));
    // A 700 pixel high window gives 700 / 3.5 = 200 for the wheel, then come the button's own
    // height and 8 more.
    EXPECT_EQ(sheet->card()->height(),
              static_cast<int>(700 / 3.5) + sheet->saveButton()->sizeHint().height() + 8);
    QTest::keyClick(sheet->saveButton(), Qt::Key_Space);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0], QDateTime(QDate(2099, 3, 4), QTime(9, 0)));

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Turning the wheel from the keyboard: one day on, one minute on.
    sheet->wheel()->dayColumn()->setFocus();
    QTest::keyClick(sheet->wheel()->dayColumn(), Qt::Key_Up);
    QTest::keyClick(sheet->wheel()->minuteColumn(), Qt::Key_Up);
    sheet->saveButton()->click();
    ASSERT_EQ(picked.size(), 2);
    // Key_Up adds one in the column that receives it: 4 March 09:00 becomes 5 March 09:01.
    EXPECT_EQ(picked[1], QDateTime(QDate(2099, 3, 5), QTime(9, 1)));

    sheet = openSheet();
    sheet->cancelButton()->click();
    ASSERT_EQ(picked.size(), 3);
    EXPECT_EQ(picked[2], std::nullopt);

    sheet = openSheet();
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));  // on the scrim
    QCoreApplication::processEvents();
    // Still three entries: unlike the Cancel button, a click outside does not call back.
    EXPECT_EQ(picked.size(), 3);
    EXPECT_EQ(ModalOverlay::openOver<DateTimeWheelSheet>(window.get()), nullptr);
}

TEST_F(PickerTest, TwelveHourWheelKeepsTheInstant) {
    DateTimeWheel wheel(QDateTime(QDate(2024, 2, 29), QTime(0, 5)), false);
    ASSERT_NE(wheel.periodColumn(), nullptr);
    // Five past midnight is shown as 12:05 in the first half of the day, so the hour column holds
    // 12 and not 0.
    EXPECT_EQ(wheel.hourColumn()->value(), 12);
    EXPECT_EQ(wheel.value(), QDateTime(QDate(2024, 2, 29), QTime(0, 5)));
    // Period 1 is the second half of the day. The hour column keeps its 12, which now means noon,
    // and the value moves from 00:05 to 12:05.
    wheel.periodColumn()->setValue(1);
    EXPECT_EQ(wheel.value(), QDateTime(QDate(2024, 2, 29), QTime(12, 5)));
    // Minutes wrap around the hour.
    wheel.minuteColumn()->setValue(0);
    wheel.minuteColumn()->stepBy(-1);
    EXPECT_EQ(wheel.minuteColumn()->value(), 59);
}

TEST_F(PickerTest, DateButtonRangeConfirmAndCancel) {
    QList<QDate> picked;
    struct Case {
        std::optional<QDate> first;
        QDate expectedFirst;
    };
    // Without a first day the range starts on 1 January 2022; with one it starts on that day.
    for (const Case& c :
         {Case{std::nullopt, QDate(2022, 1, 1)}, Case{QDate(2024, 6, 1), QDate(2024, 6, 1)}}) {
        auto* button = new BottomSheetDatepicker({.colour = Themes::fontColor,
                                                  .icon = std::nullopt,
                                                  .label = QStringLiteral("Start Date"),
                                                  .firstDay = c.first,
                                                  .initialDay = QDate(2024, 6, 10),
                                                  .onPicked =
                                                      [&](QDate d) {
                                                          picked << d;
                                                      }},
                                                 window.get());
        button->show();
        QTest::keyClick(button, Qt::Key_Space);
        auto* dialog = ModalOverlay::openOver<DatePickerDialog>(window.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->calendar()->minimumDate(), c.expectedFirst);
        EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(2100, 1, 1));
        EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2024, 6, 10));
        dialog->calendar()->setSelectedDate(QDate(2020, 1, 1));  // before the first day
        // The calendar moves a date outside its range to the nearest end, so 1 January 2020
        // becomes 1 January 2022 in the first pass and 1 June 2024 in the second.
        EXPECT_EQ(dialog->calendar()->selectedDate(),
                  c.expectedFirst > QDate(2020, 1, 1) ? c.expectedFirst : QDate(2020, 1, 1));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(picked.isEmpty());

        QTest::keyClick(button, Qt::Key_Space);
        dialog = ModalOverlay::openOver<DatePickerDialog>(window.get());
        ASSERT_NE(dialog, nullptr);
        dialog->calendar()->setSelectedDate(QDate(2024, 7, 2));
        dialog->okButton()->click();
        ASSERT_EQ(picked.size(), 1);
        // Taking the entry out empties the list again, which the isEmpty check of the next pass
        // relies on.
        EXPECT_EQ(picked.takeFirst(), QDate(2024, 7, 2));
        // Removed here so that the next pass works on a window without the old button.
        delete button;
    }
}

}  // namespace
