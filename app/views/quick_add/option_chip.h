#pragma once
// A chip of the quick add bar's options row: icon 14 and label 12 semibold (one line, cut at
// 140 wide); selected it is filled with the primary colour and drawn in the font colour,
// otherwise the primary colour at 8 % drawn in the primary colour.

#include <QAbstractButton>

namespace brevola {

class OptionChip : public QAbstractButton {
    Q_OBJECT
public:
    OptionChip(QString iconName, QWidget* parent = nullptr);
    void setIconName(QString iconName);
    void setSelected(bool selected);
    bool selected() const { return _selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon;
    bool _selected = false;
};

}  // namespace brevola
