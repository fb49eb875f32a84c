#pragma once
// The bottom bar of the locked tasks page: "All Tasks" (list icon), "Favorites" (heart) and
// "Completed" (task-done mark), labels always shown, the selected icon 30 large. Each item is
// a button (Tab reaches the bar, Left and Right move along it, Enter or Space chooses); a
// choice goes to the callback with its index.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

namespace brevola {

class LockedBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSelectedIconSize = 30;
    static constexpr int kIconSize = 24;

    LockedBottomBar(int selectedIndex, std::function<void(int)> onTap, QWidget* parent = nullptr);

    int selectedIndex() const { return _selected; }
    void setSelectedIndex(int index);
    QAbstractButton* item(int index) const { return _buttons.value(index); }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    int _selected;
    std::function<void(int)> _onTap;
    QList<QAbstractButton*> _buttons;
};

}  // namespace brevola
