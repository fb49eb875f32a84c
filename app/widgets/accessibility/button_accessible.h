#pragma once
// The accessible form of every button: its name (its accessible name, else its text, else
// its tooltip when the text is an icon glyph), its role (a check box while checkable) and
// states, and one action that clicks it at once: "Toggle" while checkable, else "Press".
// The toolkit's own toggles a check-box button without a click, which none of our controls
// listens to, and presses a button only after a timer.

#include "widgets/accessibility/container_accessible.h"

class QAbstractButton;

namespace brevola {

class ButtonAccessible : public ContainerAccessible {
public:
    explicit ButtonAccessible(QAbstractButton* button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QAbstractButton* button() const;
};

}  // namespace brevola
