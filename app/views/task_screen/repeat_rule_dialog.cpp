/*
 * Lets the user edit a repeat rule with its reminder, start and end, and hands the outcome to a
 * callback at most once. Edits live in _state: the controls and pickers go through change(), which
 * alters the state and calls rebuild() to make the whole content again, so what is on screen
 * follows the state. save() and none() report through the callback, cancel() closes without it,
 * and _done blocks a second report. show() puts the dialog on the navigator found from a context
 * widget and waits until it is finished.
 */
#include "views/task_screen/repeat_rule_dialog.h"

#include "generated/current_texts.h"
#include "helpers/repeat_rule_describer.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "views/task_screen/close_own_route.h"
#include "views/task_screen/repeat_rule_controls.h"
#include "views/task_screen/time_picker_dialog.h"
#include "widgets/app_switch.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/material_icons.h"
#include "widgets/theme_binding.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevola {
namespace {

// Upper limits for sizeHint(): the width in pixels and the share of the surrounding window's
// height. Taller content scrolls.
constexpr int kMaxWidth = 420;
constexpr double kMaxHeightShare = 0.86;

// Gives an empty string when the icon name has no code point, so an unknown name leaves a blank
// label instead of failing.
QString glyph(const char* name) {
    const auto code = materialIconCodePoint(QString::fromLatin1(name));
    return code ? iconText(*code) : QString();
}

QLabel* iconLabel(const ThemeTokens& t, const char* name, QWidget* parent) {
    auto* icon = new QLabel(glyph(name), parent);
    icon->setFont(t.iconFont(t.icon.medium));
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primary)));
    icon->setAccessibleName(QString());
    return icon;
}

QLabel* textLabel(const ThemeTokens& t, const QString& text, QWidget* parent, double px = 14,
                  int weight = 400) {
    auto* label = new QLabel(text, parent);
    label->setFont(t.text(px, weight));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primary)));
    return label;
}

QFrame* divider(const ThemeTokens& t, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(cssColour(t.primaryAt(0.15))));
    return line;
}

// Dates on the chip and the start link use the displayDate locale, while the dates in summary()
// use the language locale; the two need not be the same.
QString displayDate(const DateTime& date) {
    return formatWithSkeleton(date, QStringLiteral("yMd"),
                              RepeatTextLocales::current().displayDate);
}

}  // namespace

RepeatRuleDialog::RepeatRuleDialog(std::optional<RepeatRule> rule, DateTime from,
                                   std::optional<DateTime> until, OnSave onSave, QWidget* parent)
    : QWidget(parent),
      _state(RepeatRuleEditorState::open(rule, from, until)),
      _onSave(std::move(onSave)) {
    setObjectName(QStringLiteral("repeatRuleDialog"));
    setAccessibleName(currentTexts().repeat());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    // The content follows the width of the scroll area, and the labels wrap, so the dialog scrolls
    // up and down with no sideways bar.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(_scroll);
    // The content is built through this callback and not by a direct call here. It has to come
    // after the scroll area is set up, because rebuild() puts its result into _scroll.
    bindTheme(this, [this](const ThemeTokens&) { rebuild(); });
}

// A coroutine, so the arguments are taken by value: they must outlive the caller's expressions
// while it is suspended. Without a navigator it ends at once, no dialog is made and onSave is not
// called. The result of the edit travels through onSave; the task itself carries no value.
QCoro::Task<void> RepeatRuleDialog::show(QPointer<QWidget> context, std::optional<RepeatRule> rule,
                                         DateTime from, std::optional<DateTime> until,
                                         OnSave onSave) {
    Navigator* navigator = Navigator::of(context.data());
    if (!navigator)
        co_return;
    auto* dialog = new RepeatRuleDialog(std::move(rule), from, until, std::move(onSave));
    auto showing =
        navigator->showDialog(dialog, RouteSettings{.name = QStringLiteral("repeatRule")});
    co_await std::move(showing);
}

QString RepeatRuleDialog::endBeforeStartMessage() {
    return QStringLiteral("The end date is before the start date. Pick a later end or remove it.");
}

// Caps the width at kMaxWidth and the height at a share of the surrounding window. In a window
// 1000 high, content of 900 asks for 902 but gets 860, and the rest scrolls. A dialog that is its
// own window skips the height cap, since it would be measuring itself. Before the first build a
// fixed size is used.
QSize RepeatRuleDialog::sizeHint() const {
    QSize hint = _content ? _content->sizeHint() : QSize(kMaxWidth, 400);
    hint.setWidth(std::min(hint.width(), kMaxWidth));
    if (const QWidget* over = window(); over && over != this)
        hint.setHeight(std::min(hint.height() + 2, int(over->height() * kMaxHeightShare)));
    return hint;
}

// Draws the rounded panel. The viewport and the content are kept transparent in rebuild(),
// otherwise their square background would cover the corners.
void RepeatRuleDialog::paintEvent(QPaintEvent*) {
    const ThemeTokens t = Themes::tokens();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.background);
    p.drawRoundedRect(rect(), t.radius.dialog, t.radius.dialog);
}

// The way in for edits to the state. The edit runs at once, then the content is replaced,
// including the control whose callback is running. After calling this, a handler must not rely on
// the control it came from still being part of the dialog.
void RepeatRuleDialog::change(const std::function<void(RepeatRuleEditorState&)>& edit) {
    edit(_state);
    rebuild();
}

QString RepeatRuleDialog::presetLabel(const QString& key) const {
    const S s = currentTexts();
    if (key == QLatin1String("day"))
        return s.repeatEveryDays(1);
    if (key == QLatin1String("weekdays"))
        return s.repeatPresetWeekdays();
    if (key == QLatin1String("weekends"))
        return s.repeatPresetWeekends();
    // The remaining presets are described from the rule the state makes for them, based on the
    // start date, so their labels can change when the start does. The end is left out because it
    // has its own row and applies to whichever preset is chosen.
    RepeatDescriptionOptions options;
    options.withUntil = false;
    return describeRepeatRule(s, _state.preset(key), _state.from, options);
}

QString RepeatRuleDialog::unitLabel(RepeatFrequency frequency) const {
    const S s = currentTexts();
    switch (frequency) {
        case RepeatFrequency::daily:
            return s.day();
        case RepeatFrequency::weekly:
            return s.week();
        case RepeatFrequency::monthly:
            return s.month();
        case RepeatFrequency::yearly:
            return s.year();
    }
    return {};
}

// Joins up to three parts with a middle dot: the rule with its end, the reminder if there is one,
// and the next dates if there are any.
QString RepeatRuleDialog::summary() const {
    const S s = currentTexts();
    const RepeatRule rule = _state.rule();
    QStringList parts;
    RepeatDescriptionOptions options;
    options.until = _state.until;
    parts << describeRepeatRule(s, rule, _state.from, options);
    if (const auto reminder = describeRepeatReminder(s, rule))
        parts << *reminder;
    const QList<DateTime> next = upcomingOccurrences(rule, _state.from, _state.until);
    if (!next.isEmpty()) {
        // The year is added to all dates as soon as one falls outside the current year, so the
        // list keeps one format. Seen in 2025, 30 December 2025 and 6 January 2026 both carry a
        // year; two dates in 2025 would not.
        const int year = DateTime::now().year();
        const bool otherYear = std::any_of(next.begin(), next.end(),
                                           [year](const DateTime& d) { return d.year() != year; });
        const QString skeleton = otherYear ? QStringLiteral("yMMMd") : QStringLiteral("MMMd");
        const QString language = RepeatTextLocales::current().language;
        QStringList dates;
        for (const DateTime& d : next) dates << formatWithSkeleton(d, skeleton, language);
        parts << s.repeatNextDates() + QStringLiteral(": ") + dates.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

// Replaces the whole content with one made from the state and the current theme. The order
// matters: the focused control's name is read while the old content is still in place, the new
// content gets its layout before the scroll area takes it, and focus is set last. _summary and
// _save point into the newest content afterwards.
void RepeatRuleDialog::rebuild() {
    const ThemeTokens t = Themes::tokens();
    const S s = currentTexts();
    QString focused;
    if (QWidget* f = focusWidget(); f && _content && _content->isAncestorOf(f))
        focused = f->objectName();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("repeatRuleContent"));
    content->setAutoFillBackground(false);
    // The selector names this one widget, so the transparent background does not spread to the
    // controls inside it.
    content->setStyleSheet(
        QStringLiteral("QWidget#repeatRuleContent { background: transparent; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(t.space.l, t.space.l, t.space.l, t.space.l);
    column->setSpacing(t.space.xs);

    auto* title = new QHBoxLayout;
    title->addWidget(iconLabel(t, "repeat", content));
    title->addWidget(textLabel(t, s.repeat(), content, 16, 700), 1);
    column->addLayout(title);

    addPresets(column, t);
    if (_state.custom)
        column->addWidget(customBlock(t));
    column->addWidget(divider(t, content));
    addReminder(column, t);
    addEnds(column, t);
    column->addWidget(divider(t, content));
    _summary = textLabel(t, summary(), content, 12);
    _summary->setObjectName(QStringLiteral("repeatSummary"));
    _summary->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primaryAt(0.7))));
    column->addWidget(_summary);
    addButtons(column, t);

    // takeWidget() hands the old content back to this method. Without it, setWidget() would delete
    // the old content immediately.
    QWidget* old = _scroll->takeWidget();
    _scroll->setWidget(content);
    _scroll->viewport()->setAutoFillBackground(false);
    _content = content;
    if (old)
        old->deleteLater();  // a click handler of one of its controls may still be running
    // Focus returns to the control with the same name. If that one is gone or disabled, such as a
    // plus button that has just reached its maximum, the content itself takes focus.
    if (!focused.isEmpty()) {
        if (auto* again = content->findChild<QWidget*>(focused); again && again->isEnabled())
            again->setFocus(Qt::OtherFocusReason);
        else
            content->setFocus(Qt::OtherFocusReason);
    }
    updateGeometry();
}

void RepeatRuleDialog::addPresets(QVBoxLayout* column, const ThemeTokens& t) {
    QWidget* content = column->parentWidget();
    // Empty when no preset is to be marked. Comparing an empty optional with a key is false, so
    // then no preset row is selected.
    const std::optional<QString> marked = _state.markedPreset();
    for (const QString& key : RepeatRuleEditorState::presetKeys()) {
        auto* row = new RuleOptionRow(
            t, presetLabel(key), marked == key,
            [this, key] { change([key](auto& s) { s.applyPreset(key); }); }, content);
        row->setObjectName(QStringLiteral("preset_") + key);
        column->addWidget(row);
    }
    auto* custom = new RuleOptionRow(
        t, currentTexts().repeatCustom(), _state.custom,
        [this] { change([](auto& s) { s.custom = true; }); }, content);
    custom->setObjectName(QStringLiteral("preset_custom"));
    // The expand arrow beside the label: down while closed, up while open.
    custom->setText(custom->text() + QStringLiteral("  ") +
                    (_state.custom ? QStringLiteral("\u25b4") : QStringLiteral("\u25be")));
    // Set apart from the visible text so that the arrow is not read out as part of the name.
    custom->setAccessibleName(currentTexts().repeatCustom());
    column->addWidget(custom);
}

void RepeatRuleDialog::addReminder(QVBoxLayout* column, const ThemeTokens& t) {
    QWidget* content = column->parentWidget();
    const S s = currentTexts();
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(t, "alarm", content));
    row->addWidget(textLabel(t, s.repeatRemindMe(), content), 1);
    // Switching off clears the reminder straight away, but switching on opens the time picker and
    // leaves the state alone until a time is chosen. Until then the switch is ahead of the state,
    // which pickTime() settles when the picker closes.
    auto* toggle = new AppSwitch(
        _state.reminder.has_value(),
        [this](bool on) {
            if (on)
                pickTime();
            else
                change([](auto& st) { st.reminder.reset(); });
        },
        content);
    toggle->setObjectName(QStringLiteral("remindSwitch"));
    toggle->setAccessibleName(s.repeatRemindMe());
    row->addWidget(toggle);
    column->addLayout(row);
    if (!_state.reminder)
        return;
    const ReminderSpec spec = *_state.reminder;
    auto* line = new QHBoxLayout;
    // The calendar date merely carries the hour and minute into the formatter; the skeleton asks
    // for the time alone.
    const QString time =
        formatWithSkeleton(DateTime(2024, 1, 1, spec.hour, spec.minute), QStringLiteral("jm"),
                           RepeatTextLocales::current().displayDate);
    auto* chip = new RuleChip(
        t, time, true, false, [this] { pickTime(); }, content);
    chip->setObjectName(QStringLiteral("reminderTime"));
    chip->setAccessibleName(s.repeatReminderTime() + QStringLiteral(" ") + time);
    line->addWidget(chip);
    // Starts at 0, unlike the dialog's other steppers, which start at 1. The names given below
    // follow the Less and More pattern that rebuild() needs to find the button again.
    auto* lead = new RuleStepper(
        t, s.repeatDaysBefore(spec.leadDays), spec.leadDays, 0, RepeatRuleEditorState::kMaxLeadDays,
        [this](int v) { change([v](auto& st) { st.setLeadDays(v); }); }, content);
    lead->setObjectName(QStringLiteral("leadDays"));
    lead->minus()->setObjectName(QStringLiteral("leadDaysLess"));
    lead->plus()->setObjectName(QStringLiteral("leadDaysMore"));
    // Named by what the steps change, not by the day count they show.
    lead->minus()->setAccessibleName(QStringLiteral("Fewer days before"));
    lead->plus()->setAccessibleName(QStringLiteral("More days before"));
    line->addWidget(lead);
    line->addWidget(textLabel(t, s.repeatDaysBefore(spec.leadDays), content), 1);
    column->addLayout(line);
}

void RepeatRuleDialog::addEnds(QVBoxLayout* column, const ThemeTokens& t) {
    QWidget* content = column->parentWidget();
    const S s = currentTexts();
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(t, "event", content));
    row->addWidget(textLabel(t, s.repeatEnds(), content), 1);
    // An end date decides three things here: the chip is filled, it shows the date instead of
    // "never", and the button to remove the end is added.
    const bool hasEnd = _state.until.has_value();
    auto* chip = new RuleChip(
        t, hasEnd ? displayDate(*_state.until) : s.repeatNever(), hasEnd, false,
        [this] { pickUntil(); }, content);
    chip->setObjectName(QStringLiteral("endChip"));
    chip->setAccessibleName(s.repeatEnds() + QStringLiteral(": ") + chip->text());
    row->addWidget(chip);
    if (hasEnd) {
        auto* clear = new QToolButton(content);
        clear->setObjectName(QStringLiteral("clearEnd"));
        clear->setText(iconText(MaterialIcon::close));
        clear->setFont(t.iconFont(t.icon.small));
        clear->setAccessibleName(QStringLiteral("Remove end date"));
        clear->setToolTip(clear->accessibleName());
        clear->setFocusPolicy(Qt::StrongFocus);
        clear->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; }").arg(cssColour(t.primary)));
        connect(clear, &QToolButton::clicked, this,
                [this] { change([](auto& st) { st.until.reset(); }); });
        row->addWidget(clear);
    }
    column->addLayout(row);
    // The same test shows this message, disables the Save button in addButtons() and stops save(),
    // so the three agree after a rebuild.
    if (_state.endBeforeStart()) {
        auto* error = textLabel(t, endBeforeStartMessage(), content, 12, 600);
        error->setObjectName(QStringLiteral("endError"));
        column->addWidget(error);
    }
    auto* start = new QPushButton(s.repeatStarts(displayDate(_state.from)), content);
    start->setObjectName(QStringLiteral("startLink"));
    start->setFlat(true);
    QFont font = t.text(13);
    font.setUnderline(true);
    start->setFont(font);
    start->setCursor(Qt::PointingHandCursor);
    start->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }"
                                        "QPushButton:focus { border: 1px solid %1; }")
                             .arg(cssColour(t.primaryAt(0.7))));
    connect(start, &QPushButton::clicked, this, [this] { pickStart(); });
    column->addWidget(start);
}

void RepeatRuleDialog::addButtons(QVBoxLayout* column, const ThemeTokens& t) {
    QWidget* content = column->parentWidget();
    const S s = currentTexts();
    auto* row = new QHBoxLayout;
    auto button = [&](const QString& label, const char* name, int weight) {
        auto* b = new QPushButton(label, content);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(t.text(14, weight));
        b->setMinimumHeight(t.tap.minimum);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 %2px; }"
                                        "QPushButton:focus { border: 1px solid %1; }"
                                        "QPushButton:disabled { color: %3; }")
                             .arg(cssColour(t.primary))
                             .arg(t.space.m)
                             .arg(cssColour(t.primaryAt(0.35))));
        return b;
    };
    QPushButton* none = button(s.repeatNone(), "noneButton", 400);
    QPushButton* cancel = button(s.cancel(), "cancelButton", 400);
    _save = button(s.save(), "saveButton", 700);
    // Set once per build, which is enough because a change of start or end goes through change()
    // and makes a new button.
    _save->setEnabled(!_state.endBeforeStart());
    // The local button variables hide the methods of the same name, so this-> is needed to call
    // none() and cancel().
    connect(none, &QPushButton::clicked, this, [this] { this->none(); });
    connect(cancel, &QPushButton::clicked, this, [this] { this->cancel(); });
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    row->addWidget(none);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(_save);
    column->addLayout(row);
}

// Reports the edited rule with its start and end, then closes. _done is set before the callback so
// that a second click or a call from within the callback does nothing. The dialog must still exist
// when the callback returns, since closeSelf() uses it.
void RepeatRuleDialog::save() {
    if (_done || _state.endBeforeStart())
        return;
    _done = true;
    // The callback is given values from this copy, so they stay the same even if the callback
    // leads to a change of _state.
    const RepeatRuleEditorState state = _state;
    if (_onSave)
        _onSave(state.rule(), state.from, state.until);
    closeSelf();
}

// Reports an empty rule, which is how the receiver tells "no repeat" from a saved one. An end
// before the start does not block this, as there is no rule for it to limit.
void RepeatRuleDialog::none() {
    if (_done)
        return;
    _done = true;
    if (_onSave)
        _onSave(std::nullopt, _state.from, _state.until);
    closeSelf();
}

// Closes without calling the callback. Setting _done also stops a save() or none() that arrives
// while the dialog is closing.
void RepeatRuleDialog::cancel() {
    _done = true;
    closeSelf();
}

void RepeatRuleDialog::closeSelf() {
    closeOwnRoute(this);
}

// The picker belongs to the window and not to this dialog, so it can outlast it. The guarded
// pointer turns a late choice into nothing instead of a call on a deleted dialog. pickUntil() does
// the same.
void RepeatRuleDialog::pickStart() {
    const QDate initial = _state.from.toQDateTime().date();
    auto* picker =
        new DatePickerDialog(window(), QDate(2000, 1, 1), QDate(2100, 1, 1), initial,
                             [self = QPointer(this)](QDate day) {
                                 if (!self)
                                     return;
                                 const DateTime start(day.year(), day.month(), day.day());
                                 self->change([start](auto& st) { st.setStart(start); });
                             });
    picker->setObjectName(QStringLiteral("startPicker"));
    picker->open();
}

void RepeatRuleDialog::pickUntil() {
    const QDate first = _state.untilPickerFirst().toQDateTime().date();
    const QDate initial = _state.untilPickerInitial().toQDateTime().date();
    // The preselected day is raised to the first selectable one: with a first day of 10 May and a
    // suggestion of 3 May, the picker opens on 10 May.
    auto* picker =
        new DatePickerDialog(window(), first, QDate(2100, 1, 1), std::max(first, initial),
                             [self = QPointer(this)](QDate day) {
                                 if (!self)
                                     return;
                                 const DateTime end(day.year(), day.month(), day.day());
                                 self->change([end](auto& st) { st.until = end; });
                             });
    picker->setObjectName(QStringLiteral("untilPicker"));
    picker->open();
}

void RepeatRuleDialog::pickTime() {
    // Starts from the stored time, or from 9:00 when there is no reminder yet. That default is
    // just a proposal and enters the state if the user confirms it.
    const ReminderSpec current = _state.reminder.value_or(ReminderSpec{.hour = 9, .minute = 0});
    auto* picker = new TimePickerDialog(
        window(), current.hour, current.minute, [self = QPointer(this)](int hour, int minute) {
            if (!self)
                return;
            self->change([hour, minute](auto& st) { st.setReminderTime(hour, minute); });
        });
    // Cancelling changes nothing: a switch turned on shows the state's value again.
    connect(picker, &ModalOverlay::closed, this, [self = QPointer(this)](bool) {
        // The rebuild is queued so that it runs after the handling of the closed signal has
        // finished. The dialog may go away in between, hence one check now and another when the
        // queued call runs.
        if (self)
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->rebuild();
                },
                Qt::QueuedConnection);
    });
    picker->open();
}

}  // namespace brevola
