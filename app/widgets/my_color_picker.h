#pragma once
// The colour picker of the theme editor and the sheets: the HSV palette with a hue ring, no
// alpha, value labels in RGB, HSV and HSL, and a hexadecimal field; 300 wide, scrollable.
// Every change calls the callback with the new colour.

#include <QColor>
#include <QScrollArea>

#include <functional>

class QLabel;
class QLineEdit;

namespace brevola {

class HueRingPicker;

class MyColorPicker : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    MyColorPicker(QColor colour, std::function<void(QColor)> onChanged, QWidget* parent = nullptr);

    QColor colour() const { return _colour; }
    HueRingPicker* palettePicker() const { return _palette; }
    QLineEdit* hexField() const { return _hex; }
    QLabel* valuesLabel() const { return _values; }

private:
    void showColour(const QColor& colour, bool fromHex);

    QColor _colour;
    std::function<void(QColor)> _onChanged;
    HueRingPicker* _palette = nullptr;
    QLabel* _values = nullptr;
    QLineEdit* _hex = nullptr;
};

}  // namespace brevola
