// The schedule's month calendar: turning its pages (a swipe, the wheel, Page Up/Down) leaves
// the pickers where the last pick put them.
#include "views/task_list/my_calendar.h"
#include "shell/navigator.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "views/task_list/calendar_picker.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// The calendar is opened as the root page of a navigator, because its pickers open as further
// pages there and the helpers below reach them through nav->top().
class MyCalendarTest : public FakeSchedulerTest {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(500, 700);
        nav = new Navigator(window.get());
        nav->setGeometry(window->rect());
        calendar = new MyCalendar({.expanded = true,
                                   .color = Qt::blue,
                                   .textColor = Qt::white,
                                   .backgroundColor = Qt::white,
                                   .onDaySelected = {},
                                   .markerCount = {},
                                   .initialDay = std::nullopt});
        nav->open(calendar, {.name = QStringLiteral("/")});
        window->show();
        settle();
    }
    // nav and calendar are plain pointers into this window's widget tree, so nothing may use them
    // after the reset.
    void TearDown() override { window.reset(); }
    // Six rounds of Qt events followed by due scheduler work, since work done in one queue can
    // post more to the other. The fake clock is not moved here.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    // The entries of the open picker, and a click on one of them.
    QStringList entries() {
        settle();
        QStringList out;
        // With no picker on top the list stays empty, so a caller's check on its contents fails
        // instead of dereferencing null.
        if (auto* picker = qobject_cast<CalendarPicker*>(nav->top()))
            for (QPushButton* b : picker->findChildren<QPushButton*>()) out << b->text();
        return out;
    }
    void choose(const QString& entry) {
        for (QPushButton* b : nav->top()->findChildren<QPushButton*>())
            if (b->text() == entry) {
                b->click();
                settle();
                // Return at once: the click and settle() may have closed the picker, leaving the
                // remaining button pointers dangling.
                return;
            }
        FAIL() << entry.toStdString();
    }

    std::unique_ptr<QWidget> window;
    Navigator* nav = nullptr;
    MyCalendar* calendar = nullptr;
};

TEST_F(MyCalendarTest, TurningPagesKeepsThePickersFocusMonth) {
    // Two years on, so the pick has to change the year: from a month in 2024 the entry is "2026"
    // and the picked month is 1 January 2026.
    const QString later = QString::number(calendar->focusMonth().year() + 2);
    calendar->openYearPicker();
    ASSERT_TRUE(entries().contains(later));
    choose(later);
    const QDate picked = calendar->focusMonth();
    EXPECT_EQ(picked, QDate(later.toInt(), 1, 1));
    EXPECT_EQ(calendar->months().value(calendar->page()), picked);

    // A year on by keys and wheel, and back a month by a drag.
    for (int i = 0; i < 12; ++i) QTest::keyClick(calendar, Qt::Key_PageDown);
    QWheelEvent wheel(QPointF(50, 50), calendar->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(calendar, &wheel);
    // Dragging 100 pixels to the right goes back a page. Twelve keys, one wheel notch and this
    // drag make 12 + 1 - 1 = 12 months.
    QTest::mousePress(calendar, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseMove(calendar, QPoint(200, 150));
    QTest::mouseRelease(calendar, Qt::LeftButton, {}, QPoint(200, 150));
    settle();
    EXPECT_EQ(calendar->months().value(calendar->page()), picked.addMonths(12));
    EXPECT_EQ(calendar->focusMonth(), picked);

    calendar->openMonthPicker();
    const QStringList months = entries();
    ASSERT_EQ(months.size(), 12) << "the months of the picked year";
    // The picked month is January, so the entry at index 2 is March, two months on.
    choose(months.at(2));
    EXPECT_EQ(calendar->focusMonth(), picked.addMonths(2));
    EXPECT_EQ(calendar->months().value(calendar->page()), picked.addMonths(2));
}

}  // namespace
}  // namespace brevola::test
