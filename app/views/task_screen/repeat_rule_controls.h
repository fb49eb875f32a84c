#pragma once
// The small controls of the repeat-rule dialog, drawn in the theme's primary colour: a
// preset row with a radio mark, a rounded chip, a minus/value/plus stepper and a segmented
// choice. Each reports through its callback; the dialog redraws them from its state.

#include "themes/theme_tokens.h"

#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace brevola {

// A preset or the "Custom" row: a radio mark and the label, bolder on a faint fill when
// selected; the whole row is the button.
class RuleOptionRow : public QRadioButton {
    Q_OBJECT
public:
    RuleOptionRow(const ThemeTokens& tokens, const QString& label, bool selected,
                  std::function<void()> onTap, QWidget* parent = nullptr);
};

// Filled with the primary colour while selected, else outlined.
class RuleChip : public QPushButton {
    Q_OBJECT
public:
    RuleChip(const ThemeTokens& tokens, const QString& label, bool selected, bool compact,
             std::function<void()> onTap, QWidget* parent = nullptr);
};

// Minus is enabled above the minimum, plus below the maximum; a disabled one at 30 %.
class RuleStepper : public QWidget {
    Q_OBJECT
public:
    RuleStepper(const ThemeTokens& tokens, const QString& name, int value, int minimum, int maximum,
                std::function<void(int)> onChanged, QWidget* parent = nullptr);

    QToolButton* minus() const { return _minus; }
    QToolButton* plus() const { return _plus; }
    int value() const { return _value; }

private:
    QToolButton* _minus = nullptr;
    QToolButton* _plus = nullptr;
    QLabel* _label = nullptr;
    int _value;
};

// One equal-width segment per value; the selected one filled.
class RuleSegmented : public QWidget {
    Q_OBJECT
public:
    RuleSegmented(const ThemeTokens& tokens, const QString& name, const QStringList& labels,
                  int selected, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    QList<QPushButton*> segments() const { return _segments; }

private:
    QList<QPushButton*> _segments;
};

// Stylesheet colour of a token colour (with its alpha).
QString cssColour(const QColor& colour);

}  // namespace brevola
