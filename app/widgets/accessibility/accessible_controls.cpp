/*
 * Registers a factory that chooses accessibility interfaces for widgets, and offers helpers that
 * tell decorative widgets from meaningful ones and raise alerts. Buttons are tried first, then
 * painted rows, text roles and last plain containers; a null result leaves the choice to the
 * toolkit.
 */
#include "widgets/accessibility/accessible_controls.h"

#include "widgets/accessibility/button_accessible.h"
#include "widgets/accessibility/container_accessible.h"
#include "widgets/accessibility/painted_rows.h"
#include "widgets/accessibility/text_roles_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QToolButton>

namespace brevola {
namespace {

constexpr char kDecorative[] = "brevolaDecorative";

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A tool button with a menu keeps the toolkit's own (its menu part is a child).
        auto* tool = qobject_cast<QToolButton*>(button);
        if (tool && tool->menu())
            return nullptr;
        return new ButtonAccessible(button);
    }
    // Tried before the class name tests, so that a special widget is not reported as a mere
    // container.
    if (QAccessibleInterface* list = paintedRowsAccessible(widget))
        return list;
    if (QAccessibleInterface* special = textRoleAccessible(widget))
        return special;
    // Reached only when no more specific interface was found for the widget's classes.
    if (className == QLatin1String("QWidget"))
        return new ContainerAccessible(widget, QAccessible::Client);
    if (className == QLatin1String("QFrame"))
        return new ContainerAccessible(widget, QAccessible::Border);
    return nullptr;
}

}  // namespace

void installAccessibleControls() {
    // The static is initialised once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}

void markDecorative(QWidget* widget) {
    widget->setProperty(kDecorative, true);
}

// True when each character that is not a space is a private-use one. An icon with spaces around it
// passes; an icon followed by a letter does not, nor does blank text.
bool isIconGlyphText(const QString& text) {
    if (text.trimmed().isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c.category() != QChar::Other_PrivateUse)
            return false;
    }
    return true;
}

bool isDecorative(const QWidget* widget) {
    // An unset property reads as false, so unmarked widgets go on to the label test. There an
    // accessible name makes even an icon label meaningful.
    if (widget->property(kDecorative).toBool())
        return true;
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->accessibleName().isEmpty() && isIconGlyphText(label->text());
}

void announce(QWidget* widget) {
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

}  // namespace brevola
