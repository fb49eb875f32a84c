#pragma once
// The rows of the drawer: an entry (an icon, 14 apart its label, 12 of space around, a
// rounded ink on press), the footer's share action (the icon over a small label) and a round
// social button (a circle 36 across with its icon). Each is a button: Tab reaches it, Enter
// or Space presses it.

#include <QPushButton>
#include <QToolButton>

namespace brevola {

class DrawerItem : public QPushButton {
    Q_OBJECT
public:
    enum class Shape { entry, smallAction };
    DrawerItem(QString iconName, Shape shape, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon;
    Shape _shape;
};

class SocialIcon : public QToolButton {
    Q_OBJECT
public:
    SocialIcon(QString iconName, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon;
};

}  // namespace brevola
