/*
 * Chooses a role for the few widget types it knows and pairs it with small functions that read the
 * name and description from the widget. The functions run at each query, so a text changed after
 * the interface was made is still read correctly. Child handling and unhandled texts or actions
 * stay with ContainerAccessible.
 */
#include "widgets/accessibility/text_roles_accessible.h"

#include "widgets/accessibility/container_accessible.h"
#include "widgets/generic_dialog.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"

#include <QLabel>

#include <functional>

namespace brevola {
namespace {

// One class serves all three roles; what differs is passed in as functions. The name function is
// called without a check and must be set, while description and press may be empty.
class TextRoleAccessible : public ContainerAccessible {
public:
    TextRoleAccessible(QWidget* widget, QAccessible::Role role, std::function<QString()> name,
                       std::function<QString()> description, std::function<void()> press = {})
        : ContainerAccessible(widget, role),
          _name(std::move(name)),
          _description(std::move(description)),
          _press(std::move(press)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return _name();
        // An empty description function gives an empty text; calling it would throw.
        if (t == QAccessible::Description)
            return _description ? _description() : QString();
        return ContainerAccessible::text(t);
    }
    QStringList actionNames() const override {
        // Press is listed first, and just for a widget that was given something to press.
        return (_press ? QStringList{pressAction()} : QStringList{}) +
               ContainerAccessible::actionNames();
    }
    void doAction(const QString& action) override {
        if (_press && action == pressAction())
            _press();
        else
            ContainerAccessible::doAction(action);
    }

private:
    std::function<QString()> _name;
    std::function<QString()> _description;
    std::function<void()> _press;
};

// Accepts a null label, so a card without a title or message gives an empty text.
QString textOf(const LineClampLabel* label) {
    return label ? label->text() : QString();
}

}  // namespace

QAccessibleInterface* textRoleAccessible(QWidget* widget) {
    // The captured pointer is the very widget the interface is made for, so the functions hold
    // good for as long as that widget lives.
    if (auto* label = qobject_cast<LineClampLabel*>(widget))
        return new TextRoleAccessible(widget, QAccessible::StaticText,
                                      [label] { return label->text(); }, {});
    // hasTap() is asked once, while the texts are read on each query; a tap has to be in place
    // before the interface is made for "Press" to be offered.
    if (auto* card = qobject_cast<SnackbarCard*>(widget))
        return new TextRoleAccessible(
            widget, QAccessible::AlertMessage, [card] { return textOf(card->titleLabel()); },
            [card] { return textOf(card->messageLabel()); },
            card->hasTap() ? std::function<void()>([card] { card->tap(); }) : nullptr);
    if (auto* dialog = qobject_cast<GenericDialog*>(widget))
        return new TextRoleAccessible(
            widget, QAccessible::Dialog, [dialog] { return dialog->titleLabel()->text(); },
            [dialog] {
                // A dialog may have no content label; the title label is used unchecked and must
                // exist.
                return dialog->contentLabel() ? dialog->contentLabel()->text() : QString();
            });
    return nullptr;
}

}  // namespace brevola
