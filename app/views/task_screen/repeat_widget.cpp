/*
 * Connects the button to the repeat-rule dialog and translates between the pattern text kept here
 * and the rule object the dialog edits. A press parses the text and starts the dialog without
 * waiting for it; the result comes back later through a callback, which serializes the rule and
 * passes it on. The button does not store that result itself: new values arrive through
 * setValues() or with a new button.
 */
#include "views/task_screen/repeat_widget.h"

#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "models/repeat_rule.h"
#include "views/task_screen/repeat_rule_dialog.h"
#include "widgets/material_icons.h"

namespace brevola {
namespace {

char16_t repeatIcon(bool on) {
    const auto code = materialIconCodePoint(on ? u"repeat_on" : u"repeat");
    return code ? static_cast<char16_t>(*code) : u'\xe040';
}

}  // namespace

// The base class is initialised first, so the icon is worked out from the parameter before it is
// moved into _pattern; highlighted() could not be used yet.
RepeatWidget::RepeatWidget(QColor colour, std::optional<QString> pattern,
                           std::optional<DateTime> from, std::optional<DateTime> until,
                           OnChanged onChanged, QWidget* parent)
    : IconLabelButton(colour, repeatIcon(RepeatRule::isRepeating(pattern.value_or(QString()))),
                      currentTexts().repeat(), parent),
      _pattern(std::move(pattern)),
      _from(from),
      _until(until),
      _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("repeatButton"));
    connect(this, &QAbstractButton::clicked, this, &RepeatWidget::open);
}

void RepeatWidget::setValues(std::optional<QString> pattern, std::optional<DateTime> from,
                             std::optional<DateTime> until) {
    _pattern = std::move(pattern);
    _from = from;
    _until = until;
    // Must follow the assignment of _pattern, which highlighted() reads.
    setIcon(repeatIcon(highlighted()));
}

bool RepeatWidget::highlighted() const {
    return RepeatRule::isRepeating(_pattern.value_or(QString()));
}

void RepeatWidget::open() {
    const DateTime from = _from.value_or(DateTime::now());
    // The dialog runs on after open() returns and the button may be deleted meanwhile; the result
    // is then dropped.
    QPointer<RepeatWidget> self(this);
    auto onSave = [self](std::optional<RepeatRule> rule, DateTime start,
                         std::optional<DateTime> end) {
        if (!self || !self->_onChanged)
            return;
        std::optional<QString> pattern;
        if (rule)
            pattern = rule->serialize();
        // The receiver may replace this button during the call, as the task editor sheet does, so
        // nothing of it is touched afterwards.
        self->_onChanged(pattern, start, end);
    };
    auto showing = RepeatRuleDialog::show(QPointer<QWidget>(this),
                                          RepeatRule::parse(_pattern.value_or(QString())), from,
                                          _until, std::move(onSave));
    async::fireAndForget(std::move(showing), QStringLiteral("repeat rule dialog"));
}

}  // namespace brevola
