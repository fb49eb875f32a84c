// The repeat-rule dialog driven by clicks and keys on what a screen reader finds: each rule
// form of the text format is reachable, and the dialog's exits hand back what they should.
#include "tests/app/task_screen/sheet_fixture.h"

#include "base/async/fire_and_forget.h"
#include "views/task_screen/repeat_rule_dialog.h"
#include "views/task_screen/time_picker_dialog.h"
#include "widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Arguments of one save callback. An engaged Saved whose rule is empty means the dialog closed
// with "no repetition", which differs from no callback at all.
struct Saved {
    std::optional<RepeatRule> rule;
    DateTime from;
    std::optional<DateTime> until;
};

// Shared by the dialog tests: open() shows the dialog over base and its callback fills saved and
// saves, which the tests read after clicking an exit.
class RepeatRuleDialogTest : public SheetTest {
protected:
    // Day-dependent expectations follow from this date: weekday TH, month day 7, month 3. Moving
    // it changes most expected rule texts below.
    const DateTime start{2024, 3, 7};  // a Thursday

    // Returns null when the dialog is not on top of nav, so callers assert on the result before
    // using dialog(). The settle() call comes first because show() is started without waiting for
    // its result.
    RepeatRuleDialog* open(const QString& pattern, std::optional<DateTime> until = std::nullopt) {
        // Captures the fixture by pointer, so a dialog opened here must not call back after the
        // test object is gone.
        auto onSave = [this](std::optional<RepeatRule> rule, DateTime from,
                             std::optional<DateTime> end) {
            saved = Saved{std::move(rule), from, end};
            ++saves;
        };
        async::fireAndForget(RepeatRuleDialog::show(base, RepeatRule::parse(pattern), start, until,
                                                    std::move(onSave)));
        settle();
        return qobject_cast<RepeatRuleDialog*>(nav->top());
    }
    RepeatRuleDialog* dialog() const { return qobject_cast<RepeatRuleDialog*>(nav->top()); }
    // Gives an empty string both when nothing was saved and when a save carried no rule; tests
    // that must tell these apart look at saves or saved->rule.
    QString savedText() const {
        return saved && saved->rule ? saved->rule->serialize() : QString();
    }
    void custom() { click(find(QStringLiteral("Custom"), QAccessible::RadioButton)); }

    // Not cleared by open(), so a second dialog in the same test still sees the previous result
    // until its own callback runs.
    std::optional<Saved> saved;
    int saves = 0;
};

// Each case begins from the weekly preset on Thursday and lists only the clicks that lead away
// from it. "Mon", "Thu", "Sat" therefore adds Monday, removes the preselected Thursday and adds
// Saturday, giving d=MO,SA.
TEST_F(RepeatRuleDialogTest, EveryFrequencyAndItsFieldsFromTheControls) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        const char* expected;
    };
    // Expected numbers are the opening value plus the clicks: interval 1 and two "more" give i=3,
    // day 7 and one "less" give md=6. The flexible counts open at 3 a week and 4 a month, so one
    // step yields n=4 and n=3. An interval of 1 is left out of the text.
    const std::vector<Case> cases = {
        {"daily every 3", {"Day", "Every: more", "Every: more"}, "R1;f=D;i=3"},
        {"weekly days", {"Week", "Mon", "Thu", "Sat"}, "R1;f=W;d=MO,SA"},
        {"weekly flexible",
         {"Week", "Flexible: any days of the week", "More times a week"},
         "R1;f=W;n=4"},
        {"monthly day", {"Month", "Day of month: less"}, "R1;f=M;md=6"},
        {"monthly last day", {"Month", "Last day"}, "R1;f=M;md=L"},
        {"monthly flexible", {"Month", "Any days", "Fewer times a month"}, "R1;f=M;n=3"},
        {"yearly last day", {"Year", "Last day"}, "R1;f=Y;mo=3;md=L"},
        {"yearly day", {"Year", "Day of month: more", "Every: more"}, "R1;f=Y;i=2;mo=3;md=8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(QString()), nullptr);
        EXPECT_EQ(dialog()->state().markedPreset(), QStringLiteral("week"));
        custom();
        for (const char* name : c.clicks) clickButton(QString::fromLatin1(name));
        clickButton(QStringLiteral("Save"));
        // Saving must close the dialog, otherwise the next case would open over a leftover one.
        // Neighbouring cases expect different texts, so a stale saved value from the previous
        // round cannot pass.
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(savedText(), QString::fromLatin1(c.expected));
    }
}

// The stored rule matches no preset for a 7 March start, so the custom form is already showing and
// custom() is not needed.
TEST_F(RepeatRuleDialogTest, YearlyMonthByKeyboardClampsTheDay) {
    ASSERT_NE(open(QStringLiteral("R1;f=Y;mo=1;md=31")), nullptr);
    EXPECT_TRUE(dialog()->state().custom);
    auto* month = dialog()->findChild<QComboBox*>(QStringLiteral("yearMonth"));
    ASSERT_NE(month, nullptr);
    month->setFocus();
    // On a closed combo box the Down key selects the next entry, here January to February, without
    // opening the list.
    QTest::keyClick(month, Qt::Key_Down);
    settle();
    EXPECT_EQ(dialog()->state().month, 2);
    // February has 29 days in the clamping year, so the day drops from 31 to its maximum and the
    // stepper can go no higher.
    EXPECT_FALSE(button(QStringLiteral("Day of month: more"))->isEnabled());
    clickButton(QStringLiteral("Save"));
    EXPECT_EQ(savedText(), QStringLiteral("R1;f=Y;mo=2;md=29"));
}

// The reminder time does not stop the rule from matching the "day" preset, and its lead of zero
// days disables "Fewer days before".
TEST_F(RepeatRuleDialogTest, StepperLimits) {
    ASSERT_NE(open(QStringLiteral("R1;f=D;t=07:30")), nullptr);
    EXPECT_EQ(dialog()->state().markedPreset(), QStringLiteral("day"));
    EXPECT_FALSE(button(QStringLiteral("Fewer days before"))->isEnabled());
    custom();
    EXPECT_FALSE(button(QStringLiteral("Every: less"))->isEnabled());
    // Starts at interval 1, so 98 clicks reach the upper limit of 99.
    for (int i = 1; i < 99; ++i) clickButton(QStringLiteral("Every: more"));
    EXPECT_EQ(dialog()->state().interval, 99);
    EXPECT_FALSE(button(QStringLiteral("Every: more"))->isEnabled());
}

TEST_F(RepeatRuleDialogTest, ReminderSwitchCancelledStaysOff) {
    ASSERT_NE(open(QString()), nullptr);
    clickButton(QStringLiteral("Remind me"));
    auto* overlay = ModalOverlay::openOver<TimePickerDialog>(window.get());
    ASSERT_NE(overlay, nullptr);
    click(overlay->cancelButton());
    EXPECT_FALSE(dialog()->state().reminder);
    // The button is checked besides the state, since a checkable button flips itself when clicked
    // and could stay on although the state says off.
    auto* toggle = qobject_cast<QAbstractButton*>(button(QStringLiteral("Remind me")));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(RepeatRuleDialogTest, AnEndBeforeTheStartIsShownAndBlocksSave) {
    ASSERT_NE(open(QStringLiteral("R1;f=D"), DateTime(2024, 3, 1)), nullptr);
    EXPECT_NE(find(RepeatRuleDialog::endBeforeStartMessage(), QAccessible::StaticText), nullptr);
    EXPECT_FALSE(dialog()->saveButton()->isEnabled());
    clickButton(QStringLiteral("Remove end date"));
    EXPECT_EQ(find(RepeatRuleDialog::endBeforeStartMessage(), QAccessible::StaticText), nullptr);
    // The end picker starts at the start: no earlier day is offered.
    clickButton(QStringLiteral("Ends: Never"));
    auto* overlay = ModalOverlay::openOver<DatePickerDialog>(window.get());
    ASSERT_NE(overlay, nullptr);
    // The limit is the start day itself, so an end on the same day remains selectable.
    EXPECT_EQ(overlay->calendar()->minimumDate(), QDate(2024, 3, 7));
    overlay->calendar()->setSelectedDate(QDate(2024, 4, 30));
    click(overlay->okButton());
    clickButton(QStringLiteral("Save"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->until, DateTime(2024, 4, 30));
    // The end date travels as its own callback argument and never appears in the rule text.
    EXPECT_EQ(savedText(), QStringLiteral("R1;f=D"));
}

// "None" saves at once, without a click on Save, and still passes the start and end through. The
// saves counter proves that Cancel made no callback.
TEST_F(RepeatRuleDialogTest, NoneHandsBackNoRuleAndCancelNothing) {
    ASSERT_NE(open(QStringLiteral("R1;f=D")), nullptr);
    clickButton(QStringLiteral("Cancel"));
    EXPECT_EQ(saves, 0);
    ASSERT_NE(open(QStringLiteral("R1;f=D"), DateTime(2024, 5, 1)), nullptr);
    clickButton(QStringLiteral("None"));
    ASSERT_EQ(saves, 1);
    EXPECT_FALSE(saved->rule);
    EXPECT_EQ(saved->from, start);
    EXPECT_EQ(saved->until, DateTime(2024, 5, 1));
}

TEST_F(RepeatRuleDialogTest, RendersOffscreen) {
    ASSERT_NE(open(QStringLiteral("R1;f=W;i=2;d=MO,TH;t=07:45;lead=1"), DateTime(2024, 6, 30)),
              nullptr);
    // save() returns false when the file cannot be written and does not create folders, so the
    // directory from renderDir() has to exist.
    EXPECT_TRUE(window->grab().save(renderDir() + QStringLiteral("/repeat_rule_dialog.png")));
    EXPECT_EQ(unnamedControlsIn(dialog()), QStringList());
    clickButton(QStringLiteral("Cancel"));
    // Published while no dialog is open, so the second one is built under the new theme.
    publishDarkTheme(1.5);
    ASSERT_NE(open(QStringLiteral("R1;f=Y;mo=2;md=29")), nullptr);
    EXPECT_TRUE(
        window->grab().save(renderDir() + QStringLiteral("/repeat_rule_dialog_dark_large.png")));
    EXPECT_EQ(unnamedControlsIn(dialog()), QStringList());
}

}  // namespace
}  // namespace brevola::test
