/*
 * Answers accessibility queries for a button from its live state: name, role, state flags and the
 * actions it offers are read again on each call, so a change of text, checkability or menu shows
 * at the next query. Children come from ContainerAccessible, and whatever is not handled here goes
 * on to QAccessibleWidget. Requests travel the other way through doAction(), which drives the real
 * button, so slots connected to its clicked signal run as they do for a mouse click.
 */
#include "widgets/accessibility/button_accessible.h"

#include "widgets/accessibility/accessible_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace brevola {
namespace {

// Turns button text into the words shown on screen: "Save && &Exit" becomes "Save & Exit". The
// first "&&" adds one ampersand and skips its twin, the lone "&" adds nothing. A lone "&" at the
// very end is dropped too.
QString withoutMnemonic(QString text) {
    // "&&" stands for one ampersand; a lone "&" marks the mnemonic.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&'), ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton* button)
    : ContainerAccessible(button, QAccessible::Button) {
    // The signal is given as a string, so it must spell QAbstractButton's signal with its argument
    // type.
    addControllingSignal(QStringLiteral("clicked(bool)"));
}

QAbstractButton* ButtonAccessible::button() const {
    // The constructor accepts nothing but a QAbstractButton, so the cast needs no check.
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::Role ButtonAccessible::role() const {
    // Radio buttons are checkable as well, so they must be tested before the check-box case or
    // they would be reported as check boxes.
    if (qobject_cast<QRadioButton*>(button()))
        return QAccessible::RadioButton;
    if (button()->isCheckable())
        return QAccessible::CheckBox;
    // Reached by buttons that are not checkable; a checkable push button with a menu stays a check
    // box.
    if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu())
        return QAccessible::ButtonMenu;
    return QAccessible::Button;
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: {
            // A name set explicitly is returned as it is, with its ampersands.
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            const QString shown = withoutMnemonic(button()->text());
            // Text that is empty once its mnemonic is stripped falls through to the tooltip, just
            // as a glyph does.
            if (!shown.isEmpty() && !isIconGlyphText(shown))
                return shown;
            return widget()->toolTip();
        }
        case QAccessible::Description:
            return widget()->accessibleDescription();
        case QAccessible::Accelerator: {
            const QKeySequence shortcut = button()->shortcut();
            return shortcut.isEmpty() ? QString() : shortcut.toString(QKeySequence::NativeText);
        }
        default:
            return QAccessibleWidget::text(t);
    }
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    QAbstractButton* b = button();
    s.checkable = b->isCheckable();
    s.checked = b->isChecked();
    // A partially checked box also answers true to isChecked(), so the mixed flag is what tells it
    // apart from a fully checked one.
    if (auto* box = qobject_cast<QCheckBox*>(b); box && box->checkState() == Qt::PartiallyChecked)
        s.checkStateMixed = true;
    s.pressed = b->isDown();
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        s.defaultButton = push->isDefault();
        s.hasPopup = push->menu() != nullptr;
    }
    return s;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    // A disabled button offers no action of its own, and doAction() refuses in the same state.
    if (widget()->isEnabled()) {
        if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu())
            names << showMenuAction();
        else
            names << (button()->isCheckable() ? toggleAction() : pressAction());
    }
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& action) {
    if (!widget()->isEnabled())
        return;
    // Either name clicks, whichever one actionNames() offers now, so a request still works if the
    // button became checkable in between.
    if (action == pressAction() || action == toggleAction()) {
        button()->click();
        return;
    }
    if (action == showMenuAction()) {
        if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu()) {
            // Opens the menu directly, without a click; the call returns when the menu has closed.
            push->showMenu();
            return;
        }
    }
    QAccessibleWidget::doAction(action);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& action) const {
    if ((action == pressAction() || action == toggleAction()) && !button()->shortcut().isEmpty())
        return {button()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(action);
}

}  // namespace brevola
