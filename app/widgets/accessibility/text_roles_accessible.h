#pragma once
// The accessible forms of the controls that draw their own texts: a clamped text is a static
// text with its whole text as its name, the snackbar's card an alert named by its title and
// described by its message, the confirmation dialog a dialog named by its title and
// described by its message. None for any other widget.

class QAccessibleInterface;
class QWidget;

namespace brevola {

QAccessibleInterface* textRoleAccessible(QWidget* widget);

}  // namespace brevola
