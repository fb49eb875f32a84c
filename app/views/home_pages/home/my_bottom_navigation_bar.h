#pragma once
// The bottom bar of the five sections (tasks, notes, categories, lists, events): 55 high on
// the background colour, 8 below it; the selected destination's icon is larger and filled.
// Each destination is a button (Tab reaches the bar, the arrows move along it, Enter or Space
// chooses); a choice goes to the callback with its index.

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

namespace brevola {

class MyBottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    MyBottomNavigationBar(QColor colour, int selectedIndex, std::function<void(int)> onTap,
                          QWidget* parent = nullptr);

    int selectedIndex() const { return _selected; }
    QAbstractButton* destination(int index) const { return _buttons.value(index); }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    QColor _colour;
    int _selected;
    std::function<void(int)> _onTap;
    QList<QAbstractButton*> _buttons;
};

}  // namespace brevola
