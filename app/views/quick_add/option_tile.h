#pragma once
// A selectable row of the quick add category sheet (and of the start-screen and default
// category sheets): an icon (20) and the label (14, semibold when selected) in the primary
// colour, a check at the end when selected; rounded, with a border at 35 % (12 % when not
// selected) and a fill at 10 % when selected.

#include <QAbstractButton>

namespace brevola {

class OptionTile : public QAbstractButton {
    Q_OBJECT
public:
    OptionTile(QString iconName, QString label, bool selected, QWidget* parent = nullptr);
    bool selected() const { return _selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon;
    bool _selected;
};

}  // namespace brevola
