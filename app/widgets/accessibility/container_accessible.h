#pragma once
// The accessible form of a plain widget: the toolkit's own, with the decorative children
// (isDecorative) left out of the tree.

#include <QAccessibleWidget>

namespace brevola {

class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> children() const;
};

}  // namespace brevola
