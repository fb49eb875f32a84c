/*
 * Small controls for choosing a repeat rule, each built and styled in its constructor for one
 * given state. A click reports the wish through the callback and does not settle the new state
 * here: the owner is expected to rebuild the controls with the value it has accepted. That is why
 * chips and segments put their checked mark back before reporting, and why the stepper's number
 * stays as it was built. cssColour() turns theme colours into text for their style sheets.
 */
#include "views/task_screen/repeat_rule_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace brevola {

// Alpha is written as a fraction with three decimals: QColor(10, 20, 30, 128) becomes
// "rgba(10,20,30,0.502)".
QString cssColour(const QColor& colour) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 3);
}

RuleOptionRow::RuleOptionRow(const ThemeTokens& t, const QString& label, bool selected,
                             std::function<void()> onTap, QWidget* parent)
    : QRadioButton(label, parent) {
    // One mark among the rows (the dialog rebuilds them, so none may be marked).
    setAutoExclusive(true);
    // Does not call onTap: the handler below listens to clicked, which setChecked() does not emit.
    setChecked(selected);
    setFont(t.text(14, selected ? 600 : 400));
    setMinimumHeight(t.tap.minimum);
    // The radius passed below is half of this plus 1, which rounds the square mark: a mark of 16
    // px gets a radius of 9.
    const int mark = t.icon.small - t.space.xs;
    // Each arg() call fills the lowest marker number still left, wherever it occurs, so the calls
    // must follow the order of the numbers.
    setStyleSheet(QStringLiteral("QRadioButton { color: %1; background: %2; border-radius: %3px;"
                                 " padding: 0 %4px; }"
                                 "QRadioButton::indicator { width: %5px; height: %5px;"
                                 " border: 2px solid %1; border-radius: %6px; background: none; }"
                                 "QRadioButton::indicator:checked { background: %1; }"
                                 "QRadioButton:focus { border: 1px solid %1; }")
                      .arg(cssColour(t.primary),
                           cssColour(selected ? t.primaryAt(0.12) : QColor(Qt::transparent)))
                      .arg(t.radius.small)
                      .arg(t.space.s)
                      .arg(mark)
                      .arg(mark / 2 + 1));
    // Taps always apply: a second tap on the marked row keeps it marked.
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        setChecked(true);
        // Comes last, because the callback may make the dialog rebuild its rows, this one
        // included.
        onTap();
    });
}

// compact narrows the side padding and nothing else, so compact and normal chips have the same
// minimum height.
RuleChip::RuleChip(const ThemeTokens& t, const QString& label, bool selected, bool compact,
                   std::function<void()> onTap, QWidget* parent)
    : QPushButton(label, parent) {
    setCheckable(true);
    setChecked(selected);
    setFont(t.text(13, selected ? 600 : 400));
    // The corner radius below is half of this height, which gives round ends: with a tap size of
    // 48 and a spacing of 8, the height is 40 and the radius 20.
    setMinimumHeight(t.tap.minimum - t.space.s);
    const QString fill = selected ? cssColour(t.primary) : QStringLiteral("transparent");
    const QString text = selected ? cssColour(t.fontColor) : cssColour(t.primary);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                 " border-radius: %4px; padding: %5px %6px; }"
                                 "QPushButton:focus { border: 2px solid %3; }"
                                 "QPushButton:disabled { color: %7; border-color: %7; }")
                      .arg(fill, text, cssColour(t.primaryAt(0.6)))
                      .arg((t.tap.minimum - t.space.s) / 2)
                      .arg(t.space.xs)
                      .arg(compact ? t.space.xs : t.space.m)
                      .arg(cssColour(t.primaryAt(0.4))));
    connect(this, &QAbstractButton::clicked, this, [this, selected, onTap = std::move(onTap)] {
        // A checkable button has already flipped when clicked is emitted, so without this a
        // refused choice would stay marked.
        setChecked(selected);  // the dialog's state decides; the redraw follows
        onTap();
    });
}

// The values to report are fixed when the control is built. With value 3 and limits 1 and 5, minus
// reports 2 and plus reports 4, and a further click on the same control reports the same number
// again.
RuleStepper::RuleStepper(const ThemeTokens& t, const QString& name, int value, int minimum,
                         int maximum, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), _value(value) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(t.space.xs);
    const QString style = QStringLiteral(
                              "QToolButton { color: %1; background: %2; border: none;"
                              " border-radius: %3px; }"
                              "QToolButton:focus { border: 2px solid %1; }"
                              "QToolButton:disabled { color: %4; background: %5; }")
                              .arg(cssColour(t.primary), cssColour(t.primaryAt(0.15)))
                              .arg(t.tap.minimum / 2 - t.space.xs)
                              .arg(cssColour(t.primaryAt(0.3)), cssColour(t.primaryAt(0.05)));
    // Captures by reference, which is fine because it is called within the constructor alone. A
    // button is disabled at its limit, so with the value at the minimum a click on minus reports
    // nothing.
    auto makeButton = [&](const QString& glyph, const QString& accessible, int next, bool enabled) {
        auto* b = new QToolButton(this);
        b->setText(glyph);
        b->setAccessibleName(accessible);
        b->setToolTip(accessible);
        b->setFont(t.text(16, 600));
        b->setFixedSize(t.tap.minimum - t.space.s, t.tap.minimum - t.space.s);
        // A tool button takes the focus by Tab alone by default; this lets a click give it too, so
        // the focus border appears either way.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setEnabled(enabled);
        b->setStyleSheet(style);
        // onChanged is copied, not moved, as the second button needs it as well; the copies also
        // outlive the constructor's parameters.
        connect(b, &QToolButton::clicked, this, [onChanged, next] { onChanged(next); });
        return b;
    };
    _minus = makeButton(QStringLiteral("\u2212"), name + QStringLiteral(": less"), value - 1,
                        value > minimum);
    _label = new QLabel(QString::number(value), this);
    _label->setFont(t.text(14, 600));
    _label->setAlignment(Qt::AlignCenter);
    _label->setMinimumWidth(t.tap.minimum - t.space.s);
    _label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(t.primary)));
    // The number alone would say little to a screen reader, so the name is put in front, as in
    // "name: 3".
    _label->setAccessibleName(name + QStringLiteral(": ") + QString::number(value));
    _plus = makeButton(QStringLiteral("+"), name + QStringLiteral(": more"), value + 1,
                       value < maximum);
    row->addWidget(_minus);
    row->addWidget(_label);
    row->addWidget(_plus);
}

// selected is an index into labels; a value outside the list, such as -1, marks no segment.
RuleSegmented::RuleSegmented(const ThemeTokens& t, const QString& name, const QStringList& labels,
                             int selected, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(t.space.xxs);
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new QPushButton(labels[i], this);
        const bool on = i == selected;
        segment->setCheckable(true);
        segment->setChecked(on);
        segment->setFont(t.text(13, on ? 600 : 400));
        segment->setMinimumHeight(t.tap.minimum - t.space.s);
        segment->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: %4px; }"
                           "QPushButton:focus { border: 2px solid %3; }")
                .arg(on ? cssColour(t.primary) : QStringLiteral("transparent"),
                     on ? cssColour(t.fontColor) : cssColour(t.primary),
                     cssColour(t.primaryAt(0.6)))
                .arg(t.radius.small));
        connect(segment, &QPushButton::clicked, this, [segment, on, onChanged, i] {
            // Undoes the button's own flip, so the marked segment stays marked even when it is
            // clicked again; onChanged() is called in that case too.
            segment->setChecked(on);
            onChanged(i);
        });
        // The same stretch for each segment shares the width out evenly.
        row->addWidget(segment, 1);
        _segments << segment;
    }
}

}  // namespace brevola
