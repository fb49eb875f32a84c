/*
 * The widget tree is built once in the constructor, and show() then fills it from an Input. A call
 * of show() throws the old chips away and makes new ones, while the ring, the three label and
 * value pairs and the calendar stay and get new contents, or are hidden together when there is no
 * repeat progress to tell. The chips sum up the page's working copy, the repeat block the task as
 * it was opened. chipTexts(), showsRepeatBlock() and miniStats() read the widgets back, so they
 * answer for the last show().
 */
#include "views/task_screen/full_screen_task/task_stats_box.h"

#include "generated/current_texts.h"
#include "helpers/locale_formats.h"
#include "helpers/repeat_rule_describer.h"
#include "helpers/string_extensions.h"
#include "models/repeat_rule.h"
#include "views/common/view_icons.h"
#include "views/task_screen/full_screen_task/progress_ring.h"
#include "widgets/flow_layout.h"
#include "widgets/themed.h"

#include <QBoxLayout>
#include <QLabel>

namespace brevola {

// _ring and _calendar take _repeat as their parent, so _repeat has to be initialised first; the
// order of the members in the class decides that, not this list.
TaskStatsBox::TaskStatsBox(RepeatCalendar::Toggle onToggle, QWidget* parent)
    : QWidget(parent),
      _chips(new QWidget(this)),
      _repeat(new QWidget(this)),
      _ring(new ProgressRing(_repeat)),
      _calendar(new RepeatCalendar(TaskModel{}, {}, std::move(onToggle), _repeat)) {
    setObjectName(QStringLiteral("taskStatsBox"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    new FlowLayout(Themes::tokens().space.s, _chips);
    column->addWidget(_chips);
    auto* repeat = new QVBoxLayout(_repeat);
    repeat->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(_ring);
    auto* stats = new QVBoxLayout;
    // Three pairs, found again by index in show() and miniStats(): 0 is the completed count, 1 the
    // current streak, 2 the best streak.
    for (int i = 0; i < 3; ++i) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(_repeat);
        auto* value = new QLabel(_repeat);
        line->addWidget(label, 1);
        line->addWidget(value);
        stats->addLayout(line);
        _labels << label;
        _values << value;
    }
    row->addLayout(stats, 1);
    repeat->addLayout(row);
    repeat->addSpacing(Themes::tokens().space.l);
    repeat->addWidget(_calendar);
    column->addWidget(_repeat);
}

void TaskStatsBox::addChip(QStringView icon, const QString& label, bool emphasised) {
    const ThemeTokens t = Themes::tokens();
    auto* chip = new QLabel(_chips);
    chip->setObjectName(QStringLiteral("statChip"));
    chip->setTextFormat(Qt::RichText);
    // The icon needs its own font, hence rich text; the label is escaped so that a "<" or "&" in
    // it shows as written. All three values go into one arg() call, which keeps a "%1" inside the
    // label from being replaced in turn.
    chip->setText(QStringLiteral("<span style=\"font-family:'%1';font-size:14px;\">%2</span> %3")
                      .arg(ThemeTokens::iconFamily(), glyph(icon), label.toHtmlEscaped()));
    // text() holds the markup, so the plain label is kept here, where chipTexts() reads it.
    chip->setAccessibleName(label);
    chip->setFont(t.text(11, emphasised ? 600 : 400));
    chip->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:%3px;padding:4px 8px;")
            .arg(cssColour(t.primaryAt(emphasised ? 0.15 : 0.06)), cssColour(t.primary))
            .arg(t.radius.small));
    _chips->layout()->addWidget(chip);
}

// This name hides QWidget::show() for callers that hold a TaskStatsBox; to make the box itself
// visible, use setVisible(true) or a qualified call.
void TaskStatsBox::show(const Input& in) {
    const ThemeTokens t = Themes::tokens();
    const S s = currentTexts();
    setStyleSheet(QStringLiteral("#taskStatsBox{background:%1;border-radius:%2px;}")
                      .arg(cssColour(t.primaryAt(0.05)))
                      .arg(t.radius.large));
    // takeAt() hands over the layout item but leaves its widget a child of _chips, so both are
    // deleted; it returns null once the layout is empty.
    while (QLayoutItem* item = _chips->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    addChip(u"schedule",
            s.created() + QLatin1Char(' ') +
                formatWithSkeleton(in.task.date, QStringLiteral("yMd"), displayDateLocale()),
            false);
    const std::int64_t us =
        DateTime::now().microsecondsSinceEpoch() - in.task.date.microsecondsSinceEpoch();
    // Whole periods of 24 hours, not calendar days: 47 hours after the task's date gives 1, while
    // 23 hours gives 0 and, like a date in the future, adds no chip.
    const std::int64_t days = us / (24LL * 3600 * 1000 * 1000);
    if (days > 0)
        addChip(u"calendar_today", s.daysAgo(static_cast<int>(days)), false);
    if (in.task.isdone == QLatin1String("true"))
        addChip(u"check_circle", s.completed(), true);
    if (const int left = StringExtensions::daysRemaining(in.task.tobedone); left > 0)
        addChip(u"event", s.daysRemaining() + QStringLiteral(": ") + QString::number(left), false);
    if (in.reminderId && *in.reminderId != 0)
        addChip(u"notifications_active", s.reminderSet(), false);
    if (!in.steps.isEmpty()) {
        const auto done = std::count_if(in.steps.cbegin(), in.steps.cend(),
                                        [](const TaskStepModel& st) { return st.isdone; });
        addChip(u"checklist",
                s.steps() + QStringLiteral(": ") + QString::number(done) + QLatin1Char('/') +
                    QString::number(in.steps.size()),
                false);
    }

    // The repeat block reads the task as the page was opened: the page never changes it.
    const TaskModel& task = in.openedWith;
    const std::optional<RepeatRule> rule = task.repeatRule();
    bool repeatShown = false;
    if (rule && !rule->isRaw()) {
        QList<DateTime> doneDays;
        for (const TaskStatsModel& row : in.stats) {
            if (row.isdoneToday == QLatin1String("true"))
                doneDays << row.date;
        }
        // The series is counted from repeatFrom, or from the task's own date when that is not set.
        const RepeatProgress progress(doneDays, task.repeatFrom.value_or(task.date), *rule,
                                      DateTime::now(), task.repeatUntil);
        const CompletionSummary summary = progress.completion();
        // A total of 0 leaves the block hidden instead of showing "0 / 0".
        if (summary.total > 0) {
            repeatShown = true;
            const StreakResult streaks = progress.streaks();
            const bool inDays = streaks.unit == StreakUnit::days;
            _ring->setValue(summary.done, summary.total);
            const QString labels[] = {s.completed(), s.currentStreak(), s.bestStreak()};
            const QString values[] = {QString::number(summary.done) + QStringLiteral(" / ") +
                                          QString::number(summary.total),
                                      repeatUnitCount(s, *rule, streaks.current, inDays),
                                      repeatUnitCount(s, *rule, streaks.best, inDays)};
            for (int i = 0; i < 3; ++i) {
                _labels[i]->setText(labels[i]);
                _labels[i]->setFont(t.text(12));
                _labels[i]->setStyleSheet(
                    QStringLiteral("color:%1;").arg(cssColour(t.primaryAt(0.5))));
                _values[i]->setText(values[i]);
                _values[i]->setFont(t.text(13, 600));
                _values[i]->setStyleSheet(QStringLiteral("color:%1;").arg(cssColour(t.primary)));
            }
            _calendar->setTask(task);
            _calendar->setStats(in.stats);
        }
    }
    // Reached with or without a rule, so a block shown by an earlier call is hidden again when
    // this task has nothing to report.
    _repeat->setVisible(repeatShown);
}

QStringList TaskStatsBox::chipTexts() const {
    QStringList texts;
    for (int i = 0; i < _chips->layout()->count(); ++i) {
        if (auto* chip = qobject_cast<QLabel*>(_chips->layout()->itemAt(i)->widget()))
            texts << chip->accessibleName();
    }
    return texts;
}

// isVisible() would also be false while a parent is not on screen; isHidden() tells the state of
// the block itself, as show() set it.
bool TaskStatsBox::showsRepeatBlock() const {
    return !_repeat->isHidden();
}

// The labels keep their last texts while the block is hidden, so ask showsRepeatBlock() first.
QStringList TaskStatsBox::miniStats() const {
    QStringList lines;
    for (int i = 0; i < 3; ++i)
        lines << _labels[i]->text() + QStringLiteral(": ") + _values[i]->text();
    return lines;
}

}  // namespace brevola
