// The custom editor of the repeat-rule dialog: interval, frequency and the fields of each
// frequency. Every control writes one field of the state; the others keep their values, so
// switching the frequency back restores what was there.
#include "generated/current_texts.h"
#include "helpers/repeat_rule_describer.h"
#include "views/task_screen/repeat_rule_controls.h"
#include "views/task_screen/repeat_rule_dialog.h"
#include "widgets/app_switch.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevola {
namespace {

// Opacity for controls that another setting overrides: the weekday chips under a flexible week and
// the day stepper under the yearly last day.
constexpr double kDimmed = 0.4;

QLabel* label(const ThemeTokens& t, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(t.text(13));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primary)));
    return l;
}

// Fades and disables a whole control. Both the effect and the disabled state reach the child
// widgets, so a row of chips needs one call on its container. The widget takes ownership of the
// effect. Nothing here undoes it: when the setting changes, rebuild() makes a fresh control that
// is simply not dimmed.
void dim(QWidget* widget) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(kDimmed);
    widget->setGraphicsEffect(effect);
    widget->setEnabled(false);
}

// The object names are more than labels: rebuild() records the name of the focused control and
// looks it up in the new content, so they must stay the same from one build to the next and differ
// between controls. "interval" gives "intervalLess" and "intervalMore", which lets the keyboard
// stay on the same button while stepping.
void nameStepper(RuleStepper* stepper, const QString& name) {
    stepper->setObjectName(name);
    stepper->minus()->setObjectName(name + QStringLiteral("Less"));
    stepper->plus()->setObjectName(name + QStringLiteral("More"));
}

}  // namespace

// Builds the editor from the current state and returns it without a parent; the layout that
// receives it takes it over, as rebuild() does with its column. The three frequency blocks below
// work the same way. None of them is updated in place, so a value may be read once while building.
QWidget* RepeatRuleDialog::customBlock(const ThemeTokens& t) {
    const S s = currentTexts();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("customBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(t.space.l, t.space.xs, 0, t.space.s);
    column->setSpacing(t.space.s);

    auto* every = new QHBoxLayout;
    every->addWidget(label(t, s.repeatEvery(), block));
    auto* interval = new RuleStepper(
        t, s.repeatEvery(), _state.interval, 1, RepeatRuleEditorState::kMaxInterval,
        [this](int v) { change([v](auto& st) { st.interval = v; }); }, block);
    nameStepper(interval, QStringLiteral("interval"));
    every->addWidget(interval);
    every->addStretch(1);
    column->addLayout(every);

    // The order of this list ties three things together: the unit labels, the selected segment and
    // the way back from a segment to a frequency. With weekly in the state, indexOf() gives 1, and
    // a tap on segment 1 reads frequencies[1], weekly again. The callback keeps its own copy
    // because it runs after this method has returned.
    const QList<RepeatFrequency> frequencies = {RepeatFrequency::daily, RepeatFrequency::weekly,
                                                RepeatFrequency::monthly, RepeatFrequency::yearly};
    QStringList units;
    for (RepeatFrequency f : frequencies) units << unitLabel(f);
    auto* frequency = new RuleSegmented(
        t, s.repeat(), units, static_cast<int>(frequencies.indexOf(_state.frequency)),
        [this, frequencies](int i) {
            const RepeatFrequency chosen = frequencies[i];
            change([chosen](auto& st) { st.frequency = chosen; });
        },
        block);
    for (int i = 0; i < frequency->segments().size(); ++i)
        frequency->segments()[i]->setObjectName(QStringLiteral("frequency%1").arg(i));
    column->addWidget(frequency);

    // Daily has no block of its own: the interval above is its whole setting.
    if (_state.frequency == RepeatFrequency::weekly)
        column->addWidget(weeklyBlock(t));
    else if (_state.frequency == RepeatFrequency::monthly)
        column->addWidget(monthlyBlock(t));
    else if (_state.frequency == RepeatFrequency::yearly)
        column->addWidget(yearlyBlock(t));
    return block;
}

QWidget* RepeatRuleDialog::weeklyBlock(const ThemeTokens& t) {
    const S s = currentTexts();
    const QString language = RepeatTextLocales::current().language;
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    auto* chips = new QWidget(block);
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(t.space.xxs);
    // The cast relies on Weekday having seven consecutive values from 0, so the loop index is the
    // day and the chips follow the order of the enum.
    for (int i = 0; i < 7; ++i) {
        const auto day = static_cast<Weekday>(i);
        auto* chip = new RuleChip(
            t, weekdayShortLabel(day, language), _state.weekdays.count(day) > 0, true,
            [this, day] { change([day](auto& st) { st.toggleWeekday(day); }); }, chips);
        chip->setObjectName(QStringLiteral("weekday_") + weekdayCode(day));
        row->addWidget(chip, 1);
    }
    // With a flexible week the count per week applies instead of fixed days. The chips still show
    // which days are stored, but cannot be tapped until the switch is off again.
    if (_state.flexibleWeek)
        dim(chips);
    column->addWidget(chips);

    auto* flexible = new QHBoxLayout;
    flexible->addWidget(label(t, s.repeatFlexibleWeek(), block), 1);
    auto* toggle = new AppSwitch(
        _state.flexibleWeek, [this](bool on) { change([on](auto& st) { st.flexibleWeek = on; }); },
        block);
    toggle->setObjectName(QStringLiteral("flexibleWeek"));
    toggle->setAccessibleName(s.repeatFlexibleWeek());
    flexible->addWidget(toggle);
    column->addLayout(flexible);
    // The count row exists just while the flexible week is on. Its label is worked out from the
    // stored count at build time and stays right because a step rebuilds the dialog.
    if (_state.flexibleWeek) {
        auto* count = new QHBoxLayout;
        auto* stepper = new RuleStepper(
            t, s.repeatTimesPerWeek(_state.timesPerWeek), _state.timesPerWeek, 1,
            RepeatRuleEditorState::kMaxTimesPerWeek,
            [this](int v) { change([v](auto& st) { st.timesPerWeek = v; }); }, block);
        nameStepper(stepper, QStringLiteral("timesPerWeek"));
        stepper->minus()->setAccessibleName(QStringLiteral("Fewer times a week"));
        stepper->plus()->setAccessibleName(QStringLiteral("More times a week"));
        count->addWidget(stepper);
        count->addWidget(label(t, s.repeatTimesPerWeek(_state.timesPerWeek), block), 1);
        column->addLayout(count);
    }
    return block;
}

// Offers a fixed day, the last day or a number of free days. The last-day mode needs no further
// value, so its line below the segments stays empty. As with the frequencies, the position in the
// modes list is the segment index, so the labels passed in must keep the same order.
QWidget* RepeatRuleDialog::monthlyBlock(const ThemeTokens& t) {
    const S s = currentTexts();
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    const QList<MonthMode> modes = {MonthMode::day, MonthMode::lastDay, MonthMode::flexible};
    auto* mode = new RuleSegmented(
        t, s.repeatDayOfMonth(), {s.day(), s.repeatLastDay(), s.repeatAnyDays()},
        static_cast<int>(modes.indexOf(_state.monthMode)),
        [this, modes](int i) {
            const MonthMode chosen = modes[i];
            change([chosen](auto& st) { st.monthMode = chosen; });
        },
        block);
    for (int i = 0; i < mode->segments().size(); ++i)
        mode->segments()[i]->setObjectName(QStringLiteral("monthMode%1").arg(i));
    column->addWidget(mode);
    auto* line = new QHBoxLayout;
    if (_state.monthMode == MonthMode::day) {
        // monthDay is shared with the yearly block. A stored day above 31 would be shown as 31
        // without being written back; the state changes when the user steps.
        const int day = std::min(_state.monthDay, 31);
        auto* stepper = new RuleStepper(
            t, s.repeatDayOfMonth(), day, 1, 31,
            [this](int v) { change([v](auto& st) { st.monthDay = v; }); }, block);
        nameStepper(stepper, QStringLiteral("monthDay"));
        line->addWidget(stepper);
        line->addWidget(label(t, s.repeatDayOfMonthN(day), block), 1);
    } else if (_state.monthMode == MonthMode::flexible) {
        auto* stepper = new RuleStepper(
            t, s.repeatTimesPerMonth(_state.timesPerMonth), _state.timesPerMonth, 1,
            RepeatRuleEditorState::kMaxTimesPerMonth,
            [this](int v) { change([v](auto& st) { st.timesPerMonth = v; }); }, block);
        nameStepper(stepper, QStringLiteral("timesPerMonth"));
        stepper->minus()->setAccessibleName(QStringLiteral("Fewer times a month"));
        stepper->plus()->setAccessibleName(QStringLiteral("More times a month"));
        line->addWidget(stepper);
        line->addWidget(label(t, s.repeatTimesPerMonth(_state.timesPerMonth), block), 1);
    }
    column->addLayout(line);
    return block;
}

// Month, day and last-day choice sit in one row. The month decides how far the day stepper goes,
// and the last-day chip puts the stepper out of use.
QWidget* RepeatRuleDialog::yearlyBlock(const ThemeTokens& t) {
    const S s = currentTexts();
    const QString language = RepeatTextLocales::current().language;
    auto* block = new QWidget;
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    auto* months = new QComboBox(block);
    months->setObjectName(QStringLiteral("yearMonth"));
    months->setAccessibleName(s.month());
    months->setFont(t.text(13));
    months->setMinimumHeight(t.tap.minimum - t.space.s);
    // The chained arg() calls fill the lowest numbered places still open, so their order matters:
    // the first call fills %1 and %2, the next two %3 and %4, the last one %5 and %6. A new place
    // has to be added to the text and the chain in step.
    months->setStyleSheet(QStringLiteral("QComboBox { color: %1; background: transparent;"
                                         " border: 1px solid %2; border-radius: %3px;"
                                         " padding: 0 %4px; }"
                                         "QComboBox:focus { border: 2px solid %1; }"
                                         "QComboBox QAbstractItemView { color: %1; background: %5;"
                                         " selection-background-color: %6; }")
                              .arg(cssColour(t.primary), cssColour(t.primaryAt(0.6)))
                              .arg(t.radius.small)
                              .arg(t.space.s)
                              .arg(cssColour(t.background), cssColour(t.primaryAt(0.2))));
    // Month names come from formatting the first day of each month; the year plays no part in the
    // text. Items are added in calendar order, so the index is the month minus one: month 3 is
    // index 2, and picking index 2 calls setMonth(3).
    for (int m = 1; m <= 12; ++m)
        months->addItem(formatWithSkeleton(DateTime(2024, m, 1), QStringLiteral("MMMM"), language));
    months->setCurrentIndex(_state.month - 1);
    // activated is sent for a choice by the user and not for setCurrentIndex(), so filling and
    // preselecting the list while building cannot start another rebuild.
    connect(months, &QComboBox::activated, this,
            [this](int index) { change([index](auto& st) { st.setMonth(index + 1); }); });
    row->addWidget(months, 1);
    // The stored day can be higher than the chosen month allows. With a maximum of 30, a stored 31
    // is shown as 30, which keeps the stepper inside its range; the display alone does not alter
    // monthDay.
    const int maximum = RepeatRuleEditorState::yearlyDaysIn(_state.month);
    auto* day = new RuleStepper(
        t, s.repeatDayOfMonth(), std::min(_state.monthDay, maximum), 1, maximum,
        [this](int v) { change([v](auto& st) { st.monthDay = v; }); }, block);
    nameStepper(day, QStringLiteral("yearDay"));
    if (_state.yearLastDay)
        dim(day);
    row->addWidget(day);
    // A toggle rather than a choice: a tap flips the flag, and the next build fills the chip and
    // dims the day stepper, or reverses both.
    auto* last = new RuleChip(
        t, s.repeatLastDay(), _state.yearLastDay, false,
        [this] { change([](auto& st) { st.yearLastDay = !st.yearLastDay; }); }, block);
    last->setObjectName(QStringLiteral("yearLastDay"));
    row->addWidget(last);
    return block;
}

}  // namespace brevola
