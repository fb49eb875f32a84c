/*
 * Builds a card with an hour and a minute field over Cancel and OK, and hands the picked time to a
 * callback instead of returning it. Both buttons close the overlay the same way, so the callback
 * alone tells the caller that a time was accepted.
 */
#include "views/task_screen/time_picker_dialog.h"

#include "generated/current_texts.h"
#include "themes/themes.h"
#include "views/task_screen/repeat_rule_controls.h"
#include "widgets/control_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brevola {

TimePickerDialog::TimePickerDialog(QWidget* window, int hour, int minute,
                                   std::function<void(int, int)> onPicked)
    : ModalOverlay(window, Placement::centre) {
    setObjectName(QStringLiteral("timePicker"));
    const ThemeTokens t = Themes::tokens();
    const S s = currentTexts();
    QWidget* box = card();
    box->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;")
                           .arg(cssColour(t.background), cssColour(t.primary))
                           .arg(t.radius.large));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(t.space.l, t.space.l, t.space.l, t.space.l);
    column->setSpacing(t.space.m);
    auto* title = new QLabel(s.repeatReminderTime(), box);
    title->setFont(t.font(TextRole::titleMedium));
    column->addWidget(title);

    // Captures by reference, which holds because it is called only inside this constructor.
    auto field = [&](int value, int maximum, const QString& name) {
        auto* spin = new QSpinBox(box);
        spin->setRange(0, maximum);
        // The spin box clamps to the range set above, so an hour of 25 would show as 23.
        spin->setValue(value);
        // Stepping up from 59 minutes goes to 0 and down from 0 to 59. The fields are independent,
        // so the hour does not move along.
        spin->setWrapping(true);
        spin->setAlignment(Qt::AlignCenter);
        spin->setFont(t.text(22, 600));
        // The fields have no visible label, so this name is what a screen reader can announce.
        spin->setAccessibleName(name);
        spin->setMinimumHeight(t.tap.button);
        return spin;
    };
    _hour = field(hour, 23, controlNames::hour());
    _minute = field(minute, 59, controlNames::minute());
    auto* fields = new QHBoxLayout;
    fields->addWidget(_hour);
    auto* colon = new QLabel(QStringLiteral(":"), box);
    colon->setFont(t.text(22, 600));
    fields->addWidget(colon);
    fields->addWidget(_minute);
    column->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _cancel = new QPushButton(s.cancel(), box);
    _ok = new QPushButton(controlNames::ok(), box);
    for (QPushButton* b : {_cancel, _ok}) {
        b->setFont(t.font(TextRole::labelLarge));
        b->setMinimumHeight(t.tap.minimum);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(_cancel, &QPushButton::clicked, this, [this] { close(false); });
    connect(_ok, &QPushButton::clicked, this, [this, onPicked = std::move(onPicked)] {
        // Both values are read before closing, so the callback gets plain numbers and runs with
        // the picker already told to close.
        const int h = _hour->value();
        const int m = _minute->value();
        close(false);
        onPicked(h, m);
    });
}

}  // namespace brevola
