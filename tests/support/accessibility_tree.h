#pragma once
// The program as a screen reader sees it (the same QAccessible calls that AT-SPI makes): a
// walk of the tree that lists icon glyphs used as names and focusable controls without a
// name, finding an object by role and name, running its actions, and hearing the alerts.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

namespace brevola::test {

inline bool hasIconGlyph(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_PrivateUse)
            return true;
    }
    return false;
}

inline bool isContainerRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Client:
        case QAccessible::Pane:
        case QAccessible::Window:
        case QAccessible::Border:
        case QAccessible::Grouping:
        case QAccessible::Dialog:
        case QAccessible::AlertMessage:
            return true;
        default:
            return false;
    }
}

// Visits every shown object under `root` (hidden ones are not read).
inline void walkAccessible(QAccessibleInterface* root,
                           const std::function<void(QAccessibleInterface*, const QString&)>& visit,
                           const QString& path = {}, int depth = 0) {
    if (!root || !root->isValid() || root->state().invisible || depth > 80)
        return;
    const QString here = path + QLatin1Char('/') + QString::number(root->role(), 16) +
                         QLatin1Char(':') + root->text(QAccessible::Name);
    visit(root, here);
    for (int i = 0; i < root->childCount(); ++i)
        walkAccessible(root->child(i), visit, here, depth + 1);
}

// Names that are icon glyphs, and focusable controls without a name, under `root`.
inline QStringList accessibilityFaults(QWidget* root) {
    QStringList faults;
    walkAccessible(QAccessible::queryAccessibleInterface(root),
                   [&](QAccessibleInterface* node, const QString& path) {
                       if (hasIconGlyph(node->text(QAccessible::Name)) ||
                           hasIconGlyph(node->text(QAccessible::Description)))
                           faults << QStringLiteral("glyph ") + path;
                       const bool scrollArea = qobject_cast<QAbstractScrollArea*>(node->object()) &&
                                               !node->interface_cast(QAccessible::ActionInterface);
                       if (node->state().focusable && !isContainerRole(node->role()) &&
                           !scrollArea && node->text(QAccessible::Name).trimmed().isEmpty())
                           faults << QStringLiteral("unnamed ") + path;
                   });
    return faults;
}

// The first shown object under `root` with this role and name.
inline QAccessibleInterface* findAccessible(QWidget* root, QAccessible::Role role,
                                            const QString& name) {
    QAccessibleInterface* found = nullptr;
    walkAccessible(QAccessible::queryAccessibleInterface(root),
                   [&](QAccessibleInterface* node, const QString&) {
                       if (!found && node->role() == role && node->text(QAccessible::Name) == name)
                           found = node;
                   });
    return found;
}

// Runs an action the object offers; false when it does not offer it.
inline bool runAction(QAccessibleInterface* node, const QString& action) {
    QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// Whether the toolkit's accessibility bridge is on: only then are alerts raised. It is on in
// the runs of tests/scripts/accessibility_bus.sh (a desktop session with the accessibility
// bus); there it is waited for (it connects to the bus on the event loop).
inline bool accessibilityBridgeOn() {
    if (qEnvironmentVariableIsSet("BREVOLA_ACCESSIBILITY_BUS"))
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
    return QAccessible::isActive();
}

// The alerts raised while it lives: the role, name and description of each (what the bridge
// would send to the screen reader).
class HeardAlerts {
public:
    struct Alert {
        QAccessible::Role role;
        QString name;
        QString description;
    };
    HeardAlerts() {
        heard().clear();
        _previous = QAccessible::installUpdateHandler(&handle);
    }
    ~HeardAlerts() { QAccessible::installUpdateHandler(_previous); }
    const std::vector<Alert>& alerts() const { return heard(); }

private:
    static std::vector<Alert>& heard() {
        static std::vector<Alert> list;
        return list;
    }
    static void handle(QAccessibleEvent* event) {
        if (event->type() != QAccessible::Alert)
            return;
        if (QAccessibleInterface* iface = event->accessibleInterface())
            heard().push_back({iface->role(), iface->text(QAccessible::Name),
                               iface->text(QAccessible::Description)});
    }
    QAccessible::UpdateHandler _previous = nullptr;
};

}  // namespace brevola::test
